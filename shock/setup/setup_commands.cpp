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
// at once, not only at the next pulse.
void ChooseShape(ShockProgram& p, const char* item) {
  ClickSetting(p, item);
  ApplyTestSetup(p);
  if (const std::string why = PulseRefusal(p); !why.empty()) SetStatus(p, why);
}

// The shape and its mark change only once a whole waveshape file has been
// read: a cancelled or failed load leaves the pulse as it was.
void ChooseCustomShape(ShockProgram& p) {
  const auto path = setup::AskOpenPath(Dialogs(p), kCustomShapeTitle, kCustomShapeFilter, kCustomShapeMask);
  if (!path) return;
  const auto shape = ReadWaveshapeFile(Dialogs(p), *path);
  if (!shape) return;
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
  p.setup[PulseDuration] = DurationOfFrequency(*entered);
  BuildPulseAndDrive(p);
  ApplyTestSetup(p);
}

void ChoosePolarity(ShockProgram& p, const char* item) {
  ClickSetting(p, item);
  BuildPulseAndDrive(p);
  // The panel names the polarity the pulses now have: the equalisation may
  // be refused, abandoned or, in Manual control, skip the panel.
  UpdateStatusPanel(p);
  StartEqualizeEndingRun(p, RunEnd::SetupChanged);
}

// A sampling frequency at which the pulse would not fit its record is
// refused: the mark and the setting stay. A custom shape fills the record
// at any rate: the duration slot it does not use is not judged.
void ChooseSampling(ShockProgram& p, const char* item) {
  const bool custom = p.setup[PulseShape] == static_cast<float>(kCustomShape);
  for (const MarkRow& row : ShockCoreDescription().marks()) {
    if (!custom && std::string_view(row.menu) == item && SaidTooLong(p, p.setup[PulseDuration], row.code)) return;
  }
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
  if (p.setup[ControlMode] != mode) EndRunFor(p, RunEnd::SetupChanged);
  const bool manual = mode == kManualControl;
  p.setup[ControlMode] = mode;
  p.window.Check(names::kTestControlAuto, !manual);
  p.window.Check(names::kTestControlManual, manual);
  p.window.images[names::kSpnLevel] = manual;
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
  setup::BaseAddressCommand(Dialogs(p), kBaseAddressTitle, p.setup[Slot::BaseAddress],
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
  EndRunFor(p, RunEnd::SetupChanged);
  ForgetEqualization(p);
  SwitchCurrent(p, item);
}

constexpr auto KeepMark = KeepMarkAndSlot<ShockProgram>;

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
  return {
      Item(names::kShockShapeHalfsine, ChooseShape),
      Item(names::kShockShapeTPSaw, ChooseShape),
      Item(names::kShockShapeIPSaw, ChooseShape),
      Item(names::kShockShapeTriangle, ChooseShape),
      Item(names::kShockShapeTrap, ChooseShape),
      Item(names::kShockShapeQuarter, ChooseShape),
      Item(names::kShockShapeCusp, ChooseShape),
      Item(names::kShockShapeSineBurst, ChooseShape),
      {names::kShockShapeCustom, ChooseCustomShape},
      {names::kShockDurationFreq, EnterFrequency},
      Item(names::kShockPolarityPos, ChoosePolarity),
      Item(names::kShockPolarityNeg, ChoosePolarity),
      Item(names::kShockRepSingle, KeepMark),
      Item(names::kShockRepRep, KeepMark),
      Item(names::kShockSample128, ChooseSampling),
      Item(names::kShockSample256, ChooseSampling),
      Item(names::kShockSample512, ChooseSampling),
      Item(names::kShockSample1024, ChooseSampling),
      Item(names::kShockCompAuto, ChooseCompensation),
      Item(names::kShockCompManual, ChooseCompensation),

      {names::kTestControlAuto, [](ShockProgram& p) { ChooseControlMode(p, 0); }},
      {names::kTestControlManual, [](ShockProgram& p) { ChooseControlMode(p, kManualControl); }},
      Item(names::kTestComp1, ChooseLoad),
      Item(names::kTestComp2, ChooseLoad),
      Item(names::kTestComp3, ChooseLoad),
      Item(names::kTestComp4, ChooseLoad),
      Item(names::kTestComp5, ChooseLoad),
      Item(names::kTestAutoPrint, KeepMark),
      Item(names::kTestAutoSave, KeepMark),
      {names::kTestDemo, DemoRoutine},

      {names::kSystemAddress, BaseAddressCommand},
      {names::kUnitsEnglish, [](ShockProgram& p) { ChooseUnits(p, kEnglishUnits); }},
      {names::kUnitsMetric, [](ShockProgram& p) { ChooseUnits(p, kMetricUnits); }},

      Item(names::kInputsCh1Current, SwitchCh1Current),
      Item(names::kInputsCh2Current, SwitchCurrent),
      Item(names::kInputsRemote, KeepMark),
      Item(names::kInputsDllControl, KeepMark),

      {names::kFileExport, ExportTestData},
      {names::kToolsCopyData, CopyDataToClipboard},
  };
}

}  // namespace qtx::shock
