#include <cmath>

#include "shock/core/shock_core.h"
#include "shock/core/test_run.h"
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

// The views that a pulse's Ch#1 response replaces; Abort Limits and the
// trace items stay as they are.
constexpr const char* kOtherViewsOfCh1[] = {names::kViewTest, names::kViewDrive, names::kViewCh2, names::kViewSrs};

void ShowCh1Response(ShockProgram& p) {
  ShowView(p, names::kViewCh1, true);
  for (const char* view : kOtherViewsOfCh1) ShowView(p, view, false);
}

void ShowTestProfile(ShockProgram& p) { ShowView(p, names::kViewTest, true); }

bool SinglePulse(const ShockProgram& p) { return p.setup[RepetitionMode] == kSinglePulse; }

bool RunEnds(const ShockProgram& p) { return SinglePulse(p) || p.run.PulseCount >= p.setup[NumberOfPulses]; }

bool NeedsEqualizing(const ShockProgram& p) { return p.setup[ControlMode] == kAutomaticControl && !p.run.Equalized; }

bool PulseRun(const ShockProgram& p) {
  const ShockRun run = p.run.Run.phase.run;
  return run == ShockRun::Pretest || run == ShockRun::FullLevel;
}

void ShowOrigin(ShockProgram& p) {
  ShowOriginBox(p.io.dialogs);
}

void AutoSaveReport(ShockProgram& p) {
  if (p.io.dialogs && p.io.picture) setup::SaveReportAutomatically(*p.io.dialogs, *p.io.picture, p.run.ReportFileName);
}

// Key E skips the settling delay only: the equalisation is the button's,
// in effect while it works and ended as the button's ends.
void EqualizeAtOnce(ShockProgram& p) {
  StartEqualize(p);
  if (p.run.Run.phase.run == ShockRun::Equalizing) EqualizeSystem(p);
}

void ZoomCommand(ShockProgram& p, const char* item) { HandleCommand(p, item); }
// The zoom keys are the View menu's zoom items, compared as typed.
void ZoomXIn(ShockProgram& p) { ZoomCommand(p, names::kViewXaxisIn); }
void ZoomXOut(ShockProgram& p) { ZoomCommand(p, names::kViewXaxisOut); }
void ZoomYIn(ShockProgram& p) { ZoomCommand(p, names::kViewYaxisIn); }
void ZoomYOut(ShockProgram& p) { ZoomCommand(p, names::kViewYaxisOut); }

// Key P fires one pretest pulse: on its own while idle, or among the
// pulses of a run, which goes on at its own level. Its road fires it.
void PretestPulseKey(ShockProgram&) {}

using Key = KeyCommand<ShockProgram>;
constexpr Key kCaseSensitiveKeys[] = {{'X', ZoomXIn, kNeedsNothing},
                                      {'x', ZoomXOut, kNeedsNothing},
                                      {'Y', ZoomYIn, kNeedsNothing},
                                      {'y', ZoomYOut, kNeedsNothing}};
constexpr bool kFiresPulses = true;
// Each does what its button or item does to a run under way.
constexpr Key kKeys[] = {{'A', AbortTest, EndsRun(RunEnd::Abort)},
                         {'E', EqualizeAtOnce, kEqualizeEndsRun.ThenRunsWithin(RunEnd::EqualizationDone), kFiresPulses},
                         {'J', RedrawPlot, kNeedsNothing},
                         {'P', PretestPulseKey, kAdjusts<PretestPulse>, kFiresPulses},
                         {'S', StartTest, kAdjusts<RunChosen>},
                         {'W', ShowOrigin, kNeedsNothing}};

}  // namespace

int RepetitionIntervalMs(float seconds) { return std::max(RoundToInt32(static_cast<double>(seconds) * 1000.0), 1); }

// A press that can fire nothing is answered at once, not after the first
// pulse's wait.
void StartTest(ShockProgram& p) {
  if (RefusePulse(p, ShockRun::FullLevel)) return;
  if (PulseRun(p)) HandBack(p, RunChosen{ShockRun::FullLevel});
  BeginRun(p, {{ShockRun::FullLevel}, kFirstPulseMs});
  SetStatus(p, kFullTestText);
  if (!SinglePulse(p)) p.run.PulseCount = 0;
}

void StartPretest(ShockProgram& p) {
  if (RefusePulse(p, ShockRun::Pretest)) return;
  if (PulseRun(p)) HandBack(p, RunChosen{ShockRun::Pretest});
  BeginRun(p, {{ShockRun::Pretest}, kFirstPulseMs});
  SetStatus(p, kPretestText);
  if (!SinglePulse(p)) p.run.PulseCount = 0;
}

