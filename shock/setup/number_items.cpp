// Every number-entry item of the shock program: prompt, title, accepted
// range, the repair made before the box and its messages.
#include "shock/core/live_plot.h"
#include "shock/core/shock_core.h"
#include "shock/core/test_run.h"
#include "shock/core/window_names.h"
#include "shock/setup/shock_setup.h"
#include "shared/core/profile_table.h"

namespace qtx::shock {

namespace {

using setup::Above;
using setup::AtLeast;
using setup::AtMost;
using setup::Below;
using setup::Entry;
using setup::MessageTest;
using setup::NumberEntry;
using setup::WithMessage;
using setup::WithMetric;
using setup::WithNoteWhenStored;

constexpr const char* kPulseTitle = "Setup Shock Pulse";
constexpr const char* kTestTitle = "Test Setup Parameters";
constexpr const char* kOutOfBounds = " Out Of Bounds";
constexpr const char* kLongPulse =
    " Long duration pulses may require lower Sampling Rates and slower Repetition Rates.";
// Above 20 ms (below 25 Hz) a pulse outgrows the record at 10.24 kHz.
constexpr double kLongPulseMs = 20;
constexpr double kLongPulseHz = 25;
// The box keeps the range its message names; a pulse must also fit its
// record at the sampling frequency (DurationProblem).
constexpr double kLongestPulseMs = 100;

// Every refused count gets the one message: 0 and 10000 are as far from a
// count the run takes as 2.5 is.
constexpr const char* kWholePulses = " The Number must be a whole number between 1 and 9999.";

// A Test Setup item: its box, the range it stores and the message outside it.
NumberEntry TestEntry(const char* prompt, double low, double high, const char* message) {
  return WithMessage(Entry(prompt, kTestTitle, AtLeast(low), AtMost(high)),
                     MessageTest{low, high, message, kOutOfBounds});
}

// 200 G in m/s^2, as the Metric item converts it.
constexpr double kHighestAmplitudeMetric = 1961.4;

NumberEntry AmplitudeEntry(double highest, const char* message) {
  return WithMessage(WithMetric(Entry("Enter Shock Pulse Amplitude in G-peak", kPulseTitle, AtLeast(0.5), AtMost(highest)),
                                "Enter Shock Pulse Amplitude in M/Sec^2"),
                     MessageTest{0.5, highest, message, kOutOfBounds});
}

NumberEntry CompensationEntry(const char* prompt) {
  return WithMessage(Entry(prompt, kPulseTitle, AtLeast(1), AtMost(25)),
                     MessageTest{1, std::nullopt, " The Number must be between 1 and 25.", kOutOfBounds});
}

// The reference at the new amplitude; Test Profile shown, which clears the
// others of its group. A run goes on: the drive gain is G per unit of
// demanded amplitude, so the gain found holds for the new amplitude and the
// next pulse, which takes it, lands on it.
void ShowAmplitude(ShockProgram& p) {
  ShowView(p, names::kViewTest, true);
  RedrawPlot(p);
}

void RebuildAndApply(ShockProgram& p) {
  BuildPulseAndDrive(p);
  ApplyTestSetup(p);
}

// Ch#1's sensitivity and calibration factor scale the readings the drive
// gain was learned from: a run levelled on the old scale ends, and the next
// one equalises on the new. Going on, the gain climbed a quarter of the way
// to the new scale at every pulse. The same value typed again changes nothing.
constexpr Road kNewScale = EndsRunOnChange(RunEnd::SetupChanged);
setup::NumberItem<ShockProgram> ForgetsGainOnChange(setup::NumberItem<ShockProgram> item) {
  item.then = ForgetEqualization;
  item.thenOnlyOnChange = true;
  return item;
}
// A system limit is judged before every pulse: the status line says at once
// whether the pulse now lies past it, or no longer does.
setup::NumberItem<ShockProgram> SaysWhyNoPulse(setup::NumberItem<ShockProgram> item) {
  item.then = SayWhyNoPulse;
  return item;
}
// A new pulse: the run's level and gain were found for the one it replaces.
constexpr Road kNewPulse = EndsRunOnChange(RunEnd::SetupChanged);
// Read as each pulse is fired or judged.
constexpr Road kReadEachPulse = kNeedsNothing;
// Judged before every pulse, which is refused past one: a limit lowered
// below what the run's pulse reaches ends the run at its next pulse.
constexpr Road kJudgedBeforeEachPulse = ReadAsItGoes(EndsRun(RunEnd::RefusedPulse), RoadValue::Lowered);

std::optional<std::string> DurationProblem(const ShockProgram& p, float durationMs) {
  return PulseDurationProblem(durationMs, p.setup[SampleRate]);
}

setup::NumberItems<ShockProgram> BuildItems() {
  return {
      // Shock Setup
      {names::kShockAmplitude, "Pulse Amplitude", false, PulseAmplitude,
       AmplitudeEntry(kHighestAmplitudeG, " The Number must be between 0.5 and 200."), kAdjusts<AmplitudeChange>,
       ShowAmplitude,
       // The same 200 G in m/s^2: the units items convert the amplitude.
       AmplitudeEntry(kHighestAmplitudeMetric, " The Number must be between 0.5 and 1961.4.")},
      {.control = names::kShockDurationTime,
       .name = "Pulse Duration",
       .calibration = false,
       .index = PulseDuration,
       .entry = WithNoteWhenStored(WithMessage(Entry("Shock Pulse Duration In Msec.", kPulseTitle, AtLeast(1), AtMost(kLongestPulseMs)),
                                     MessageTest{1, kLongestPulseMs, " The Number must be between 1 and 100.", kOutOfBounds}),
                         MessageTest{std::nullopt, kLongPulseMs, kLongPulse, ""}),
       .road = kNewPulse,
       .then = RebuildAndApply,
       .thenOnlyOnChange = true,
       .refusal = DurationProblem},
      {names::kShockCompLevelsPre, "Pre-pulse Compensation", false, PrePulseComp,
       CompensationEntry("Shock Pulse Pre-compensation Pulse In %."), kNewPulse, RebuildAndApply, std::nullopt, true},
      {names::kShockCompLevelsPost, "Post-pulse Compensation", false, PostPulseComp,
       CompensationEntry("Shock Pulse Post-compensation Pulse In %."), kNewPulse, RebuildAndApply, std::nullopt, true},
      // Test Setup
      {names::kTestEqual, "Equalization Level", false, EqualizeLevel,
       WithMessage(Entry("Equalization Level", kTestTitle, AtLeast(0.5), AtMost(10)),
                   MessageTest{0.5, std::nullopt, " The Number must be between .5 and 10.", kOutOfBounds}),
       kAdjusts<EqualizeLevelChange>},
      {names::kTestPretest, "Pretest Level", false, PretestLevelDb,
       TestEntry("Enter the PreTest Level in -Db.", 0.5, 20, " The Number must be between .5 and 20."),
       kAdjusts<PretestLevelChange>},
      {names::kTestAbortl, "Abort Limits", false, AbortLimitDb,
       TestEntry("Enter the Abort Level in -Db.", 1, 20, " The Number must be between 1 and 20."), kReadEachPulse},
      // A run counts whole pulses: a fraction is refused rather than rounded
      // one way or the other without a word.
      {names::kTestNumber, "# Pulses", false, NumberOfPulses,
       setup::OnlyInSteps(
           TestEntry("Enter the total # of Shock Pulses.", 1, 9999, kWholePulses), 1, kWholePulses),
       kReadEachPulse},
      {names::kTestRepRate, "Repetition Rate", false, RepetitionInterval,
       TestEntry("Enter the Repetition Rate in seconds/pulse", 0.1, 999, " The Number must be between .1 and 999."),
       kReadEachPulse},
      {names::kTestDrive, "Max. Drive Level", false, MaxDriveVolts,
       TestEntry("Enter the Maximum Drive Level in volts from 0.05 to 10.0.", 0.05, 10,
                 " The Number must be between .05 and 10."),
       kAdjusts<DriveLimitChange>},
      // System
      // Read at the level spin button's next click.
      {names::kSystemManualSteps, "Manual Mode Steps", false, ManualStep, setup::ManualStepEntry(), kNeedsNothing},
      // Judged before every pulse, which is refused past one.
      SaysWhyNoPulse(setup::SystemLimitItem<ShockProgram>(
          setup::SystemLimit::Displacement, MaxDisplacement, " Enter the maximum allowable system displacement in mils peak-peak.",
          " Enter the maximum allowable system displacement in MM-peak-peak.", kJudgedBeforeEachPulse)),
      SaysWhyNoPulse(setup::SystemLimitItem<ShockProgram>(
          setup::SystemLimit::Velocity, MaxVelocity, " Enter the maximum allowable system velocity in IPS-peak",
          " Enter the maximum allowable system velocity in CM/Sec-peak", kJudgedBeforeEachPulse)),
      SaysWhyNoPulse(setup::SystemLimitItem<ShockProgram>(
          setup::SystemLimit::Acceleration, MaxAcceleration, " Enter the maximum allowable system acceleration in G-peak",
          " Enter the maximum allowable system acceleration in M/Sec^2", kJudgedBeforeEachPulse)),
      {names::kSystemLowGain, "Low Gain Trip Point", false, LowGainTrip, setup::LowGainTripEntry(), kReadEachPulse},
      {names::kSystemOpenLoop, "Open Loop Trip Point", false, OpenLoopTrip, setup::OpenLoopTripEntry(Below(100)),
       kReadEachPulse},
      ForgetsGainOnChange(setup::CalibrationFactorItem<ShockProgram>(1, names::kSystemCalCh1Gain, kCalibrationBlock, kNewScale)),
      // Inputs
      ForgetsGainOnChange({names::kInputsCh1Sens, "Ch#1 Sensitivity", false, Ch1Sensitivity,
                           setup::SensitivityEntry("Channel #1 Sensitivity in MV/G"), kNewScale}),
      // Ch#2 is shown, not controlled.
      {names::kInputsCh2Sens, "Ch#2 Sensitivity", false, Ch2Sensitivity,
       setup::SensitivityEntry("Enter Channel #2 Sensitivity in MV/G"), kNeedsNothing},
  };
}

// Bounds of settings that no entry box above keeps, or keeps tighter than a
// stored profile may hold.
struct CheckedRange {
  int slot;
  const char* name;
  NumberEntry bounds;
};

std::vector<CheckedRange> BuildRanges() {
  const auto range = [](setup::Bound low, setup::Bound high) { return Entry("", "", low, high); };
  return {
      // Enter Frequency stores down to 0.5 ms.
      {PulseDuration, "Pulse Duration", range(AtLeast(0.5), AtMost(kLongestPulseMs))},
      // Above 20 dB the tolerance tests are off, as older profiles use it.
      {AbortLimitDb, "Abort Limits", Entry("", "", AtLeast(1))},
      // 0 is repaired by Manual Compensation; a negative percentage would
      // turn the lobes' limits inside out.
      {PrePulseComp, "Pre-pulse Compensation", range(AtLeast(0), AtMost(25))},
      {PostPulseComp, "Post-pulse Compensation", range(AtLeast(0), AtMost(25))},
      {BaseAddress, "Base Address", range(AtLeast(0), AtMost(0xFFFF))},
      // Each pulse multiplies the gain, which an equalisation starts at 1.
      {DriveGain, "Drive Gain", range(AtLeast(kLowestDriveGain), AtMost(kHighestDriveGain))},
  };
}

const std::vector<CheckedRange>& Ranges() {
  static const std::vector<CheckedRange> ranges = BuildRanges();
  return ranges;
}

setup::ProfileChecks BuildChecks() {
  setup::ProfileChecks checks;
  std::vector<int> ranged;
  for (const CheckedRange& r : Ranges()) {
    checks.slots.push_back({r.slot, r.name, &r.bounds});
    ranged.push_back(r.slot);
  }
  // Slots whose entry box is kept tighter by the ranges are bounded by them.
  setup::AddItemBounds(checks, ShockNumberItems(), ranged);
  // A code no item stands for takes no branch: shape 1.5 builds the lobes
  // alone, sampling 2.5 a pulse for a clock the card does not run at,
  // units .5 no conversion of the limits.
  checks.codes = setup::CodesOfMenus(ShockCoreDescription().marks(), {{PulseShape, "Pulse Shape"},
                                                        {PulsePolarity, "Polarity"},
                                                        {RepetitionMode, "Repetition Mode"},
                                                        {Ch1Current, "Ch#1 Current"},
                                                        {Ch2Current, "Ch#2 Current"},
                                                        {SampleRate, "Sampling Frequency"},
                                                        {RemoteControls, "Remote Controls"},
                                                        {Units, "Units"},
                                                        {ShowDisplacement, "Displacement View"},
                                                        {ShowVelocity, "Velocity View"},
                                                        {ShowAcceleration, "Acceleration View"},
                                                        {SoftwareRemote, "Software Remote Control"},
                                                        {CompensationMode, "Compensation Mode"},
                                                        {AutoPrint, "Auto Print"},
                                                        {AutoSave, "Auto Save Report"},
                                                        {PlotBackground, "Plot Background"},
                                                        {LoadCompensation, "Shaker Load Compensation"}});
  // The zooms the View menu steps through, which the plot starts at.
  checks.codes.push_back({XZoom, "X-axis Zoom", {std::begin(kTimeZoomLadder), std::end(kTimeZoomLadder)}});
  checks.codes.push_back(
      {YZoom, "Y-axis Zoom", {std::begin(kAmplitudeZoomLadder), std::end(kAmplitudeZoomLadder)}});
  checks.titleLength = kTitleLength;
  // A pulse too long for its record at the profile's sampling frequency
  // still opens: the title, limits, gain and accelerometer are kept, and the
  // rate can be lowered. The pulse is refused when it would be fired.
  return checks;
}

}  // namespace

const setup::NumberItems<ShockProgram>& ShockNumberItems() {
  static const setup::NumberItems<ShockProgram> items = BuildItems();
  return items;
}

const NumberEntry& FrequencyEntry() {
  static const NumberEntry entry =
      WithNoteWhenStored(WithMessage(Entry("Shock Pulse Duration Entered In Hertz", kPulseTitle, AtLeast(10), AtMost(1000)),
                           MessageTest{10, std::nullopt, " The Number must be between 10 and 1000.", kOutOfBounds}),
               MessageTest{kLongPulseHz, std::nullopt, kLongPulse, ""});
  return entry;
}

std::optional<std::string> PulseDurationProblem(float durationMs, float sampleRate) {
  auto problem = PulseFitProblem(durationMs, sampleRate);
  if (!problem) return std::nullopt;
  (*problem)[0] = 'A';
  return *problem + ". Choose a lower Sampling Frequency for a longer pulse.";
}

const setup::ProfileChecks& ShockProfileChecks() {
  static const setup::ProfileChecks checks = BuildChecks();
  return checks;
}

}  // namespace qtx::shock
