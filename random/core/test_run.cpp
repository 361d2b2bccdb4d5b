// The run in effect: its begin, its end and its adjustments, and how the
// window shows it (test_run.h).
#include "random/core/test_run.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

#include "random/core/random_core.h"
#include "random/core/signal_chain.h"
#include "shared/core/numbers.h"

namespace qtx::random {

namespace {

double RunClockNow(const RandomProgram& p) { return p.io.clock ? p.io.clock->MonotonicSeconds() : 0.0; }

// The wall-clock start is shown only; the test clock counts on the
// monotonic one.
void MarkStartTimer(RandomProgram& p) {
  if (p.io.clock) p.run.StartTimer = static_cast<float>(p.io.clock->SecondsSinceMidnight());
}

// The servo's targets of the two levels of a test.
float PretestTarget(const RandomProgram& p) {
  return static_cast<float>(std::pow(10.0, -0.05 * p.setup[PretestLevelDb])) * p.run.LevelFactor *
         p.live.ProfileRms;
}
float FulltestTarget(const RandomProgram& p) { return p.run.LevelFactor * p.live.ProfileRms; }

// Manual control aims at 0.1 g before a test and starts the next one at the
// power-on manual level: a level left from a Manual session long over must
// not be the first drive of a new test. During a test the drive goes on
// from where the servo had brought it, and back in automatic control the
// servo aims again at the level in force, not at the 0.1 g of the menu.
void ChangeControlMode(RandomProgram& p, float mode) {
  p.run.LevelRefused = false;
  const bool wasManual = p.setup[ControlMode] == kManualControl;
  const bool manual = mode == kManualControl;
  p.setup[ControlMode] = mode;
  if (manual && !TestUnderWay(p)) {
    p.run.TargetRms = kManualTargetRms;
    p.run.ManualLevel = kPowerOnLevel;
  } else if (manual && !wasManual) {
    const double present = p.run.Run.phase.drive == RunDrive::Starting ? FirstPassDrive(p) : p.card.DriveLevelCode;
    p.run.ManualLevel = ManualLevelForDrive(p, present).value_or(p.run.ManualLevel);
  } else if (!manual && wasManual) {
    p.run.TargetRms = AtFullLevel(p) ? FulltestTarget(p) : PretestTarget(p);
  }
}

// One click of the level spin button: the level of the control mode changes
// by 1 + ManualStep, and the averages restart at the new level. In automatic
// control the servo aims at the new level at once, in the pretest as at full
// level: its target carries the factor, once. A click past the level's bound
// changes nothing, and the status panel says so.
void StepLevel(RandomProgram& p, bool up) {
  // A step of zero or less would freeze the level or turn it over.
  if (!(p.setup[ManualStep] > 0)) p.setup[ManualStep] = 0.1f;
  const float factor = 1 + p.setup[ManualStep];
  const bool manual = p.setup[ControlMode] == kManualControl;
  const std::optional<float> stepped = manual ? SteppedManualLevel(p, up, factor) : SteppedLevelFactor(p, up, factor);
  p.run.LevelRefused = !stepped;
  if (!stepped) return;
  if (manual) {
    p.run.ManualLevel = *stepped;
  } else {
    p.run.LevelFactor = *stepped;
    p.run.TargetRms = AtFullLevel(p) ? FulltestTarget(p) : PretestTarget(p);
  }
  ClearAverages(p);
}

void EnterPretest(RandomProgram& p) {
  p.run.Run.phase.level = TestLevel::Pretest;
  p.run.TargetRms = PretestTarget(p);
  ShowRunState(p);
}

void EnterFullLevel(RandomProgram& p) {
  const bool stayed = p.run.LoopCount >= 2 && AtFullLevel(p);
  p.run.Run.phase.level = TestLevel::FullLevel;
  ShowRunState(p);
  ComputeControlSpectrum(p);
  EqualizeDriveSpectrum(p);
  if (!stayed) {
    p.run.TargetRms = FulltestTarget(p);
    ClearAverages(p);
    // The test time counts from the entry into full test.
    MarkStartTimer(p);
    p.run.TestTime.CountFrom(RunClockNow(p));
  }
  // A quarter of the pretest step: the servo finishes the rise. The rise
  // stops where the level measured reaches the full level: a pretest far
  // below what the drive's floor gives leaves the drive on that floor, and
  // a quarter of its step would throw the shaker past the full level, up to
  // full scale; so would FULL clicked again at full level.
  double raise = std::pow(10.0, 0.0125 * p.setup[PretestLevelDb]);
  const double measured = p.live.ControlValue;
  if (measured > 0) raise = std::min(raise, std::max(1.0, FulltestTarget(p) / measured));
  const double raised = raise * p.card.DriveLevelCode;
  p.card.DriveLevelCode = RoundToInt16(static_cast<float>(raised));
}

// A new pretest level during the pretest: the servo aims at it, and the
// averages restart there, so the switch to full level judges the new level
// only. At full level, or stopped, the next pretest takes it up; Manual
// control aims at its own level.
void ChangePretestLevel(RandomProgram& p) {
  if (!TestUnderWay(p) || AtFullLevel(p) || p.setup[ControlMode] == kManualControl) return;
  p.run.TargetRms = PretestTarget(p);
  ClearAverages(p);
}

void ChangeLevel(RandomProgram& p, TestLevel level) {
  if (level == TestLevel::FullLevel) {
    EnterFullLevel(p);
  } else {
    EnterPretest(p);
  }
}

// The status panel's words on each end: the mode label's, and the control
// mode label's, short enough for it as the abort texts are (nullptr: the
// control mode stays shown, or an abort limit has its own text).
struct RunEndRow {
  RunEnd reason;
  const char* word;
  const char* text;
  // A change that leaves nothing of the test valid: the levels measured go
  // with it, and a paused test cannot be taken up again. The operator's
  // ends keep the test's readings for the export, the page and a Restart.
  bool change;
};
constexpr RunEndRow kRunEnds[] = {
    {RunEnd::None, nullptr, nullptr, false},
    {RunEnd::Stop, "STOPPED", nullptr, false},
    {RunEnd::Pause, " PAUSED", nullptr, false},
    {RunEnd::Abort, "ABORTED", nullptr, false},
    {RunEnd::SetupChanged, "STOPPED", " SETUP CHANGED", true},
    {RunEnd::ProfileOpened, "STOPPED", " PROFILE OPENED", true},
    {RunEnd::BaseAddress, "STOPPED", " BASE ADDRESS", true},
    {RunEnd::DemoRoutine, "STOPPED", " DEMO ROUTINE", true},
    {RunEnd::InputsChanged, "STOPPED", " INPUTS CHANGED", true},
    {RunEnd::Finished, "FINISHED", nullptr, false},
};
constexpr bool EveryEndHasItsRow() {
  for (std::size_t i = 0; i < std::size(kRunEnds); ++i) {
    if (kRunEnds[i].reason != static_cast<RunEnd>(i)) return false;
  }
  return std::size(kRunEnds) == static_cast<std::size_t>(RunEnd::Finished) + 1;
}
static_assert(EveryEndHasItsRow(), "a row for each end, in the order of RunEnd");

bool IsChange(RunEnd reason) {
  const auto i = static_cast<std::size_t>(reason);
  return i < std::size(kRunEnds) && kRunEnds[i].change;
}

// A test paused (or FINISHED) with its time kept for Restart: not under
// way, but not over either, so a later end closes it and says so.
bool PausedTestWaits(const RandomProgram& p) {
  const RunEnd last = p.run.Run.lastEnd;
  return (last == RunEnd::Pause && p.run.TestTime.Banked() > 0) || last == RunEnd::Finished;
}

// Under a running servo the averages start again from a change of what they
// measure; a stopped test keeps its own for the export and the page.
void RestartAverages(RandomProgram& p) {
  if (p.run.Run.phase.drive != RunDrive::Stopped) ClearAverages(p);
}

}  // namespace

bool TestUnderWay(const RandomProgram& p) { return p.run.Run.phase.drive != RunDrive::Stopped; }

bool AtFullLevel(const RandomProgram& p) { return p.run.Run.phase.level == TestLevel::FullLevel; }

void ShowRunState(RandomProgram& p) {
  WindowModel& w = p.window;
  if (TestUnderWay(p)) {
    w.ShowActive(names::kRunStart, names::kRunStop, names::kCmdStart, names::kCmdStop);
  } else {
    w.ShowActive(names::kRunStop, names::kRunStart, names::kCmdStop, names::kCmdStart);
  }
  if (AtFullLevel(p)) {
    w.ShowActive(names::kRunFulltest, names::kRunPretest, names::kCmdFullTest, names::kCmdPreTest);
  } else {
    w.ShowActive(names::kRunPretest, names::kRunFulltest, names::kCmdPreTest, names::kCmdFullTest);
  }
  w.images[names::kImgSine] = TestUnderWay(p);
}

void BeginRun(RandomProgram& p, const RunBegin& begin) {
  p.run.LevelRefused = false;
  // A start or restart of a running test leaves its drive where it is.
  if (!TestUnderWay(p)) p.run.Run.phase.drive = RunDrive::Starting;
  MarkStartTimer(p);
  if (begin == RunStart::Fresh) {
    p.run.TestTime.Start(RunClockNow(p));
  } else {
    // A restart of a test whose clock is running keeps the time run so far;
    // the drive ramps up from 0 again, so the under-test grace counts anew.
    p.run.TestTime.Restart(RunClockNow(p));
  }
  ShowRunState(p);
}

void EndRun(RandomProgram& p, RunEnd reason) {
  // A test paused and then stopped or aborted shows its latest end. With
  // no test under way nothing is said (the abort at start-up, a stop after
  // a stop), and a pause ends only a test under way (a remote pause line
  // held active repeats every tick).
  const bool ends = TestUnderWay(p) || (PausedTestWaits(p) && reason != RunEnd::Pause);
  if (ends) p.run.Run.lastEnd = reason;
  p.run.LevelRefused = false;
  // Only time that was being counted is banked: pausing a stopped or paused
  // test adds nothing. Any other end drops the time a pause banked, so the
  // next Start runs the whole test duration.
  // A finished test is paused as the operator pauses it; what it banked
  // goes once its report is printed and saved (FinishTest).
  if (reason == RunEnd::Pause || reason == RunEnd::Finished) {
    p.run.TestTime.Pause(RunClockNow(p));
  } else {
    p.run.TestTime.Clear();
  }
  p.run.Run.phase.drive = RunDrive::Stopped;
  p.run.TestTime.Stop();
  ShowRunState(p);
  p.card.DriveLevelCode = 0;
  WriteCardRegisters(p);
  RemoteRunsEnded(p);
}

bool EndRunFor(RandomProgram& p, RunEnd reason) {
  // The drive the shaker took belongs to the setup, profile or card before.
  if (IsChange(reason)) p.run.HeldDrivePerLevel = 0;
  if (!TestUnderWay(p)) {
    // A paused test cannot be taken up again under what replaced its setup:
    // the time it banked goes, and the panel says why it is over, as it
    // does of a finished test.
    if (IsChange(reason) && PausedTestWaits(p)) {
      p.run.Run.lastEnd = reason;
      p.run.TestTime.Clear();
    }
    return false;
  }
  EndRun(p, reason);
  if (!IsChange(reason)) return true;
  // The levels last measured belong to the setup, profile or card before:
  // judged against the new one, they would abort a test no longer driven.
  p.live.ChannelRms.fill(0);
  p.live.ChannelAccel.fill(0);
  p.live.ControlValue = 0;
  return true;
}

const char* RunEndWord(RunEnd reason) {
  const auto i = static_cast<std::size_t>(reason);
  return i < std::size(kRunEnds) ? kRunEnds[i].word : nullptr;
}

const char* RunEndText(RunEnd reason) {
  const auto i = static_cast<std::size_t>(reason);
  return i < std::size(kRunEnds) ? kRunEnds[i].text : nullptr;
}

void AdjustRun(RandomProgram& p, const RunChange& change) {
  qtx::VisitRunChange(
      change, [&p](const ControlModeChange& c) { ChangeControlMode(p, c.mode); },
      [&p](const LevelStep& c) { StepLevel(p, c.up); }, [&p](const LevelChange& c) { ChangeLevel(p, c.level); },
      [&p](const PretestLevelSet&) { ChangePretestLevel(p); },
      [&p](const ControlChannelsChange&) { RestartAverages(p); },
      [&p](const DriveSpectrumReset&) { ResetDriveSpectrum(p); },
      [&p](const DriveStarted& c) {
        RunDrive& drive = p.run.Run.phase.drive;
        if (drive == RunDrive::Starting || drive == RunDrive::Climbing) {
          drive = c.reached ? RunDrive::Driven : RunDrive::Climbing;
        }
      });
}

}  // namespace qtx::random
