// Every number-entry item of the random program: prompt, title, accepted
// range, the repair made before the box and the message for refused numbers.
#include <limits>

#include "random/core/live_plot.h"
#include "random/core/random_core.h"
#include "random/core/window_names.h"
#include "random/setup/random_setup.h"

namespace qtx::random {

namespace {

using setup::Above;
using setup::Absolute;
using setup::AtLeast;
using setup::AtMost;
using setup::Below;
using setup::Entry;
using setup::MessageTest;
using setup::NumberEntry;
using setup::WithMessage;

NumberEntry Sensitivity(const char* prompt) { return setup::SensitivityEntry(prompt); }

// A channel's sensitivity or calibration factor scales its readings and
// the input gains: a running test, servoed and judged on the old scale,
// ends. The same value typed again changes nothing.
constexpr Road kNewScale = EndsRunOnChange(RunEnd::InputsChanged);
// The limits, durations, rate and steps are read by the servo and the abort
// checks at every tick.
constexpr Road kReadEachTick = kNeedsNothing;

// The tick interval is 1000 / rate in whole milliseconds: above 1000 the
// timer cannot keep the rate, and from 2000 on the interval rounds to 0.
constexpr double kHighestUpdateRate = 1000;

setup::NumberItems<RandomProgram> BuildItems() {
  return {
      // System
      {names::kSystemUpdate, "Update Rate", false, UpdateRate,
       // Below the bound the box stays silent, as it always has.
       WithMessage(Entry("Enter the system update rate\r\nThe default value is 10\r\n"
                         "which is about 1 loop/second.",
                         "QTX-4 Update Rate", Above(0.1), AtMost(kHighestUpdateRate)),
                   MessageTest{std::nullopt, kHighestUpdateRate, "The Number must be above 0.1 and at most 1000.",
                               "Out Of Bounds"}),
       kReadEachTick},
      {names::kSystemManualSteps, "Manual Mode Steps", false, ManualStep, setup::ManualStepEntry(), kReadEachTick},
      setup::SystemLimitItem<RandomProgram>(setup::SystemLimit::Displacement, MaxDisplacement,
                                            " Enter the maximum allowable system displacement in Mils-peak-peak.",
                                            " Enter the maximum allowable system displacement in MM-peak-peak.", kReadEachTick),
      setup::SystemLimitItem<RandomProgram>(setup::SystemLimit::Velocity, MaxVelocity,
                                            " Enter the maximum allowable system velocity in IPS-peak.",
                                            " Enter the maximum allowable system velocity in CM/Sec-peak.", kReadEachTick),
      setup::SystemLimitItem<RandomProgram>(setup::SystemLimit::Acceleration, MaxAcceleration,
                                            " Enter the maximum allowable system acceleration in G-peak",
                                            " Enter the maximum allowable system acceleration in M/Sec^2.", kReadEachTick),
      {names::kSystemLowGain, "Low Gain Trip Point", false, LowGainTrip,
       setup::LowGainTripEntry(" Enter the Low Gain trip point in % of maximum drive for 0.25G minimum "
                               "output; 20 is the default setting",
                               " Setup Low Gain Trip Point"),
       kReadEachTick},
      {names::kSystemOpenLoop, "Open Loop Trip Point", false, OpenLoopTrip, setup::OpenLoopTripEntry(Below(100)), kReadEachTick},
      setup::CalibrationFactorItem<RandomProgram>(1, names::kSystemCalCh1Gain, kCalibrationBlock, kNewScale),
      setup::CalibrationFactorItem<RandomProgram>(2, names::kSystemCalCh2Gain, kCalibrationBlock, kNewScale),
      setup::CalibrationFactorItem<RandomProgram>(3, names::kSystemCalCh3Gain, kCalibrationBlock, kNewScale),
      setup::CalibrationFactorItem<RandomProgram>(4, names::kSystemCalCh4Gain, kCalibrationBlock, kNewScale),
      // Inputs
      setup::SensitivityItem<RandomProgram>(1, names::kInputsSensitivity[0], Ch1Sensitivity, Sensitivity, kNewScale),
      setup::SensitivityItem<RandomProgram>(2, names::kInputsSensitivity[1], Ch2Sensitivity, Sensitivity, kNewScale),
      setup::SensitivityItem<RandomProgram>(3, names::kInputsSensitivity[2], Ch3Sensitivity, Sensitivity, kNewScale),
      setup::SensitivityItem<RandomProgram>(4, names::kInputsSensitivity[3], Ch4Sensitivity, Sensitivity, kNewScale),
      // Test Setup
      {names::kTestDuration, "Test Duration", false, TestDuration,
       Entry("Enter the Test Duration in seconds", "Test Setup Parameters", Above(0.1)), kReadEachTick},
      {names::kTestPretest, "Pretest Level", false, PretestLevelDb,
       Absolute(Entry("Enter the PreTest Level in Db. down from Full level; the default value is 6",
                      "Test Setup Parameters", AtLeast(1))),
       kAdjusts<PretestLevelSet>},
      {names::kTestFull, "Fulltest Transition", false, FulltestTransitionDb,
       Absolute(Entry("Enter the FullTest transition point in Db. down from the PreTest level; the "
                      "number should be between 1 and 12. The default value is 2 (80%). If 0 is "
                      "entered, the test will remain at the PreTest level until FullTest is "
                      "clicked.",
                      "Test Setup Parameters", AtLeast(0))),
       // Read by the servo at each tick of the pretest: a transition the
       // pretest level already meets takes the test to full level there.
       ReadAsItGoes(kAdjusts<LevelChange>, RoadValue::Any, "Pretest")},
      AbortBandItem<RandomProgram, AbortLimitDb>(names::kTestAbort, kReadEachTick),
      // Profile Setup
      {names::kProfileClip, "Clipping Ratio", false, ClippingRatio,
       WithMessage(Entry("Enter the Clipping Ratio from 1 to 5", "Profile Setup Parameters",
                         AtLeast(1), AtMost(5)),
                   MessageTest{1, 5, " The Number must be between 1 and 5.", " Out Of Bounds"}),
       kReadEachTick},
  };
}

}  // namespace

const setup::NumberItems<RandomProgram>& RandomNumberItems() {
  static const setup::NumberItems<RandomProgram> items = BuildItems();
  return items;
}

namespace {

// Three or four hexadecimal digits.
const NumberEntry kBaseAddressDigits = Entry("", "", AtLeast(0), AtMost(0xFFFF));

setup::ProfileChecks BuildChecks() {
  setup::ProfileChecks checks;
  setup::AddItemBounds(checks, RandomNumberItems());
  checks.slots.push_back({BaseAddress, "Base Address", &kBaseAddressDigits});
  // A code no item stands for takes no branch of the program: any other
  // units code shows no readings and compares none with the system limits.
  checks.codes = setup::CodesOfMenus(RandomCoreDescription().marks(), {{WindowType, "Filtering"},
                                                       {FrequencyRange, "Frequency Range"},
                                                       {ControlRate, "Correction Rate"},
                                                       {Ch1Current, "Ch#1 Current"},
                                                       {Ch2Current, "Ch#2 Current"},
                                                       {Ch3Current, "Ch#3 Current"},
                                                       {Ch4Current, "Ch#4 Current"},
                                                       {RemoteControls, "Remote Controls"},
                                                       {Units, "Units"},
                                                       {SoftwareRemote, "Software Remote Control"},
                                                       {AutoPrint, "Auto Print"},
                                                       {AutoSave, "Auto Save Report"},
                                                       {SpectralCheck, "Spectral Check"},
                                                       {Ch1Control, "Ch#1 Control Channel"},
                                                       {Ch2Control, "Ch#2 Control Channel"},
                                                       {Ch3Control, "Ch#3 Control Channel"},
                                                       {Ch4Control, "Ch#4 Control Channel"},
                                                       {Ch1View, "Ch#1 Response View"},
                                                       {Ch2View, "Ch#2 Response View"},
                                                       {Ch3View, "Ch#3 Response View"},
                                                       {Ch4View, "Ch#4 Response View"},
                                                       {PlotBackground, "Plot Background"},
                                                       {AverageMask, "Average View"}});
  checks.codes.push_back({TransferChannel, "Transfer Channel", {0, 1, 2, 3, 4}});
  // The zooms the View menu steps through; an X zoom of 0 is drawn as 3.
  checks.codes.push_back({XZoom, "X-axis Zoom", {kZoomNotSet, 1, 2, 3, 4}});
  checks.codes.push_back({YZoom, "Y-axis Zoom", {-1, 0, 1, 2, 3, 4}});
  checks.points = RandomGridLayout().limits;
  checks.titleLength = kTitleLength;
  return checks;
}

}  // namespace

const setup::ProfileChecks& RandomProfileChecks() {
  static const setup::ProfileChecks checks = BuildChecks();
  return checks;
}

}  // namespace qtx::random
