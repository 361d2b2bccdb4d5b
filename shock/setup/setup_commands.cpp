// The handlers of the shock main window's setup menus, by control name.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "shock/core/live_plot.h"
#include "shock/core/shock_core.h"
#include "shock/core/test_run.h"
#include "shock/core/window_names.h"
#include "shock/setup/shock_setup.h"
#include "shared/core/menu_marks.h"
#include "shared/setup/base_address.h"
#include "shared/setup/calibration_file.h"
#include "shared/setup/main_window_commands.h"
#include "shared/setup/report_picture.h"
#include "shared/setup/units.h"

namespace qtx::shock {

namespace {

// Manual Compensation repairs a percentage below 1 (as a profile may hold).
constexpr float kDefaultCompensation = 13;
constexpr const char* kOutOfBoundsTitle = " Out Of Bounds";

// The item's mark and slot together, as the shared mark table says.
float ClickSetting(ShockProgram& p, const char* item) {
  return ClickMark(ShockCoreDescription().marks(), item, p.setup.TestSetup, p.window)->code;
}

// ---- Shock Setup menu

// A synthesised shape after a custom one takes up a duration the custom
// shape did not use, which may not fit the record: the status line says so
// at once (SayWhyNoPulse), not only at the next pulse.
void ChooseShape(ShockProgram& p, const char* item) {
  ClickSetting(p, item);
  ApplyTestSetup(p);
}

// The shape and its mark change only once a whole waveshape file has been
// read: a cancelled or failed load leaves the pulse as it was.
void ChooseCustomShape(ShockProgram& p) {
  const auto path = setup::AskOpenPath(Dialogs(p), kCustomShapeTitle, kCustomShapeFilter, kCustomShapeMask);
  if (!path) return;
  const auto shape = ReadWaveshapeFile(Dialogs(p), *path);
  if (!shape) return;
  // The run ends on the pulse it was levelled on, before the shape changes.
  AnswerChanges(p);
  std::copy(shape->begin(), shape->end(), p.signals.CustomWaveshape.begin());
  p.run.CustomShapePath = *path;
  ClickSetting(p, names::kShockShapeCustom);
  ApplyTestSetup(p);
}

// A pulse that would not fit its record at the sampling code is refused with
// the reason; true when it was.
bool SaidTooLong(ShockProgram& p, float durationMs, float sampleRate) {
  const auto problem = PulseDurationProblem(durationMs, sampleRate);
  if (problem) Dialogs(p).MessageBox(*problem, MsgButtons::Ok, MsgIcon::None, kOutOfBoundsTitle);
  return problem.has_value();
}

void EnterFrequency(ShockProgram& p) {
  const float current = p.setup[PulseDuration];
  float hertz = current > 0 ? DurationOfFrequency(current) : 0;
  const float sampleRate = p.setup[SampleRate];
  const auto entered = setup::AskNumber(Dialogs(p), FrequencyEntry(), hertz, 0, [sampleRate](float value) {
    return PulseDurationProblem(DurationOfFrequency(value), sampleRate);
  });
  if (!entered) return;
  // The run ends on the pulse it was levelled on, before the duration changes.
  AnswerChanges(p);
  p.setup[PulseDuration] = DurationOfFrequency(*entered);
  BuildPulseAndDrive(p);
  ApplyTestSetup(p);
}

// A pulse run ends before the pulse changes, and the new polarity is
// equalised at once, naming the run it ended; an equalisation waiting goes
// on waiting, for the pulses of the polarity chosen.
void ChoosePolarity(ShockProgram& p, const char* item) {
  if (PulseRunInEffect(p)) AnswerChanges(p);
  ClickSetting(p, item);
  BuildPulseAndDrive(p);
  // The panel names the polarity the pulses now have: the equalisation may
  // be refused, abandoned or, in Manual control, skip the panel.
  UpdateStatusPanel(p);
  StartEqualize(p);
}

// A sampling frequency at which the pulse would not fit its record is
// refused: the mark and the setting stay. A custom shape fills the record
// at any rate: the duration slot it does not use is not judged.
void ChooseSampling(ShockProgram& p, const char* item) {
  const bool custom = p.setup[PulseShape] == static_cast<float>(kCustomShape);
  for (const MarkRow& row : ShockCoreDescription().marks()) {
    if (!custom && std::string_view(row.menu) == item && SaidTooLong(p, p.setup[PulseDuration], row.code)) return;
  }
  // The run ends on the sampling it was levelled on, before it changes.
  AnswerChanges(p);
  const float code = ClickSetting(p, item);
  p.run.SampleRateFactor = static_cast<float>(std::pow(2.0, code - 1));
  ApplyTestSetup(p);
}

void ChooseCompensation(ShockProgram& p, const char* item) {
  if (ClickSetting(p, item) == kManualCompensation) {
    for (int slot : {PrePulseComp, PostPulseComp}) {
      if (p.setup[slot] < 1) p.setup[slot] = kDefaultCompensation;
    }
  }
  RebuildPulseAndDrive(p);
}

// ---- Test Setup menu

// The two items are shown as a pair of switches; a click always picks its own.
// The run in effect was levelled (and judged) in the other mode: it ends.
void ChooseControlMode(ShockProgram& p, float mode) {
  const bool manual = mode == kManualControl;
  p.setup[ControlMode] = mode;
  p.window.Check(names::kTestControlAuto, !manual);
  p.window.Check(names::kTestControlManual, manual);
  p.window.images[names::kSpnLevel] = manual;
  UpdateStatusPanel(p);
}

void ChooseLoad(ShockProgram& p, const char* item) {
  ClickSetting(p, item);
  ApplyTestSetup(p);
}

void DemoRoutine(ShockProgram& p) {
  ToggleDemoRoutine(ShockCoreDescription().demoCard(p));
  ApplyTestSetup(p);
}

// ---- System menu

void BaseAddressCommand(ShockProgram& p) {
  setup::BaseAddressCommand(p, kBaseAddressTitle, p.setup[Slot::BaseAddress],
                            [&p](std::int32_t address) { SetUpCardAt(p, address); });
}

// The shock program has no profile levels to convert; its amplitude goes
// with the acceleration limit.
double NoLevels(const ProfilePoint&, const UnitFactors&) { return 1; }

void ChooseUnits(ShockProgram& p, float units) {
  const bool metric = units == kMetricUnits;
  p.window.Check(names::kUnitsEnglish, !metric);
  p.window.Check(names::kUnitsMetric, metric);
  // The way back is the exact reciprocal, so that Metric and English again
  // leave the amplitude and the limits as they were.
  if (!setup::ChangeUnits(p.setup.TestSetup, p.setup.Profile, ShockSetupDescription().units, units, NoLevels, kExactToEnglish)) return;
  const UnitFactors& f = metric ? kToMetric : kExactToEnglish;
  float& amplitude = p.setup[PulseAmplitude];
  amplitude = Scaled(amplitude, f.acceleration);
  // Rounded to single precision the amplitude may still creep past the
  // box's bound, which it keeps in either unit.
  if (const setup::NumberEntry* entry = setup::EntryOfSlot(ShockNumberItems(), PulseAmplitude, units); entry && entry->upper) {
    amplitude = std::min(amplitude, static_cast<float>(entry->upper->value));
  }
  ApplyTestSetup(p);
}

// ---- Inputs menu

void SwitchCurrent(ShockProgram& p, const char* item) {
  ClickSetting(p, item);
  SetInputCurrentBits(p);
  WriteCardRegisters(p);
}

// Ch#1's current source makes its readings, which the drive gain was learned
// from: an ICP accelerometer without it reads its floor, and each pulse
// multiplied the gain up to the drive limit. As with a new Ch#1 scale, a run
// ends with the drive at rest before the card takes the new source, and the
// next one equalises first.
void SwitchCh1Current(ShockProgram& p, const char* item) {
  ForgetEqualization(p);
  SwitchCurrent(p, item);
}

constexpr auto KeepMark = KeepMarkAndSlot<ShockProgram>;

// A repetitive run switched to Single has fired its pulse, and a single
// pulse waiting to be fired was asked for as one: the run in effect ends,
// before the next pulse would take the other repetition.
void ChooseRepetition(ShockProgram& p, const char* item) {
  KeepMark(p, item);
  // The panel's MODE names the mode chosen, not the one of the last redraw.
  UpdateStatusPanel(p);
}

// ---- File and Tools menus

void ExportTestData(ShockProgram& p) {
  const auto path = setup::AskExportPath(Dialogs(p), ShockCoreDescription().files);
  if (!path) return;
  p.run.TestTitle = p.window.Caption(names::kLblTestTitle);
  setup::WriteListFile(Dialogs(p), *path, ExportLines(CollectExportData(p)));
}

void CopyDataToClipboard(ShockProgram& p) { Dialogs(p).SetClipboardText(ClipboardText(CollectExportData(p))); }

}  // namespace

std::vector<ControlCommand<ShockProgram>> SetupHandlers() {
  // Beside each, what it does to a run under way. A new pulse, sampling,
  // load, card or set of units ends it: its level and gain were found for
  // what it replaces.
  constexpr Road kNewPulse = EndsRun(RunEnd::SetupChanged);
  // Ends the run once the radio item chosen is not the one in force, or
  // once the box is answered with a change.
  constexpr Road kNewPulseOnChange = EndsRunOnChange(RunEnd::SetupChanged);
  // Ends the run where the handler finds the change it makes: the file
  // read whole, the rate that the pulse fits, the run a polarity ends.
  constexpr Road kNewPulseOnAnswer = EndsRun(RunEnd::SetupChanged).OnAnswer();
  return {
      Item(names::kShockShapeHalfsine, ChooseShape, kNewPulse),
      Item(names::kShockShapeTPSaw, ChooseShape, kNewPulse),
      Item(names::kShockShapeIPSaw, ChooseShape, kNewPulse),
      Item(names::kShockShapeTriangle, ChooseShape, kNewPulse),
      Item(names::kShockShapeTrap, ChooseShape, kNewPulse),
      Item(names::kShockShapeQuarter, ChooseShape, kNewPulse),
      Item(names::kShockShapeCusp, ChooseShape, kNewPulse),
      Item(names::kShockShapeSineBurst, ChooseShape, kNewPulse),
      {names::kShockShapeCustom, ChooseCustomShape, kNewPulseOnAnswer},
      {names::kShockDurationFreq, EnterFrequency, kNewPulseOnChange},
      // The run ends and the new polarity is equalised at once; the
      // equalisation names the run it ended, and one waiting goes on.
      Item(names::kShockPolarityPos, ChoosePolarity, kNewPulseOnAnswer),
      Item(names::kShockPolarityNeg, ChoosePolarity, kNewPulseOnAnswer),
      Item(names::kShockRepSingle, ChooseRepetition, kNewPulseOnChange),
      Item(names::kShockRepRep, ChooseRepetition, kNewPulseOnChange),
      // A rate at which the pulse does not fit its record is refused.
      Item(names::kShockSample128, ChooseSampling, kNewPulseOnAnswer),
      Item(names::kShockSample256, ChooseSampling, kNewPulseOnAnswer),
      Item(names::kShockSample512, ChooseSampling, kNewPulseOnAnswer),
      Item(names::kShockSample1024, ChooseSampling, kNewPulseOnAnswer),
      // Another compensation is another drive.
      Item(names::kShockCompAuto, ChooseCompensation, kNewPulseOnChange),
      Item(names::kShockCompManual, ChooseCompensation, kNewPulseOnChange),

      {names::kTestControlAuto, [](ShockProgram& p) { ChooseControlMode(p, 0); }, kNewPulseOnChange},
      {names::kTestControlManual, [](ShockProgram& p) { ChooseControlMode(p, kManualControl); }, kNewPulseOnChange},
      Item(names::kTestComp1, ChooseLoad, kNewPulse),
      Item(names::kTestComp2, ChooseLoad, kNewPulse),
      Item(names::kTestComp3, ChooseLoad, kNewPulse),
      Item(names::kTestComp4, ChooseLoad, kNewPulse),
      Item(names::kTestComp5, ChooseLoad, kNewPulse),
      // Read once the run has ended.
      Item(names::kTestAutoPrint, KeepMark, kNeedsNothing),
      Item(names::kTestAutoSave, KeepMark, kNeedsNothing),
      // The card stops being written: the drive goes to 0 before it does.
      {names::kTestDemo, DemoRoutine, kNewPulse},

      {names::kSystemAddress, BaseAddressCommand, EndsRunOnChange(RunEnd::BaseAddress)},
      // The amplitude and the limits are converted: the same pulse, in other units.
      {names::kUnitsEnglish, [](ShockProgram& p) { ChooseUnits(p, kEnglishUnits); }, kNewPulseOnChange},
      {names::kUnitsMetric, [](ShockProgram& p) { ChooseUnits(p, kMetricUnits); }, kNewPulseOnChange},

      Item(names::kInputsCh1Current, SwitchCh1Current, kNewPulse),
      // Ch#2 is shown, not controlled: its current source leaves the pulses as they are.
      Item(names::kInputsCh2Current, SwitchCurrent, kNeedsNothing),
      // Read at each poll: the remote control takes over or lets go.
      Item(names::kInputsRemote, KeepMark, kNeedsNothing),
      Item(names::kInputsDllControl, KeepMark, kNeedsNothing),

      // Files written and texts copied.
      {names::kFileExport, ExportTestData, kNeedsNothing},
      {names::kToolsCopyData, CopyDataToClipboard, kNeedsNothing},
  };
}

}  // namespace qtx::shock
