/*
 * Carries out the run commands that keys, buttons and items give: start, stop, abort, pause,
 * restart, pretest or full level, equalize or hold, and applying a setup. Starts and ends go
 * through BeginRun and EndRun, and level changes through AdjustRun or HandBack, so every road
 * shares one run state. Now reads the monotonic clock, or 0 without one. ApplyTestSetup rebuilds
 * the signal chain in order and leaves the run at pretest and equalizing, with empty averages.
 */
#include <cmath>

#include "random/core/live_plot.h"
#include "random/core/random_core.h"
#include "random/core/test_run.h"
#include "random/core/signal_chain.h"
#include "shared/core/error_box.h"
#include "shared/core/edition_table.h"
#include "shared/core/key_commands.h"
#include "shared/core/numbers.h"
#include "shared/setup/main_window_commands.h"

namespace qtx::random {

namespace {

// Shown on a start while the startup timer, set for 7000 ms by StartSettlingTimer, is still
// enabled.
constexpr const char* kSettlingText = "Please wait for the accelerometer to settle";
constexpr const char* kSettlingTitle = "Accelerometer Settling";

double Now(const RandomProgram& p) { return p.io.clock ? p.io.clock->MonotonicSeconds() : 0.0; }

void ShowOrigin(RandomProgram& p) {
  ShowOriginBox(p.io.dialogs);
}

// Compared as typed, before anything else: the zoom keys differ by case.
constexpr KeyCommand<RandomProgram> kCaseSensitiveKeys[] = {{'X', ZoomXAxisIn, kNeedsNothing},
                                                           {'x', ZoomXAxisOut, kNeedsNothing},
                                                           {'Y', ZoomYAxisIn, kNeedsNothing},
                                                           {'y', ZoomYAxisOut, kNeedsNothing}};

// Compared upper-cased. Pretest has no key. Each does what its button or
// item does to a test under way.
constexpr KeyCommand<RandomProgram> kKeys[] = {
    {'A', AbortTest, EndsRun(RunEnd::Abort)},
    {'C', ClearAverages, kNeedsNothing},
    {'E', SetEqualizeMode, kNeedsNothing},
    {'F', ChooseFulltest, kAdjusts<LevelChange>},
    {'H', SetHoldMode, kNeedsNothing},
    {'J', RedrawPlot, kNeedsNothing},
    {'O', StopTest, EndsRun(RunEnd::Stop)},
    {'P', PauseTest, EndsRun(RunEnd::Pause)},
    {'R', RestartTest, kNeedsNothing},
    {'S', StartTest, kAdjusts<LevelChange>},
    {'T', CycleDisplayChannel, kNeedsNothing},
    {'W', ShowOrigin, kNeedsNothing},
};

}  // namespace

KeyTables<RandomProgram> KeyCommands() { return {kCaseSensitiveKeys, kKeys}; }

double TestSecondsSoFar(const RandomProgram& p) { return p.run.TestTime.Seconds(Now(p)); }

double SecondsSinceResume(const RandomProgram& p) { return p.run.TestTime.SegmentSeconds(Now(p)); }

// Clears the averages and chooses pretest before BeginRun, so the first tick starts from empty
// sums at the pretest level.
void StartTest(RandomProgram& p) {
  if (RefuseStartBeyondLimits(p)) return;
  if (p.window.timers[names::kTimerStartup].enabled && p.io.dialogs) {
    p.io.dialogs->MessageBox(kSettlingText, MsgButtons::Ok, MsgIcon::None, kSettlingTitle);
  }
  ClearAverages(p);
  p.signals.ManualBlockHeld = false;
  ChoosePretest(p);
  // The control loop goes on while the operator picks the name: the test
  // runs only once its clock is set, so no tick judges it on the last one.
  if (MarkedBySetting(p, names::kTestAutoSave)) AskAutoSaveReportName(p);
  // Cleared so the status panel stops showing ABORTED and the last abort's text.
  p.run.AbortCode = 0;
  p.run.ReportShown = false;
  BeginRun(p, RunStart::Fresh);
  p.run.ElapsedSeconds = 0;
  if (p.io.clock) p.run.StartDate = p.io.clock->Today();
}

void StopTest(RandomProgram& p) { EndRun(p, RunEnd::Stop); }

void AbortTest(RandomProgram& p) {
  // Pretest is set before the run ends, so a later Restart resumes at pretest.
  SetPretestMode(p);
  EndRun(p, RunEnd::Abort);
  ClearAverages(p);
  p.live.MeasuredAccel = 0;
  p.run.TestTime.Clear();
  // Both levels go back to 1, as at power-on.
  p.run.LevelFactor = kPowerOnLevel;
  p.run.ManualLevel = kPowerOnLevel;
}

void PauseTest(RandomProgram& p) { EndRun(p, RunEnd::Pause); }

void RestartTest(RandomProgram& p) {
  // A test under way restarts without the limit check; only a stopped one is checked first.
  if (!TestUnderWay(p)) {
    if (RefuseStartBeyondLimits(p)) return;
    // A test taken up again after an abort drives the shaker as any other:
    // every limit watches it, and the panel no longer says it aborted.
    p.run.AbortCode = 0;
  }
  BeginRun(p, RunStart::Resumed);
}

void SetPretestMode(RandomProgram& p) { AdjustRun(p, LevelChange{TestLevel::Pretest}); }

void SetFulltestMode(RandomProgram& p) { AdjustRun(p, LevelChange{TestLevel::FullLevel}); }

void ChoosePretest(RandomProgram& p) { HandBack(p, LevelChange{TestLevel::Pretest}); }

void ChooseFulltest(RandomProgram& p) { HandBack(p, LevelChange{TestLevel::FullLevel}); }

void SetEqualizeMode(RandomProgram& p) {
  p.window.ShowActive(names::kRunEqual, names::kRunHold, names::kCmdEqual, names::kCmdHold);
  p.run.EqualizeOn = true;
}

void SetHoldMode(RandomProgram& p) {
  p.window.ShowActive(names::kRunHold, names::kRunEqual, names::kCmdHold, names::kCmdEqual);
  p.run.EqualizeOn = false;
}

void ClearAverages(RandomProgram& p) {
  ClearSignalAverages(p);
  p.run.LoopCount = 0;
}

void ApplyTestSetup(RandomProgram& p) {
  for (int c = 1; c <= 4; ++c) ChannelLoopCount(p, c) = 0;
  // The drive per level the servo held under the old setup is dropped.
  p.run.HeldDrivePerLevel = 0;
  p.live.MeasuredAccel = 0;
  ClearAverages(p);
  p.signals.ManualBlockHeld = false;

  SyncMenusFromSetup(p);
  // BuildReferenceSpectrum sets FreqScale and the drive spectrum, which ComputeProfileRms and
  // UpdateDriveFilter read, so it must come first.
  BuildReferenceSpectrum(p);
  SetInputCurrentBits(p);
  SetSampleClock(p);
  BuildWindowTable(p);
  ComputeProfileRms(p);

  SetPretestMode(p);
  SetEqualizeMode(p);

  UpdateDriveFilter(p);
  // Cleared again last, after the mode changes and the filter rebuild, so averaging under the new
  // setup starts from zero.
  ClearAverages(p);
}

void FinishTest(RandomProgram& p) {
  EndRun(p, RunEnd::Finished);
  // Printing and saving each happen only when their services are present; the save uses the name
  // asked at Start.
  if (MarkedBySetting(p, names::kTestAutoPrint) && p.io.printReport) p.io.printReport();
  if (MarkedBySetting(p, names::kTestAutoSave) && p.io.picture && p.io.dialogs) {
    setup::SaveReportAutomatically(*p.io.dialogs, *p.io.picture, p.run.ReportFileName);
  }
  p.run.TestTime.Clear();
}

void AskAutoSaveReportName(RandomProgram& p) {
  // Cleared first, so a cancelled or absent dialog leaves no name from an earlier test.
  p.run.ReportFileName.clear();
  if (!p.io.dialogs) return;
  const auto chosen = setup::AskAutoSaveReportName(*p.io.dialogs, RandomCoreDescription().files, "All Reports");
  if (chosen) p.run.ReportFileName = *chosen;
}

void HandleKeyCommand(RandomProgram& p, std::int16_t keyCode) {
  RunKeyCommand<RandomProgram>(p, keyCode, kCaseSensitiveKeys, kKeys);
}

}  // namespace qtx::random
