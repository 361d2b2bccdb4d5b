#include <cmath>

#include "shock/core/run_display.h"
#include "shock/core/shock_core.h"
#include "shock/core/window_names.h"
#include "shared/core/edition_table.h"
#include "shared/core/key_commands.h"
#include "shared/core/numbers.h"
#include "shared/core/status_panel.h"
#include "shared/setup/main_window_commands.h"

namespace qtx::shock {

namespace {

constexpr int kFirstPulseMs = 200;

constexpr const char* kFullTestText = " FULL TEST LEVEL SHOCK PULSE ";
constexpr const char* kPretestText = " PRE-TEST LEVEL SHOCK PULSE ";
constexpr const char* kStartButton = "START";
constexpr const char* kPretestButton = "PRE-TEST";
// No pulse follows an abort; a limit's abort names the limit after it.
constexpr const char* kAbortedText = " ABORTED";
// A run that fired its last pulse says so, or the idle window would go on
// claiming a pulse.
constexpr const char* kFullTestEndedText = " FULL TEST LEVEL SHOCK RUN ENDED";
constexpr const char* kPretestEndedText = " PRE-TEST LEVEL SHOCK RUN ENDED";


struct RunItem {
  ShockRun run;
  const char* menu;
  const char* button;
};
constexpr RunItem kRunItems[] = {{ShockRun::Equalize, names::kRunEqual, names::kCmdEqual},
                                 {ShockRun::Pretest, names::kRunPretest, names::kCmdPreTest},
                                 {ShockRun::FullLevel, names::kRunStart, names::kCmdStart}};

// The views that a pulse's Ch#1 response replaces; Abort Limits and the
// trace items stay as they are.
constexpr const char* kOtherViewsOfCh1[] = {names::kViewTest, names::kViewDrive, names::kViewCh2, names::kViewSrs};

void ShowCh1Response(ShockProgram& p) {
  ShowView(p, names::kViewCh1, true);
  for (const char* view : kOtherViewsOfCh1) ShowView(p, view, false);
}

void ShowTestProfile(ShockProgram& p) {
  ShowView(p, names::kViewTest, true);
  for (const char* view : names::kViewsBesideProfile) ShowView(p, view, false);
}

bool SinglePulse(const ShockProgram& p) { return p.setup[RepetitionMode] == kSinglePulse; }

bool RunEnds(const ShockProgram& p) { return SinglePulse(p) || p.run.PulseCount >= p.setup[NumberOfPulses]; }

bool NeedsEqualizing(const ShockProgram& p) { return p.setup[ControlMode] == kAutomaticControl && IsOff(p.run.Equalized); }

void ArmPulseTimer(ShockProgram& p) {
  TimerState& timer = p.window.timers[names::kTmrPulse];
  timer.intervalMs = kFirstPulseMs;
  timer.enabled = true;
}

void ShowOrigin(ShockProgram& p) {
  ShowOriginBox(p.io.dialogs);
}

void AutoSaveReport(ShockProgram& p) {
  if (p.io.dialogs && p.io.picture) setup::SaveReportAutomatically(*p.io.dialogs, *p.io.picture, p.run.ReportFileName);
}

void ZoomCommand(ShockProgram& p, const char* item) { HandleCommand(p, item); }
// The zoom keys are the View menu's zoom items, compared as typed.
void ZoomXIn(ShockProgram& p) { ZoomCommand(p, names::kViewXaxisIn); }
void ZoomXOut(ShockProgram& p) { ZoomCommand(p, names::kViewXaxisOut); }
void ZoomYIn(ShockProgram& p) { ZoomCommand(p, names::kViewYaxisIn); }
void ZoomYOut(ShockProgram& p) { ZoomCommand(p, names::kViewYaxisOut); }

using Key = KeyCommand<ShockProgram>;
constexpr Key kCaseSensitiveKeys[] = {{'X', ZoomXIn}, {'x', ZoomXOut}, {'Y', ZoomYIn}, {'y', ZoomYOut}};
constexpr bool kFiresPulses = true;
constexpr Key kKeys[] = {{'A', AbortTest},
                         {'E', EqualizeSystem, kFiresPulses},
                         {'J', RedrawPlot},
                         {'P', RunPretestPulse, kFiresPulses},
                         {'S', StartTest},
                         {'W', ShowOrigin}};

}  // namespace

void SetActiveRun(ShockProgram& p, ShockRun run) {
  p.run.ActiveRun = run;
  WindowModel& w = p.window;
  for (const RunItem& item : kRunItems) {
    const bool active = item.run == run;
    w.Check(item.menu, active);
    w.buttons[item.button].foreColor = active ? kActiveButtonText : kInactiveButtonText;
  }
  w.images[names::kImgSine] = run != ShockRun::None;
}

void SetStatus(ShockProgram& p, const std::string& text) {
  p.window.SetCaption(names::kLblStatus, text);
}

bool RefusePulse(ShockProgram& p) {
  const std::string reason = PulseRefusal(p);
  if (reason.empty()) return false;
  SetActiveRun(p, ShockRun::None);
  p.window.timers[names::kTmrEqualize].enabled = false;
  p.window.timers[names::kTmrPulse].enabled = false;
  EveryRunEnded(p);
  SetStatus(p, reason);
  return true;
}

int RepetitionIntervalMs(float seconds) { return std::max(RoundToInt32(static_cast<double>(seconds) * 1000.0), 1); }

void StartTest(ShockProgram& p) {
  SetActiveRun(p, ShockRun::FullLevel);
  SetStatus(p, kFullTestText);
  ArmPulseTimer(p);
  if (!SinglePulse(p)) p.run.PulseCount = 0;
}

void StartPretest(ShockProgram& p) {
  SetActiveRun(p, ShockRun::Pretest);
  SetStatus(p, kPretestText);
  ArmPulseTimer(p);
  if (!SinglePulse(p)) p.run.PulseCount = 0;
}

void RunPretestPulse(ShockProgram& p) {
  if (RefusePulse(p)) return;
  if (NeedsEqualizing(p)) {
    EqualizeBeforeRun(p, kPretestButton);
    return;
  }
  p.run.PulseLevelFactor = static_cast<float>(1.0 / std::exp(static_cast<float>(kNepersPerDb) * p.setup[PretestLevelDb]));
  FireShockAndSample(p);
  ShowCh1Response(p);
  RedrawPlot(p);
  UpdateDriveGain(p);
  if (RunEnds(p)) {
    SetStatus(p, kPretestEndedText);
    FinishTest(p);
  }
}

void RunFullLevelPulse(ShockProgram& p) {
  p.run.ReportShown = kFlagOff;
  if (RefusePulse(p)) return;
  if (NeedsEqualizing(p)) {
    EqualizeBeforeRun(p, kStartButton);
    return;
  }
  p.run.PulseLevelFactor = 1;
  FireShockAndSample(p);
  ShowCh1Response(p);
  RedrawPlot(p);
  CheckAbortLimits(p);
  // An abort has ended the run already, and said so.
  const bool aborted = p.run.ActiveRun != ShockRun::FullLevel;
  // The gain follows the pulse also when it aborted: it still measured the system.
  UpdateDriveGain(p);
  if (RunEnds(p)) {
    if (!aborted) SetStatus(p, kFullTestEndedText);
    FinishTest(p);
  }
}

void AbortTest(ShockProgram& p) {
  SetActiveRun(p, ShockRun::None);
  SetStatus(p, kAbortedText);
  // A pending equalisation goes too: no pulse may follow an abort.
  p.window.timers[names::kTmrEqualize].enabled = false;
  p.run.PulseCount = 0;
  EveryRunEnded(p);
  // The card holds no drive until the next pulse computes its own level;
  // the level of the pulse that ran stays shown, exported and printed.
  WriteCardRegisters(p, 0);
  RedrawPlot(p);
}

void FinishTest(ShockProgram& p) {
  SetActiveRun(p, ShockRun::None);
  p.window.timers[names::kTmrPulse].enabled = false;
  PulseRunEnded(p);
  if (SettingTicks(p, names::kTestAutoPrint) && p.io.printReport) p.io.printReport();
  if (SettingTicks(p, names::kTestAutoSave)) AutoSaveReport(p);
}

void ApplyTestSetup(ShockProgram& p) {
  p.run.Equalized = kFlagOff;
  SyncMenusFromSetup(p);
  BuildPulseAndDrive(p);
  SetInputCurrentBits(p);
  SetSampleClock(p);
  ComputeDriveLevels(p);
  WriteCardRegisters(p);
  ShowTestProfile(p);
  RedrawPlot(p);
}

void HandleKeyCommand(ShockProgram& p, std::int16_t keyCode) {
  RunKeyCommand<ShockProgram>(p, keyCode, kCaseSensitiveKeys, kKeys);
}

bool KeyFiresPulses(std::int16_t keyCode) {
  const Key* key = FindKeyCommand<ShockProgram>(keyCode, kCaseSensitiveKeys, kKeys);
  return key && key->firesPulses;
}

void OnEqualizeTimer(ShockProgram& p) { EqualizeSystem(p); }

void OnPulseTimer(ShockProgram& p) {
  p.window.timers[names::kTmrPulse].intervalMs = RepetitionIntervalMs(p.setup[RepetitionInterval]);
  if (p.run.ActiveRun == ShockRun::Pretest) RunPretestPulse(p);
  if (p.run.ActiveRun == ShockRun::FullLevel) RunFullLevelPulse(p);
}

void OnPollTimer(ShockProgram& p) {
  if (p.setup[RemoteControls] == kShockRemoteLinesOn) PollRemoteInputs(p);
  if (p.setup[SoftwareRemote] == kRemoteFileOn) PollRemoteControlFile(p);
  LabelState& cursor = p.window.labels[names::kLblCursor];
  if (cursor.visible && p.io.clock && p.io.clock->MonotonicSeconds() - p.run.CursorShownAt > kCursorShownSeconds) {
    cursor.visible = false;
    RedrawPlot(p);
  }
}

}  // namespace qtx::shock
