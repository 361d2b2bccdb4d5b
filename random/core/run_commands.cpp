#include <cmath>
#include <type_traits>
#include <variant>

#include "random/core/live_plot.h"
#include "random/core/random_core.h"
#include "random/core/signal_chain.h"
#include "shared/core/error_box.h"
#include "shared/core/edition_table.h"
#include "shared/core/key_commands.h"
#include "shared/core/numbers.h"
#include "shared/setup/main_window_commands.h"

namespace qtx::random {

namespace {

constexpr const char* kSettlingText = "Please wait for the accelerometer to settle";
constexpr const char* kSettlingTitle = "Accelerometer Settling";

double Now(const RandomProgram& p) { return p.io.clock ? p.io.clock->MonotonicSeconds() : 0.0; }

// The wall-clock start is shown only; the test clock counts on the
// monotonic one.
void MarkStartTimer(RandomProgram& p) {
  if (p.io.clock) p.run.StartTimer = static_cast<float>(p.io.clock->SecondsSinceMidnight());
}

void ShowOrigin(RandomProgram& p) {
  ShowOriginBox(p.io.dialogs);
}

// Compared as typed, before anything else: the zoom keys differ by case.
constexpr KeyCommand<RandomProgram> kCaseSensitiveKeys[] = {
    {'X', ZoomXAxisIn}, {'x', ZoomXAxisOut}, {'Y', ZoomYAxisIn}, {'y', ZoomYAxisOut}};

// Compared upper-cased. Pretest has no key.
constexpr KeyCommand<RandomProgram> kKeys[] = {
    {'A', AbortTest},      {'C', ClearAverages}, {'E', SetEqualizeMode},     {'F', SetFulltestMode},
    {'H', SetHoldMode},    {'J', RedrawPlot},    {'O', StopTest},            {'P', PauseTest},
    {'R', RestartTest},    {'S', StartTest},     {'T', CycleDisplayChannel}, {'W', ShowOrigin},
};

// The servo's targets of the two levels of a test.
float PretestTarget(const RandomProgram& p) {
  return static_cast<float>(std::pow(10.0, -0.05 * p.setup[PretestLevelDb])) * p.run.LevelFactor *
         p.live.ProfileRms;
}
float FulltestTarget(const RandomProgram& p) { return p.run.LevelFactor * p.live.ProfileRms; }

// Manual control aims at 0.1 g before a test. During one the drive goes on
// from where the servo had brought it, and back in automatic control the
// servo aims again at the level in force, not at the 0.1 g of the menu.
void ChangeControlMode(RandomProgram& p, float mode) {
  const bool wasManual = p.setup[ControlMode] == kManualControl;
  const bool manual = mode == kManualControl;
  p.setup[ControlMode] = mode;
  if (manual && !p.run.Running) {
    p.run.TargetRms = kManualTargetRms;
  } else if (manual && !wasManual) {
    const double present = p.run.DriveStarted ? p.card.DriveLevelCode : FirstPassDrive(p);
    p.run.ManualLevel = ManualLevelForDrive(p, present).value_or(p.run.ManualLevel);
  } else if (!manual && wasManual) {
    p.run.TargetRms = p.run.FullTest ? FulltestTarget(p) : PretestTarget(p);
  }
}

// One click of the level spin button: the level of the control mode changes
// by 1 + ManualStep, and the averages restart at the new level.
void StepLevel(RandomProgram& p, bool up) {
  // A step of zero or less would freeze the level or turn it over.
  if (!(p.setup[ManualStep] > 0)) p.setup[ManualStep] = 0.1f;
  const float factor = 1 + p.setup[ManualStep];
  if (p.setup[ControlMode] == kManualControl) {
    p.run.ManualLevel = SteppedManualLevel(p, up, factor);
  } else {
    p.run.LevelFactor = up ? p.run.LevelFactor * factor : p.run.LevelFactor / factor;
  }
  ClearAverages(p);
}

}  // namespace

void AdjustRun(RandomProgram& p, const RunAdjustment& change) {
  std::visit(
      [&p](const auto& c) {
        using Change = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<Change, ControlModeChange>) ChangeControlMode(p, c.mode);
        if constexpr (std::is_same_v<Change, LevelStep>) StepLevel(p, c.up);
      },
      change);
}

double TestSecondsSoFar(const RandomProgram& p) { return p.run.TestTime.Seconds(Now(p)); }

double SecondsSinceResume(const RandomProgram& p) { return p.run.TestTime.SegmentSeconds(Now(p)); }

