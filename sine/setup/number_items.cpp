// Every number-entry item of the sine program: prompt, title, accepted
// range, the repair made before the box and the messages for refused (or,
// with a warning, accepted) numbers.
#include <algorithm>
#include <cmath>

#include "shared/core/numbers.h"
#include "sine/core/live_plot.h"
#include "sine/core/sine_core.h"
#include "sine/core/sine_state.h"
#include "sine/core/window_names.h"
#include "sine/setup/sine_setup.h"

namespace qtx::sine {

namespace {

using setup::Above;
using setup::AtLeast;
using setup::AtMost;
using setup::Entry;
using setup::MessageTest;
using setup::NumberEntry;
using setup::WithNote;
using setup::WithMessage;

constexpr const char* kSweepTitle = "Setup Sweep Parameters";
constexpr const char* kOutOfBounds = "Out Of Bounds";

NumberEntry Sensitivity(const char* prompt) {
  return setup::SensitivityEntry(prompt, "The Number must be 5.0 or greater.", kOutOfBounds);
}

// A channel's sensitivity or calibration factor scales its readings: the
// servo, levelled on the old scale, would hold the shaker at a level it no
// longer reads (20 mV/g typed for a 10 mV/g pickup leaves it 6 dB low with
// the panel saying " CONTROL"), or see a jump the shaker never made and
// abort. A test under way ends, as a current source switched ends it. The
// same value typed again changes nothing.
constexpr Road kNewScale = EndsRunOnChange(RunEnd::InputChanged);
// Read by the loop as it goes: a limit, a trip point, a step, a dwell.
constexpr Road kReadEachPass = kNeedsNothing;

// A trip point at the compression the servo starts from or above it
// aborts every test under 0.25 G at its first pass: the drive is never
// smaller.
NumberEntry LowGainTripPoint() {
  NumberEntry e = setup::LowGainTripEntry();
  e.upper = setup::Below(kServoStartCompressionDb);
  return WithMessage(e, MessageTest{std::nullopt, std::nextafter(kServoStartCompressionDb, 0.0),
                                    "The Number must be less than 66 Db., the compression the servo starts from.",
                                    kOutOfBounds});
}

NumberEntry DwellTime(const char* prompt) {
  // Below what the loop can time a dwell would hold nothing; the box has
  // always said so, and now refuses it. 0, which the old boxes stored and
  // old profiles carry, is no dwell.
  return setup::ZeroForNone(
      WithMessage(Entry(prompt, kSweepTitle, AtLeast(0.01)),
                  MessageTest{0.01, std::nullopt, "The Number must be greater than 0.01 seconds.", kOutOfBounds}));
}

// A dwell time: its box shows and stores its copy in the run loop's dwell
// points (`Point`), which the slot then takes.
template <std::size_t Point>
float& DwellPoint(SineProgram& p) {
  return p.run.DwellPoints[Point];
}

template <std::size_t Point>
setup::NumberItem<SineProgram> DwellTimeItem(const char* control, const char* name, int slot, const char* prompt) {
  return {.control = control, .name = name, .calibration = false, .index = slot, .entry = DwellTime(prompt),
          .road = kReadEachPass, .shownIn = DwellPoint<Point>};
}

setup::NumberItems<SineProgram> BuildItems() {
  return {
      // Sweep Setup
      // Counted in half sweeps, as the sweep counts them. A count below the
      // sweeps done ends the test at once.
      {names::kSweepNumber, "# of Sweeps", false, NumberOfSweeps,
       WithMessage(setup::InSteps(Entry("Enter the total # of sweep cycles", kSweepTitle, Above(0)), 0.5),
                   MessageTest{0.25, std::nullopt, "The Number must be at least 0.5.", kOutOfBounds}),
       kAdjusts<SweepCount>},
      DwellTimeItem<1>(names::kSweepDwellTime1, "Time Duration #1", DwellTime1,
                       "Enter the #1 Dwell Time in seconds.\r\n0 for no dwell."),
      DwellTimeItem<3>(names::kSweepDwellTime2, "Time Duration #2", DwellTime2,
                       "Enter the #2 Dwell Time in seconds.\r\n0 for no dwell."),
      // System
      // A refused number is answered in words, as every box of the program.
      {names::kSystemUpdate, "Update Rate", false, UpdateRate,
       WithMessage(Entry("Enter the system update rate in samples/second.\r\nThe default value is 50 for faster "
                         "computers",
                         "QTX-4 Update Rate", Above(1)),
                   MessageTest{std::nextafter(1.0, 2.0), std::nullopt, "The Number must be greater than 1.",
                               kOutOfBounds}),
       kReadEachPass},
      {names::kSystemManualSteps, "Manual Mode Steps", false, ManualStep, setup::ManualStepEntry(), kReadEachPass},
      setup::SystemLimitItem<SineProgram>(setup::SystemLimit::Displacement, MaxDisplacement,
                                          " Enter the maximum allowable system displacement in mils-peak-peak.",
                                          " Enter the maximum allowable system displacement in MM-peak-peak.",
                                          kReadEachPass),
      setup::SystemLimitItem<SineProgram>(setup::SystemLimit::Velocity, MaxVelocity,
                                          " Enter the maximum allowable system velocity in IPS-peak.",
                                          " Enter the maximum allowable system velocity in CM/Sec-peak.",
                                          kReadEachPass),
      setup::SystemLimitItem<SineProgram>(setup::SystemLimit::Acceleration, MaxAcceleration,
                                          " Enter the maximum allowable system acceleration in G-peak.",
                                          " Enter the maximum allowable system acceleration in M/Sec^2.",
                                          kReadEachPass),
      {names::kSystemLowGain, "Low Gain Trip Point", false, LowGainTrip, LowGainTripPoint(), kReadEachPass},
      {names::kSystemOpenLoop, "Open Loop Trip Point", false, OpenLoopTrip, setup::OpenLoopTripEntry(), kReadEachPass},
      setup::CalibrationFactorItem<SineProgram>(1, names::kSystemCalCh1Gain, kCalibrationBlock, kNewScale),
      setup::CalibrationFactorItem<SineProgram>(2, names::kSystemCalCh2Gain, kCalibrationBlock, kNewScale),
      setup::CalibrationFactorItem<SineProgram>(3, names::kSystemCalCh3Gain, kCalibrationBlock, kNewScale),
      setup::CalibrationFactorItem<SineProgram>(4, names::kSystemCalCh4Gain, kCalibrationBlock, kNewScale),
      // Inputs
      setup::SensitivityItem<SineProgram>(1, names::kInputsCh1Sens, Ch1Sensitivity, Sensitivity, kNewScale),
      setup::SensitivityItem<SineProgram>(2, names::kInputsCh2Sens, Ch2Sensitivity, Sensitivity, kNewScale),
      setup::SensitivityItem<SineProgram>(3, names::kInputsCh3Sens, Ch3Sensitivity, Sensitivity, kNewScale),
      setup::SensitivityItem<SineProgram>(4, names::kInputsCh4Sens, Ch4Sensitivity, Sensitivity, kNewScale),
      // Test Setup
      // Copied into every point, read by the next pass's check.
      AbortBandItem<SineProgram, AbortLimitDb>(names::kTestAbort, kReadEachPass),
  };
}

// Bounds a profile's settings must meet where no box of the table above
// holds them: the limits and the rates that the loop computes with. The
// lower limit is bounded above by the upper, which must lie above it.
const NumberEntry kLowerLimit = Entry("", "", AtLeast(kLowestLowerLimit));
const NumberEntry kUpperLimit = Entry("", "", Above(0), AtMost(kHighestUpperLimit));
const NumberEntry kSweepRate = Entry("", "", AtLeast(kLowestSweepRate));
const NumberEntry kMil167Period = Entry("", "", AtLeast(0.01));
// Three or four hexadecimal digits.
const NumberEntry kBaseAddressDigits = Entry("", "", AtLeast(0), AtMost(0xFFFF));

// A file's Upper Limit above the top of its own Frequency Range would have
// the card's frequency word, made for the range, drive frequencies nobody
// asked for above the top: refused, as the Upper Limit box and the range
// items refuse it, and nothing of the profile in force changed.
std::optional<std::string> UpperLimitWithinTheRange(const TestSetupVector& s) {
  const float upper = s[UpperFreqLimit];
  const std::optional<float> top = FrequencyRangeTop(s[FrequencyRange]);
  if (!top || !(upper > *top)) return std::nullopt;
  return "The profile holds " + PlainNumber(upper) + " for the Upper Limit, above " + PlainNumber(*top) +
         " Hz., the top of its Frequency Range";
}

setup::ProfileChecks BuildChecks() {
  setup::ProfileChecks checks;
  setup::AddItemBounds(checks, SineNumberItems());
  checks.slots.push_back({LowerFreqLimit, "Lower Limit", &kLowerLimit});
  checks.slots.push_back({UpperFreqLimit, "Upper Limit", &kUpperLimit});
  checks.slots.push_back({SweepRate, "Sweep Rate", &kSweepRate});
  checks.slots.push_back({Mil167DwellTime, "Mil-167 Dwell Period", &kMil167Period});
  checks.slots.push_back({BaseAddress, "Base Address", &kBaseAddressDigits});
  // A code no item stands for takes no branch of the loop: units .5 compare
  // no reading with the system limits, a frequency range of .5 sends
  // frequency word 0, a sweep type of 1.5 never moves.
  checks.codes = setup::CodesOfMenus(SineCoreDescription().marks(), {{SweepType, "Sweep Type"},
                                                       {ServoRate, "Servo Rate"},
                                                       {Ch1Current, "Ch#1 Current"},
                                                       {Ch2Current, "Ch#2 Current"},
                                                       {Ch3Current, "Ch#3 Current"},
                                                       {Ch4Current, "Ch#4 Current"},
                                                       {DisplayMode, "Display Mode"},
                                                       {RemoteControls, "Remote Controls"},
                                                       {Units, "Units"},
                                                       {FrequencyRange, "Frequency Range"},
                                                       {SoftwareRemote, "Software Remote Control"},
                                                       {AutoPrint, "Auto Print"},
                                                       {AutoSave, "Auto Save Report"},
                                                       {Ch1Control, "Ch#1 Control Channel"},
                                                       {Ch2Control, "Ch#2 Control Channel"},
                                                       {Ch3Control, "Ch#3 Control Channel"},
                                                       {Ch4Control, "Ch#4 Control Channel"},
                                                       {Ch1View, "Ch#1 View"},
                                                       {Ch2View, "Ch#2 View"},
                                                       {Ch3View, "Ch#3 View"},
                                                       {Ch4View, "Ch#4 View"},
                                                       {PlotBackground, "Plot Background"},
                                                       {AverageMask, "Average View"}});
  checks.codes.push_back({TransferChannel, "Transfer Channel", {0, 1, 2, 3, 4}});
  // The zooms the View menu steps through; 0 is drawn as the widest.
  checks.codes.push_back({XZoom, "X-axis Zoom", {kZoomNotSet, 1, 2, 3}});
  checks.codes.push_back({YZoom, "Y-axis Zoom", {0, 1, 2, 3}});
  checks.ordered.push_back({LowerFreqLimit, "Lower Limit", UpperFreqLimit, "Upper Limit"});
  checks.points = SineGridLayout().limits;
  checks.zeroFrequencyEndsPoints = true;
  checks.titleLength = kTitleLength;
  checks.settingsRule = UpperLimitWithinTheRange;
  return checks;
}

}  // namespace

const setup::NumberItems<SineProgram>& SineNumberItems() {
  static const setup::NumberItems<SineProgram> items = BuildItems();
  return items;
}

const setup::ProfileChecks& SineProfileChecks() {
  static const setup::ProfileChecks checks = BuildChecks();
  return checks;
}

NumberEntry LowerLimitEntry(float firstPoint, float upperLimit) {
  // Below the upper limit too: a sweep between limits out of order ends at
  // once without a word.
  // The upper limit itself is refused with the message too.
  MessageTest range{kLowestLowerLimit, std::nextafter(static_cast<double>(upperLimit), 0.0),
                    "The Number must be 2.0 or greater and below the Upper Limit of " + PlainNumber(upperLimit) +
                        " Hz.",
                    kOutOfBounds};
  return WithNote(
      WithMessage(Entry("Enter the Lower Frequency Limit in Hz.", kSweepTitle, AtLeast(kLowestLowerLimit),
                        setup::Below(upperLimit)),
                  std::move(range)),
      MessageTest{firstPoint, std::nullopt, "WARNING the number is less than the first point in the profile.",
                  "CAUTION"});
}

NumberEntry UpperLimitEntry(float profileEnd, float lowerLimit, float rangeTop) {
  // Above the lower limit: the sweep divides by the limits and runs from
  // the one to the other. At most the top of the Frequency Range: beyond
  // it the card's frequency word drives a frequency nobody asked for.
  const double top = std::min(static_cast<double>(rangeTop), static_cast<double>(kHighestUpperLimit));
  MessageTest range{std::nextafter(static_cast<double>(lowerLimit), kHighestUpperLimit), top,
                    top < kHighestUpperLimit ? "The Number must be " + PlainNumber(top) +
                                                   " or less, the top of the Frequency Range in force."
                                             : "The Number must be less than or equal to 10,000.",
                    kOutOfBounds};
  range.belowText = "The Number must be above the Lower Limit of " + PlainNumber(lowerLimit) + " Hz.";
  return WithNote(
      WithMessage(Entry("Enter the Upper Frequency Limit in Hz.", kSweepTitle, Above(lowerLimit), AtMost(top)),
                  std::move(range)),
      MessageTest{std::nullopt, profileEnd, "WARNING: the Upper Limit is greater than the last point in the profile.",
                  "CAUTION"});
}

NumberEntry DwellFrequencyEntry(int n, float lowerLimit) {
  NumberEntry e = Entry("", kSweepTitle, Above(lowerLimit));
  e.prompt = "Enter the #" + std::to_string(n) + " Dwell Frequency in Hz.";
  return WithMessage(std::move(e),
                     MessageTest{lowerLimit, std::nullopt, "The Number must be greater than the lower limit.", kOutOfBounds});
}

namespace {
// Octaves from the lower to the upper limit, as the prompt's formula has it.
constexpr double kOctavesPerNaturalLog = 1.443;
}  // namespace

std::optional<double> SweepTime(float sweepType, float lower, float upper, float rate) {
  if (!(rate > 0) || !(lower > 0) || !(upper > lower)) return std::nullopt;
  if (sweepType == kLogarithmicSweep) return kOctavesPerNaturalLog * std::log(static_cast<double>(upper) / lower) / rate;
  if (sweepType == kLinearSweep) return (static_cast<double>(upper) - lower) / rate;
  return std::nullopt;
}

std::optional<double> RateForTime(float sweepType, float lower, float upper, double time) {
  if (!(time > 0) || !(lower > 0) || !(upper > lower)) return std::nullopt;
  double rate = 0;
  if (sweepType == kLogarithmicSweep) {
    rate = kOctavesPerNaturalLog * std::log(static_cast<double>(upper) / lower) / time;
  } else if (sweepType == kLinearSweep) {
    rate = (static_cast<double>(upper) - lower) / time;
  } else {
    return std::nullopt;
  }
  if (!(static_cast<float>(rate) >= kLowestSweepRate) || !std::isfinite(rate)) return std::nullopt;
  return rate;
}

}  // namespace qtx::sine
