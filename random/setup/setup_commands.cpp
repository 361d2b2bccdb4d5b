// The handlers of the random main window's setup menus, by control name.
#include <cmath>
#include <span>

#include "random/core/live_plot.h"
#include "random/core/random_core.h"
#include "random/core/signal_chain.h"
#include "random/core/window_names.h"
#include "random/setup/export_text.h"
#include "random/setup/random_setup.h"
#include "shared/core/numbers.h"
#include "shared/setup/base_address.h"
#include "shared/setup/calibration_file.h"
#include "shared/setup/main_window_commands.h"
#include "shared/setup/report_picture.h"
#include "shared/setup/units.h"

namespace qtx::random {

namespace {

// ---- File menu

void NewProfile(RandomProgram& p) {
  const float freqScale = std::pow(2.0f, p.setup[FrequencyRange] - 1.0f);
  ProfileTable& t = p.setup.Profile;
  t[1].Frequency = static_cast<float>(2.5 * freqScale);
  t[1].Level = 0.001f;
  t[2].Frequency = static_cast<float>(500 * freqScale);
  t[2].Level = 0.001f;
  for (int i = 3; i <= 32; ++i) {
    t[i].Frequency = 0;
    t[i].Level = 0;
  }
  RedrawPlot(p);
  RefreshProfileEditor(p);
  OpenProfileEditor(p);
}

bool HaveAverages(RandomProgram& p) {
  if (p.run.LoopCount > 0 || p.signals.ManualBlockHeld) return true;
  Dialogs(p).MessageBox(kNoAveragesMessage, MsgButtons::Ok, MsgIcon::Information);
  return false;
}

void ExportTestData(RandomProgram& p) {
  if (!HaveAverages(p)) return;
  const auto path = setup::AskExportPath(Dialogs(p), RandomCoreDescription().files);
  if (!path) return;
  p.run.TestTitle = TitleForFiles(p);
  setup::WriteListFile(Dialogs(p), *path, ExportLines(CollectExportData(p)));
}

void CopyDataToClipboard(RandomProgram& p) {
  if (!HaveAverages(p)) return;
  Dialogs(p).SetClipboardText(ClipboardText(CollectExportData(p)));
}

// ---- System menu

void BaseAddressCommand(RandomProgram& p) {
  setup::BaseAddressCommand(p, kBaseAddressTitle, p.setup[BaseAddress],
                            [&p](std::int32_t address) { SetUpCardAt(p, address); });
}

void ChooseUnits(RandomProgram& p, float units, const char* item) {
  ClickMarkOnly(RandomCoreDescription().marks(), item, p.window);
  const setup::LevelUnits& levels = RandomLevelUnits();
  if (!setup::ChangeUnits(p.setup.TestSetup, p.setup.Profile, RandomSetupDescription().units, units,
                          levels.levelFactor, levels.toEnglish)) {
    return;
  }
  RedrawPlot(p);
  RefreshProfileEditor(p);
}

// ---- Inputs menu

void SwitchCurrent(RandomProgram& p, const char* item) {
  ClickMenuMark(p, item);
  // A settling period already under way runs on unchanged.
  if (!p.window.timers[names::kTimerStartup].enabled) StartSettlingTimer(p);
  SetInputCurrentBits(p);
}

// ---- Test Setup menu

// The mark shows the choice at once; the run takes it through the road.
void ChooseControlMode(RandomProgram& p, const char* item) {
  HandBack(p, ControlModeChange{ClickMarkOnly(RandomCoreDescription().marks(), item, p.window)->code});
}

void ChooseControlChannel(RandomProgram& p, const char* item) { ClickMenuMark(p, item); }

void ToggleSpectralCheck(RandomProgram& p) {
  ClickMenuMark(p, names::kTestSpectral);
  if (!MarkedBySetting(p, names::kTestSpectral)) {
    p.window.SetCaption(names::kLblTestTitle, p.run.TestTitle);
  }
}

void DemoRoutine(RandomProgram& p) {
  ToggleDemoRoutine(RandomCoreDescription().demoCard(p));
  ApplyTestSetup(p);
}

// ---- Profile Setup menu

void ChooseRange(RandomProgram& p, const char* item) {
  const float code = ClickMarkOnly(RandomCoreDescription().marks(), item, p.window)->code;
  p.setup[XZoom] = code;
  RedrawPlot(p);
  if (p.setup[FrequencyRange] != code) {
    p.setup[FrequencyRange] = code;
    ApplyTestSetup(p);
  }
}

void ChooseWindow(RandomProgram& p, const char* item) {
  const float code = ClickMarkOnly(RandomCoreDescription().marks(), item, p.window)->code;
  if (p.setup[WindowType] == code) return;
  p.setup[WindowType] = code;
  BuildWindowTable(p);
}

constexpr auto KeepMark = KeepMarkAndSlot<RandomProgram>;

}  // namespace

void ProfileOpened(RandomProgram& p) {
  ApplyTestSetup(p);
  RedrawPlot(p);
  RefreshProfileEditor(p);
}

std::vector<ControlCommand<RandomProgram>> SetupHandlers() {
  // Beside each, what it does to a test under way.
  return {
      {names::kFileNew, NewProfile, EndsRun(RunEnd::SetupChanged)},
      {names::kFileExport, ExportTestData, kNeedsNothing},
      {names::kToolsCopyClipboard, CopyDataToClipboard, kNeedsNothing},

      // The card set up again once an address is entered.
      {names::kSystemAddress, BaseAddressCommand, EndsRunOnChange(RunEnd::BaseAddress)},
      // The readings stay in g whatever the units shown.
      {names::kUnitsEnglish, [](RandomProgram& p) { ChooseUnits(p, kEnglishUnits, names::kUnitsEnglish); },
       kNeedsNothing},
      {names::kUnitsMetric, [](RandomProgram& p) { ChooseUnits(p, kMetricUnits, names::kUnitsMetric); },
       kNeedsNothing},

      // An accelerometer switched must settle again.
      Item(names::kInputsCurrent[0], SwitchCurrent, EndsRun(RunEnd::InputsChanged)),
      Item(names::kInputsCurrent[1], SwitchCurrent, EndsRun(RunEnd::InputsChanged)),
      Item(names::kInputsCurrent[2], SwitchCurrent, EndsRun(RunEnd::InputsChanged)),
      Item(names::kInputsCurrent[3], SwitchCurrent, EndsRun(RunEnd::InputsChanged)),
      // Read at each poll: the remote control takes over or lets go.
      Item(names::kInputsRemote, KeepMark, kNeedsNothing),
      Item(names::kInputsDllControl, KeepMark, kNeedsNothing),

      Item(names::kTestControlManual, ChooseControlMode, kAdjusts<ControlModeChange>),
      Item(names::kTestControlAverage, ChooseControlMode, kAdjusts<ControlModeChange>),
      Item(names::kTestControlExtremal, ChooseControlMode, kAdjusts<ControlModeChange>),
      // Channel 1 cannot be taken out of control from the menu.
      {names::kTestControlChannel[0],
       [](RandomProgram& p) {
         p.window.Check(names::kTestControlChannel[0], true);
         p.setup[Ch1Control] = kControlChannel;
       },
       kNeedsNothing},
      // The level held is measured anew over the channels in control.
      Item(names::kTestControlChannel[1], ChooseControlChannel, kAdjusts<ControlChannelsChange>),
      Item(names::kTestControlChannel[2], ChooseControlChannel, kAdjusts<ControlChannelsChange>),
      Item(names::kTestControlChannel[3], ChooseControlChannel, kAdjusts<ControlChannelsChange>),
      // The checks and the rate are read by the running servo at its next
      // tick.
      {names::kTestSpectral, ToggleSpectralCheck, kNeedsNothing},
      Item(names::kTestRateSlow, KeepMark, kNeedsNothing),
      Item(names::kTestRateNormal, KeepMark, kNeedsNothing),
      Item(names::kTestRateFast, KeepMark, kNeedsNothing),
      Item(names::kTestAutoPrint, KeepMark, kNeedsNothing),
      Item(names::kTestAutoSave, KeepMark, kNeedsNothing),
      {names::kTestDemo, DemoRoutine, EndsRun(RunEnd::DemoRoutine)},

      // "1.25-250 Hz." is shown disabled and has no command. Another range
      // is another sampling of the whole test.
      Item(names::kProfileFreq500, ChooseRange, EndsRunOnChange(RunEnd::SetupChanged)),
      Item(names::kProfileFreq1000, ChooseRange, EndsRunOnChange(RunEnd::SetupChanged)),
      Item(names::kProfileFreq2000, ChooseRange, EndsRunOnChange(RunEnd::SetupChanged)),
      Item(names::kProfileFreq4000, ChooseRange, EndsRunOnChange(RunEnd::SetupChanged)),
      // Its Update ends a test under way; opening it changes nothing.
      {names::kProfileModify, OpenProfileEditor<RandomProgram>, kNeedsNothing},
      // The window of the next transform.
      Item(names::kProfileFilterRect, ChooseWindow, kNeedsNothing),
      Item(names::kProfileFilterHamm, ChooseWindow, kNeedsNothing),
      Item(names::kProfileFilterHann, ChooseWindow, kNeedsNothing),
      Item(names::kProfileFilterBlack, ChooseWindow, kNeedsNothing),
  };
}

}  // namespace qtx::random