void StartTest(RandomProgram& p) {
  if (p.window.timers[names::kTimerStartup].enabled && p.io.dialogs) {
    p.io.dialogs->MessageBox(kSettlingText, MsgButtons::Ok, MsgIcon::None, kSettlingTitle);
  }
  ClearAverages(p);
  p.signals.ManualBlockHeld = false;
  SetPretestMode(p);
  // The control loop goes on while the operator picks the name: the test
  // runs only once its clock is set, so no tick judges it on the last one.
  if (MarkedBySetting(p, names::kTestAutoSave)) AskAutoSaveReportName(p);
  p.run.Running = true;
  p.run.AbortCode = 0;
  p.run.ReportShown = false;
  p.run.TimingOn = true;
  MarkStartTimer(p);
  p.run.TestTime.Start(Now(p));
  p.run.ElapsedSeconds = 0;
  if (p.io.clock) p.run.StartDate = p.io.clock->Today();
  p.window.ShowActive(names::kRunStart, names::kRunStop, names::kCmdStart, names::kCmdStop);
  p.window.images[names::kImgSine] = true;
}

void StopTest(RandomProgram& p) {
  p.run.Running = false;
  p.run.TimingOn = false;
  p.run.TestTime.Stop();
  p.run.DriveStarted = false;
  p.window.ShowActive(names::kRunStop, names::kRunStart, names::kCmdStop, names::kCmdStart);
  p.window.images[names::kImgSine] = false;
  RemoteRunsEnded(p);
}

void AbortTest(RandomProgram& p) {
  SetPretestMode(p);
  StopTest(p);
  ClearAverages(p);
  p.card.DriveLevelCode = 0;
  WriteCardRegisters(p);
  p.run.DriveStarted = false;
  p.live.MeasuredAccel = 0;
  p.run.TestTime.Clear();
  p.run.LevelFactor = 1;
  p.run.ManualLevel = 1;
}

void PauseTest(RandomProgram& p) {
  // Only time that was being counted is banked: pausing a stopped or paused
  // test (a remote pause line held active repeats every tick) adds nothing.
  p.run.TestTime.Pause(Now(p));
  StopTest(p);
  p.run.DriveStarted = false;
}

void RestartTest(RandomProgram& p) {
  p.window.ShowActive(names::kRunStart, names::kRunStop, names::kCmdStart, names::kCmdStop);
  p.window.images[names::kImgSine] = true;
  p.run.Running = true;
  p.run.TimingOn = true;
  MarkStartTimer(p);
  // A restart of a test whose clock is running keeps the time run so far;
  // the drive ramps up from 0 again, so the under-test grace counts anew.
  p.run.TestTime.Restart(Now(p));
}

void SetPretestMode(RandomProgram& p) {
  p.window.ShowActive(names::kRunPretest, names::kRunFulltest, names::kCmdPreTest, names::kCmdFullTest);
  p.run.FullTest = false;
  p.run.TargetRms = PretestTarget(p);
}

void SetFulltestMode(RandomProgram& p) {
  p.window.ShowActive(names::kRunFulltest, names::kRunPretest, names::kCmdFullTest, names::kCmdPreTest);
  ComputeControlSpectrum(p);
  EqualizeDriveSpectrum(p);
  if (!(p.run.LoopCount >= 2 && p.run.FullTest)) {
    p.run.FullTest = true;
    p.run.TargetRms = FulltestTarget(p);
    ClearAverages(p);
    // The test time counts from the entry into full test.
    MarkStartTimer(p);
    p.run.TestTime.CountFrom(Now(p));
  }
  // A quarter of the pretest step: the servo finishes the rise.
  const double raised = std::pow(10.0, 0.0125 * p.setup[PretestLevelDb]) * p.card.DriveLevelCode;
  p.card.DriveLevelCode = RoundToInt16(static_cast<float>(raised));
}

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
  p.live.MeasuredAccel = 0;
  ClearAverages(p);
  p.signals.ManualBlockHeld = false;

  SyncMenusFromSetup(p);
  BuildReferenceSpectrum(p);
  SetInputCurrentBits(p);
  SetSampleClock(p);
  BuildWindowTable(p);
  ComputeProfileRms(p);

  SetPretestMode(p);
  StopTest(p);
  SetEqualizeMode(p);

  UpdateDriveFilter(p);
  ClearAverages(p);
}

void FinishTest(RandomProgram& p) {
  PauseTest(p);
  if (MarkedBySetting(p, names::kTestAutoPrint) && p.io.printReport) p.io.printReport();
  if (MarkedBySetting(p, names::kTestAutoSave) && p.io.picture && p.io.dialogs) {
    setup::SaveReportAutomatically(*p.io.dialogs, *p.io.picture, p.run.ReportFileName);
  }
  p.run.TestTime.Clear();
}

void AskAutoSaveReportName(RandomProgram& p) {
  p.run.ReportFileName.clear();
  if (!p.io.dialogs) return;
  const auto chosen = setup::AskAutoSaveReportName(*p.io.dialogs, RandomCoreDescription().files, "All Reports");
  if (chosen) p.run.ReportFileName = *chosen;
}

void HandleKeyCommand(RandomProgram& p, std::int16_t keyCode) {
  RunKeyCommand<RandomProgram>(p, keyCode, kCaseSensitiveKeys, kKeys);
}

}  // namespace qtx::random
