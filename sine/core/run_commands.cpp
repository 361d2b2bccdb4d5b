#include <algorithm>

#include "shared/core/clock.h"
#include "shared/core/error_box.h"
#include "shared/core/edition_table.h"
#include "shared/core/key_commands.h"
#include "shared/core/palette.h"
#include "shared/setup/main_window_commands.h"
#include "sine/core/sine_core.h"
#include "sine/core/window_names.h"

namespace qtx::sine {

namespace {

constexpr const char* kAutoSaveFilterName = "All QTXTestS";

void ClearResponseHistory(SineProgram& p) {
  for (int row = 1; row <= kHistoryRows; ++row) {
    auto& r = p.signals.ResponseHistory[static_cast<std::size_t>(row)];
    for (int col = kFrequencyColumn; col <= kJumpColumn; ++col) r[static_cast<std::size_t>(col)] = 0;
  }
  p.run.HistoryIndex = 1;
}

void ShowOrigin(SineProgram& p) {
  ShowOriginBox(p.io.dialogs);
}

// Compared as typed, before anything else: the zoom keys differ by case.
constexpr KeyCommand<SineProgram> kCaseSensitiveKeys[] = {{'X', ZoomXAxisIn, kNeedsNothing},
                                                         {'x', ZoomXAxisOut, kNeedsNothing},
                                                         {'Y', ZoomYAxisIn, kNeedsNothing},
                                                         {'y', ZoomYAxisOut, kNeedsNothing}};

// Compared upper-cased. Beside each, what it does to a test under way, as
// its button or menu item does; L and U put the sweep back at a limit, which
// starts the test over.
constexpr KeyCommand<SineProgram> kKeys[] = {
    {'A', AbortTest, EndsRun(RunEnd::Operator)},
    {'D', ToggleSweepDirection, kNeedsNothing},
    {'H', HoldSweep, kAdjusts<SweepHeld>},
    {'J', RedrawPlot, kNeedsNothing},
    {'L', GoToLowerLimit, EndsRun(RunEnd::Operator)},
    {'O', ServoOffAndHold, kAdjusts<Paused>},
    {'R', RunSweep, kNeedsNothing},
    {'S', StartServo, kNeedsNothing},
    {'T', CycleDisplayChannel, kNeedsNothing},
    {'U', GoToUpperLimit, EndsRun(RunEnd::Operator)},
    // The box only shows.
    {'W', ShowOrigin, kNeedsNothing},
};

}  // namespace

double Now(const SineProgram& p) { return p.io.clock ? p.io.clock->MonotonicSeconds() : 0.0; }

double SweepSecondsSoFar(const SineProgram& p) {
  const TestClock& clock = p.run.SweepClock;
  return clock.Counting() ? clock.Seconds(Now(p)) : clock.Banked();
}

void StartServo(SineProgram& p) {
  RunState& run = p.run;
  // The servo driving is Servo On in effect already: starting it again
  // would drop the drive to its start in the middle of the sweep and record
  // the climb back as the response.
  if (run.ServoOn()) return;
  // A remote frequency in force is where the first pass drives: a road taken
  // since the last pass (an Update, a profile opened, a limit from the menu)
  // may have put the drive frequency elsewhere, and the level is judged, and
  // the servo started, at the frequency driven.
  if (run.RemoteFreqOn) run.DriveFrequency = run.RemoteFreq;
  // First, after Servo Off, after an abort: a level beyond a system limit
  // at this frequency would trip it again, after a climb that drives there.
  if (RefuseServoStartWithoutLevel(p) || RefuseServoStartBeyondLimits(p)) return;
  // The report name is asked before anything is driven: the passes go on
  // behind the dialog, and the servo must not run, nor its limits trip,
  // while the operator types.
  if (MarkedBySetting(p, names::kTestAutoSave)) {
    // A start from the remote controls while the dialog is open is the
    // start already under way.
    if (run.AskingReportName) return;
    run.AskingReportName = true;
    run.ServoStartWithdrawn = false;
    AskAutoSaveReportName(p);
    run.AskingReportName = false;
    // An abort that came meanwhile (the remote controls, the end of the
    // sweep) stands: the servo stays off, as the window shows.
    if (run.ServoStartWithdrawn) return;
  }
  const bool begins = !TestUnderWay(p);
  run.AbortCode = 0;
  BeginRun(p, RunBegin::ServoOn);
  if (begins) {
    RedrawPlot(p);
    const float lower = p.setup[LowerFreqLimit];
    if (run.DriveFrequency == lower || run.DriveFrequency == p.setup[UpperFreqLimit]) {
      run.LastRecordedFreq = lower;
      ClearResponseHistory(p);
    }
  }
  run.ReportShown = false;
  run.FinishedHistoryRows = 0;
  ShowElapsedTime(p, run.AccumulatedSeconds);
}

void RunSweep(SineProgram& p) {
  RunState& run = p.run;
  const bool wasRunning = run.SweepRunning();
  run.SweepClock.Restart(Now(p));
  if (p.io.clock) run.StartTimer = static_cast<float>(p.io.clock->SecondsSinceMidnight());
  // A Run while running keeps the Mil-167 step and the sweep's pace under way.
  if (!wasRunning) {
    run.Mil167StepAt = Now(p);
    run.SweepSteppedAt = Now(p);
    run.SweepSecondsOwed = 0;
  }
  if (p.io.clock) run.StartDate = p.io.clock->Today();
  BeginRun(p, RunBegin::SweepRun);
  run.ElapsedSeconds = static_cast<float>(SweepSecondsSoFar(p));
}

void HoldSweep(SineProgram& p) { HandBack(p, SweepHeld{}); }

void ServoOffAndHold(SineProgram& p) { HandBack(p, Paused{.sweepHeld = true}); }

void AbortTest(SineProgram& p) { EndRun(p, RunEnd::Operator); }

void AskAutoSaveReportName(SineProgram& p) {
  // Cancel leaves no name: the end of the test then says the plot was not
  // saved, rather than writing over the report of an earlier test.
  p.run.ReportFileName.clear();
  if (!p.io.dialogs) return;
  const auto chosen = setup::AskAutoSaveReportName(*p.io.dialogs, SineCoreDescription().files, kAutoSaveFilterName);
  if (chosen) p.run.ReportFileName = *chosen;
}

void CycleDisplayChannel(SineProgram& p) {
  p.run.DisplayChannel += 1;
  if (p.run.DisplayChannel > kChannels) p.run.DisplayChannel = 1;
}

KeyTables<SineProgram> KeyCommands() { return {kCaseSensitiveKeys, kKeys}; }

void HandleKeyCommand(SineProgram& p, std::int16_t keyCode) {
  RunKeyCommand<SineProgram>(p, keyCode, kCaseSensitiveKeys, kKeys);
}

}  // namespace qtx::sine
