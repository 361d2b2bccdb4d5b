// Every number-entry item of the sine program: prompt, title, accepted
// range, the repair made before the box and the messages for refused (or,
// with a warning, accepted) numbers.
#include <cmath>

#include "sine/core/sine_state.h"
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
  return WithMessage(Entry(prompt, "Setup Inputs", AtLeast(5)),
                     MessageTest{5, std::nullopt, "The Number must be 5.0 or greater.", kOutOfBounds});
}

NumberEntry DwellTime(const char* prompt) {
  // Stored whatever it is: the box only warns below what the loop can time.
  return WithNote(Entry(prompt, kSweepTitle, std::nullopt),
                     MessageTest{0.01, std::nullopt, "The Number must be greater than 0.01 seconds.", kOutOfBounds});
}

std::vector<SineNumberItem> BuildItems() {
  return {
      // Sweep Setup
      {"mnuSweepNumber", "# of Sweeps", false, NumberOfSweeps,
       Entry("Enter the total # of sweep cycles", kSweepTitle, Above(0))},
      {"mnuSweepDwellTime1", "Time Duration #1", false, DwellTime1, DwellTime("Enter the #1 Dwell Time in seconds."), 1},
      {"mnuSweepDwellTime2", "Time Duration #2", false, DwellTime2, DwellTime("Enter the #2 Dwell Time in seconds."), 3},
      // System
      {"mnuSystemUpdate", "Update Rate", false, UpdateRate,
       Entry("Enter the system update rate in samples/second.\r\nThe default value is 50 for faster computers",
             "QTX-4 Update Rate", Above(1))},
      {"mnuSystemManualSteps", "Manual Mode Steps", false, ManualStep, setup::ManualStepEntry()},
      {"mnuSystemMaxD", "Max. Displacement", false, MaxDisplacement,
       setup::SystemLimitEntry(" Enter the maximum allowable system displacement in mils-peak-peak.",
                               " Enter the maximum allowable system displacement in MM-peak-peak.",
                               " Setup Maximum Displacement Limit")},
      {"mnuSystemMaxV", "Max. Velocity", false, MaxVelocity,
       setup::SystemLimitEntry(" Enter the maximum allowable system velocity in IPS-peak.",
                               " Enter the maximum allowable system velocity in CM/Sec-peak.",
                               " Setup Maximum Velocity Limit")},
      {"mnuSystemMaxA", "Max. Acceleration", false, MaxAcceleration,
       setup::SystemLimitEntry(" Enter the maximum allowable system acceleration in G-peak.",
                               " Enter the maximum allowable system acceleration in M/Sec^2.",
                               " Setup Maximum Acceleration Limit")},
      {"mnuSystemLowGain", "Low Gain Trip Point", false, LowGainTrip, setup::LowGainTripEntry()},
      {"mnuSystemOpenLoop", "Open Loop Trip Point", false, OpenLoopTrip, setup::OpenLoopTripEntry()},
      {"mnuSystemCalCh1Gain", "Ch#1 Calibration Factor", true, 1, setup::CalibrationFactorEntry("Enter Channel #1 calibration factor between 0.75 and 1.25")},
      {"mnuSystemCalCh2Gain", "Ch#2 Calibration Factor", true, 2, setup::CalibrationFactorEntry("Enter Channel #2 calibration factor between 0.75 and 1.25")},
      {"mnuSystemCalCh3Gain", "Ch#3 Calibration Factor", true, 3, setup::CalibrationFactorEntry("Enter Channel #3 calibration factor between 0.75 and 1.25")},
      {"mnuSystemCalCh4Gain", "Ch#4 Calibration Factor", true, 4, setup::CalibrationFactorEntry("Enter Channel #4 calibration factor between 0.75 and 1.25")},
      // Inputs: the 1000 of the prompts has never been tested
      {"mnuInputsCh1Sens", "Ch#1 Sensitivity", false, Ch1Sensitivity,
       Sensitivity("Enter Channel #1 Sensitivity in MV/G between 5.0 and 1000.")},
      {"mnuInputsCh2Sens", "Ch#2 Sensitivity", false, Ch2Sensitivity,
       Sensitivity("Enter Channel #2 Sensitivity in MV/G between 5.0 and 1000.")},
      {"mnuInputsCh3Sens", "Ch#3 Sensitivity", false, Ch3Sensitivity,
       Sensitivity("Enter Channel #3 Sensitivity in MV/G between 5.0 and 1000.")},
      {"mnuInputsCh4Sens", "Ch#4 Sensitivity", false, Ch4Sensitivity,
       Sensitivity("Enter Channel #4 Sensitivity in MV/G between 5.0 and 1000.")},
  };
}