void RunPretestPulse(ShockProgram& p) {
  if (RefusePulse(p, ShockRun::Pretest)) return;
  if (NeedsEqualizing(p)) {
    EqualizeBeforeRun(p, ShockRun::Pretest);
    return;
  }
  p.run.PulseLevelFactor = PulseLevelFactorOf(p, ShockRun::Pretest);
  FireShockAndSample(p);
  // Key P fires its pulse whatever runs, also when nothing does: out of a
  // pulse run the card holds no drive once the pulse is over.
  if (!PulseRun(p)) WriteCardRegisters(p);
  ShowCh1Response(p);
  RedrawPlot(p);
  if (AbortIfNothingAnswers(p)) return;
  UpdateDriveGain(p);
  if (RunEnds(p)) {
    if (!PulseRun(p)) SetStatus(p, EndedRunStatus(p, {ShockRun::Pretest}, RunEnd::LastPulse));
    FinishTest(p);
  }
  SayIfDriveLimited(p);
}

void RunFullLevelPulse(ShockProgram& p) {
  p.run.ReportShown = false;
  if (RefusePulse(p, ShockRun::FullLevel)) return;
  if (NeedsEqualizing(p)) {
    EqualizeBeforeRun(p, ShockRun::FullLevel);
    return;
  }
  p.run.PulseLevelFactor = 1;
  FireShockAndSample(p);
  ShowCh1Response(p);
  RedrawPlot(p);
  CheckAbortLimits(p);
  // The gain follows the pulse also when it aborted: it still measured the
  // system. An abort has ended the run already, and said so.
  UpdateDriveGain(p);
  if (RunEnds(p)) FinishTest(p);
  SayIfDriveLimited(p);
}

void AbortTest(ShockProgram& p) {
  // A pending equalisation goes too: no pulse may follow an abort.
  EndRun(p, RunEnd::Abort);
  p.run.PulseCount = 0;
  RedrawPlot(p);
}

void FinishTest(ShockProgram& p) {
  if (PulseRun(p)) EndRun(p, RunEnd::LastPulse);
  if (MarkedBySetting(p, names::kTestAutoPrint) && p.io.printReport) p.io.printReport();
  if (MarkedBySetting(p, names::kTestAutoSave)) AutoSaveReport(p);
}

// The road that changed the setup has ended the run: nothing of it holds for
// the new setup, its pulse, level and gain.
void ApplyTestSetup(ShockProgram& p) {
  ForgetEqualization(p);
  SyncMenusFromSetup(p);
  BuildPulseAndDrive(p);
  SetInputCurrentBits(p);
  SetSampleClock(p);
  // The card takes the new input gains with its drive at rest; the panel
  // keeps the level (and range) the last pulse loaded, and the next pulse
  // computes and loads its own.
  const std::int16_t loaded = p.card.DriveLevelCode;
  const std::int16_t range = p.card.DriveRange;
  ComputeDriveLevels(p);
  p.card.DriveLevelCode = loaded;
  p.card.DriveRange = range;
  WriteCardRegisters(p, 0);
  ShowTestProfile(p);
  RedrawPlot(p);
}

void RebuildPulseAndDrive(ShockProgram& p) {
  const auto reference = p.signals.ReferencePulse;
  const auto drive = p.signals.DriveWaveform;
  BuildPulseAndDrive(p);
  if (p.signals.ReferencePulse == reference && p.signals.DriveWaveform == drive) return;
  // The gain was found on the drive it replaces: the same level on the new
  // drive lands a quarter to a half below its target (the road has ended a
  // run levelled on it).
  ForgetEqualization(p);
  // The Test Profile and its reference readouts (Dref, Vref) are of the
  // pulse now built, and so is what the status line says of it.
  ShowTestProfile(p);
  RedrawPlot(p);
}

void ApplyOpenedProfile(ShockProgram& p) {
  ApplyTestSetup(p);
}

KeyTables<ShockProgram> KeyCommands() { return {kCaseSensitiveKeys, kKeys}; }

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
  // # Pulses may have been lowered below the count fired since the last
  // tick: the run has fired all it was asked for.
  if (PulseRun(p) && !SinglePulse(p) && RunEnds(p)) {
    FinishTest(p);
    return;
  }
  if (p.run.Run.phase.run == ShockRun::Pretest) RunPretestPulse(p);
  if (p.run.Run.phase.run == ShockRun::FullLevel) RunFullLevelPulse(p);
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