// Bounds a profile's settings must meet where no box of the table above
// holds them: the limits, the rates and the codes that the loop computes
// with.
const NumberEntry kLowerLimit = Entry("", "", AtLeast(2));
const NumberEntry kUpperLimit = Entry("", "", Above(0), AtMost(10000));
const NumberEntry kSweepRate = Entry("", "", AtLeast(kLowestSweepRate));
const NumberEntry kMil167Period = Entry("", "", AtLeast(0.01));
const NumberEntry kSweepTypes = Entry("", "", AtLeast(1), AtMost(3));
const NumberEntry kServoRates = Entry("", "", AtLeast(1), AtMost(3));
const NumberEntry kFrequencyRanges = Entry("", "", AtLeast(0), AtMost(2));
const NumberEntry kUnitsCodes = Entry("", "", AtLeast(0), AtMost(1));
// Three or four hexadecimal digits.
const NumberEntry kBaseAddressDigits = Entry("", "", AtLeast(0), AtMost(0xFFFF));

// The system limits are left out: switching the units moves them across
// their boxes' bound of 1, and a limit below it harms nothing.
bool CheckedOnOpen(const SineNumberItem& item) {
  return !item.calibration && item.index != MaxDisplacement && item.index != MaxVelocity &&
         item.index != MaxAcceleration;
}

setup::ProfileChecks BuildChecks() {
  setup::ProfileChecks checks;
  for (const SineNumberItem& item : SineNumberItems()) {
    if (CheckedOnOpen(item)) checks.slots.push_back({item.index, item.name, &item.entry});
  }
  checks.slots.push_back({LowerFreqLimit, "Lower Limit", &kLowerLimit});
  checks.slots.push_back({UpperFreqLimit, "Upper Limit", &kUpperLimit});
  checks.slots.push_back({SweepRate, "Sweep Rate", &kSweepRate});
  checks.slots.push_back({Mil167DwellTime, "Mil-167 Dwell Period", &kMil167Period});
  checks.slots.push_back({SweepType, "Sweep Type", &kSweepTypes});
  checks.slots.push_back({ServoRate, "Servo Rate", &kServoRates});
  checks.slots.push_back({FrequencyRange, "Frequency Range", &kFrequencyRanges});
  checks.slots.push_back({Units, "Units", &kUnitsCodes});
  checks.slots.push_back({BaseAddress, "Base Address", &kBaseAddressDigits});
  checks.titleLength = kTitleLength;
  return checks;
}

}  // namespace

const std::vector<SineNumberItem>& SineNumberItems() {
  static const std::vector<SineNumberItem> items = BuildItems();
  return items;
}

const setup::ProfileChecks& SineProfileChecks() {
  static const setup::ProfileChecks checks = BuildChecks();
  return checks;
}

NumberEntry LowerLimitEntry(float firstPoint) {
  return WithNote(
      WithMessage(Entry("Enter the Lower Frequency Limit in Hz.", kSweepTitle, AtLeast(2)),
                  MessageTest{2, std::nullopt, "The Number must be 2.0 or greater.", kOutOfBounds}),
      MessageTest{firstPoint, std::nullopt, "WARNING the number is less than the first point in the profile.",
                  "CAUTION"});
}

NumberEntry UpperLimitEntry(float profileEnd) {
  // Not above 0 either: the sweep divides by the limits.
  return WithNote(
      WithMessage(Entry("Enter the Upper Frequency Limit in Hz.", kSweepTitle, Above(0), AtMost(10000)),
                  MessageTest{std::nullopt, 10000, "The Number must be less than or equal to 10,000.", kOutOfBounds}),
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
  if (sweepType == 1) return kOctavesPerNaturalLog * std::log(static_cast<double>(upper) / lower) / rate;
  if (sweepType == 2) return (static_cast<double>(upper) - lower) / rate;
  return std::nullopt;
}

std::optional<double> RateForTime(float sweepType, float lower, float upper, double time) {
  if (!(time > 0) || !(lower > 0) || !(upper > lower)) return std::nullopt;
  double rate = 0;
  if (sweepType == 1) {
    rate = kOctavesPerNaturalLog * std::log(static_cast<double>(upper) / lower) / time;
  } else if (sweepType == 2) {
    rate = (static_cast<double>(upper) - lower) / time;
  } else {
    return std::nullopt;
  }
  if (!(static_cast<float>(rate) >= kLowestSweepRate) || !std::isfinite(rate)) return std::nullopt;
  return rate;
}

}  // namespace qtx::sine
