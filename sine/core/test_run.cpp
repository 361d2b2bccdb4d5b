// The run of a test: its begin, its end and its adjustments, and how the
// window shows it (test_run.h).
#include "sine/core/test_run.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>

#include "shared/core/clock.h"
#include "shared/setup/main_window_commands.h"
#include "sine/core/sine_core.h"
#include "sine/core/window_names.h"

namespace qtx::sine {

namespace {

constexpr float kServoOffDrive = 0.0001f;

// Servo On and Sweep Run restart the clock of the under-test grace; sweep
// time already run is banked first, so a second start throws none away.
void RestartRunClock(SineProgram& p) {
  RunState& run = p.run;
  if (run.SweepClock.Counting()) {
    run.SweepClock.Restart(Now(p));
  } else {
    run.SweepClock.CountFrom(Now(p));
  }
  run.AccumulatedSeconds = static_cast<float>(run.SweepClock.Banked());
  if (p.io.clock) run.StartTimer = static_cast<float>(p.io.clock->SecondsSinceMidnight());
}

constexpr float kManualStartLevel = 1.0f;

// Short enough for the control label, as the abort texts are.
struct RunEndRow {
  RunEnd reason;
  const char* text;
};
constexpr RunEndRow kRunEnds[] = {
    {RunEnd::None, nullptr},
    {RunEnd::Operator, " ABORTED"},
    {RunEnd::AbortLimit, nullptr},
    {RunEnd::SweepsDone, kFinishedText},
    {RunEnd::CardChanged, " CARD CHANGED"},
    {RunEnd::InputChanged, " INPUT CHANGED"},
    {RunEnd::ModeChanged, " MODE CHANGED"},
    {RunEnd::ProfileOpened, " PROFILE OPENED"},
    {RunEnd::NewProfile, " NEW PROFILE"},
    {RunEnd::RangeChanged, " RANGE CHANGED"},
    {RunEnd::SweepTypeChanged, " TYPE CHANGED"},
};
constexpr bool EveryEndHasItsRow() {
  for (std::size_t i = 0; i < std::size(kRunEnds); ++i) {
    if (static_cast<std::size_t>(kRunEnds[i].reason) != i) return false;
  }
  return std::size(kRunEnds) == static_cast<std::size_t>(RunEnd::SweepTypeChanged) + 1;
}
static_assert(EveryEndHasItsRow(), "each end its row, in the order of RunEnd");

RunPhase PhaseOf(bool servoOn, bool sweeping, bool testStarted) {
  if (servoOn) return sweeping ? RunPhase::Sweeping : RunPhase::ServoHeld;
  if (testStarted) return sweeping ? RunPhase::PausedSweeping : RunPhase::Paused;
  return sweeping ? RunPhase::SweepOnly : RunPhase::Idle;
}

}  // namespace

void PutServoAtRest(SineProgram& p) {
  p.run.DriveLevel = kServoOffDrive;
  p.run.ReferenceLevel = p.setup[ControlMode] == kManualControl ? kManualStartLevel : kServoOffReference;
  RemoteServoEnded(p);
}

namespace {

// The sweep stands somewhere it never swept to: a trace or a history row
// joined across would draw a response nobody measured between the two.
void BeginTracesAfterJump(SineProgram& p) {
  p.signals.Pens.lifted = true;
  p.run.SweepJumped = true;
}

// The ratio of the new level to the old at the drive frequency, where a
// change of the profile or of the level spin's factor moved it: 1 where it
// did not, nothing where either level is unknown. The manual level and a
// remote level do not follow the profile.
std::optional<float> ProfileRatioAtDrive(const SineProgram& p, const Profile& change) {
  const std::optional<float> after = ProfileAccelAt(p, p.run.DriveFrequency);
  if (after == change.accelBefore) return 1.0f;
  if (!after || !change.accelBefore || !(*after > 0) || !(*change.accelBefore > 0)) return std::nullopt;
  return *after / *change.accelBefore;
}

// The plant is linear at one frequency: the drive that held the old level,
// scaled by the ratio, holds the new one, and the levels measured so far
// scaled with it are what the servo would have measured there. Nothing
// falls while the servo finds the rest. Across a step of the sweep the
// velocity and displacement readouts scale by the acceleration's ratio over
// the frequency's, and over its square: scaled as the acceleration, a
// displacement segment swept up reads more displacement at every pass than
// the shaker makes, until its limit trips.
void ScaleServo(SineProgram& p, float ratio, float frequencyRatio) {
  p.run.DriveLevel = std::min(p.run.DriveLevel * ratio, kMaxDriveLevel);
  LiveReadings& live = p.live;
  for (ChannelLevel& level : live.ChannelLevels) {
    level.Raw *= ratio;
    level.PrevRaw *= ratio;
    level.Filtered *= ratio;
    level.PrevFiltered *= ratio;
    level.Reading *= ratio;
  }
  live.ControlRaw *= ratio;
  live.ControlValue *= ratio;
  live.MeasuredVel *= ratio / frequencyRatio;
  live.MeasuredDisp *= ratio / (frequencyRatio * frequencyRatio);
}

// A frequency moved (into the limits, or by a command) and a level changed
// at the drive: the drive found for another frequency is wrong by the
// plant's gain between them, and every level measured so far would have the
// servo's predictor and smoothing pull it further. The servo starts again
// as Servo On starts it, and its ramp is not recorded as a response; a
// level alone scales the drive by its ratio.
void FollowChange(SineProgram& p, bool moved, std::optional<float> levelRatio, float frequencyRatio = 1) {
  RunState& run = p.run;
  const bool jumped = KeepSweepWithinLimits(p) || moved;
  // With neither a test nor the sweep running, nothing has been traced
  // that a jump would join: the frequency kept within the limits is all
  // the next test takes up.
  if (jumped && (TestUnderWay(p) || run.SweepRunning())) BeginTracesAfterJump(p);
  if (!run.ServoOn()) return;
  if (jumped || !levelRatio) {
    if (RefuseServoStartBeyondLimits(p)) return;
    StartServoDrive(p);
    run.RecordingWithheld = true;
    return;
  }
  if (*levelRatio != 1.0f) ScaleServo(p, *levelRatio, frequencyRatio);
}

// The sweep stands where it is. Only a running sweep has time to bank: a
// second hold adds nothing.
void HoldTheSweep(SineProgram& p) {
  RunState& run = p.run;
  run.SweepClock.Pause(Now(p));
  run.AccumulatedSeconds = static_cast<float>(run.SweepClock.Banked());
  run.Run.phase = PhaseOf(run.ServoOn(), false, TestUnderWay(p));
  RemoteSweepEnded(p);
  ShowRunState(p);
}

// Servo Off in a test: the drive at rest for the next pass to write, the
// test waiting with its sweep as it is, or held.
void PauseServo(SineProgram& p, const Paused& pause) {
  RunState& run = p.run;
  if (pause.sweepHeld && run.SweepRunning()) HoldTheSweep(p);
  run.Run.phase = PhaseOf(false, run.SweepRunning(), TestUnderWay(p));
  PutServoAtRest(p);
  ShowRunState(p);
}

}  // namespace

bool TestUnderWay(const SineProgram& p) {
  return p.run.Run.phase != RunPhase::Idle && p.run.Run.phase != RunPhase::SweepOnly;
}

void ShowRunState(SineProgram& p) {
  WindowModel& w = p.window;
  const RunState& run = p.run;
  if (run.ServoOn()) {
    w.ShowActive(names::kRunServoOn, names::kRunServoOff, names::kCmdServoOn, names::kCmdServoOff);
  } else {
    w.ShowActive(names::kRunServoOff, names::kRunServoOn, names::kCmdServoOff, names::kCmdServoOn);
  }
  if (run.SweepRunning()) {
    w.ShowActive(names::kRunRun, names::kRunHold, names::kCmdRun, names::kCmdHold);
  } else {
    w.ShowActive(names::kRunHold, names::kRunRun, names::kCmdHold, names::kCmdRun);
  }
  w.images[names::kImgSine] = run.ServoOn();
}

void BeginRun(SineProgram& p, const RunBegin& begin) {
  RunState& run = p.run;
  const bool servoOn = begin == RunBegin::ServoOn || run.ServoOn();
  const bool sweeping = begin == RunBegin::SweepRun || run.SweepRunning();
  run.Run.phase = PhaseOf(servoOn, sweeping, servoOn || TestUnderWay(p));
  if (begin == RunBegin::ServoOn) StartServoDrive(p);
  ShowRunState(p);
}

void StartServoDrive(SineProgram& p) {
  p.run.DriveLevel = kServoStartDrive;
  p.run.ReadingSetsDrive = true;
  p.run.ServoFrequency = p.run.DriveFrequency;
  // At Servo On the servo has measured nothing but the shaker at rest. A
  // start in a running test must find the same: levels measured at another
  // frequency or for another reference would have the predictor, which
  // extrapolates from the pass before, and the doubled speed far below the
  // level throw the drive up and down for as long as they feed each other.
  LiveReadings& live = p.live;
  for (ChannelLevel& level : live.ChannelLevels) level = {};
  live.ControlRaw = 0;
  live.ControlValue = 0;
  live.MeasuredVel = 0;
  live.MeasuredDisp = 0;
  // Its ramp is no response of the specimen: nothing is recorded until the
  // level is back (run_loop.cpp), and the traces begin there, not with a
  // line from where the pens stood while the level climbed.
  p.run.RecordingWithheld = true;
  p.signals.Pens.lifted = true;
  RestartRunClock(p);
}

void EndRun(SineProgram& p, RunEnd reason) {
  RunState& run = p.run;
  const bool driven = TestUnderWay(p);
  if (run.AskingReportName) run.ServoStartWithdrawn = true;
  ResetPlotPens(p);
  run.Run.phase = RunPhase::Idle;
  RemoteSweepEnded(p);
  PutServoAtRest(p);
  ShowRunState(p);
  // The drive drops on the card before anything else is shown or asked.
  if (driven) WriteCardRegisters(p);
  run.LevelFactor = 1;
  run.Dwelling = false;
  run.RecordingWithheld = false;
  // The sweep's clock stands still, as a hold leaves it, and its time goes.
  run.SweepClock.Pause(Now(p));
  run.SweepClock.Clear();
  run.AccumulatedSeconds = 0;
  run.ElapsedSeconds = 0;
  run.Mil167StepAt = Now(p);
  if (!driven) return;
  run.Run.lastEnd = reason;
  ShowControlState(p);
}

bool EndRunFor(SineProgram& p, RunEnd reason) {
  if (!TestUnderWay(p)) return false;
  EndRun(p, reason);
  return true;
}

void FinishTest(SineProgram& p) {
  RunState& run = p.run;
  // Taken before the abort clears them: the records of the finished test
  // carry its sweep time and its count, less the half sweep that ended it.
  const double seconds = SweepSecondsSoFar(p);
  const int halfSweeps = run.HalfSweeps - 1;
  EndRun(p, RunEnd::SweepsDone);
  run.FinishedSeconds = seconds;
  run.FinishedHalfSweeps = halfSweeps;
  ShowFinishedTest(p);
  if (MarkedBySetting(p, names::kTestAutoPrint) && p.io.printReport) p.io.printReport();
  const float lower = p.setup[LowerFreqLimit];
  run.DriveFrequency = lower;
  run.LastRecordedFreq = lower;
  run.FinishedHistoryRows = static_cast<std::int16_t>(std::clamp<int>(run.HistoryIndex - 1, 0, kHistoryRows));
  run.HistoryIndex = 1;
  run.HalfSweeps = 0;
  if (MarkedBySetting(p, names::kTestAutoSave) && p.io.picture && p.io.dialogs) {
    setup::SaveReportAutomatically(*p.io.dialogs, *p.io.picture, run.ReportFileName);
  }
}

const char* RunEndText(RunEnd reason) {
  const auto i = static_cast<std::size_t>(reason);
  return i < std::size(kRunEnds) ? kRunEnds[i].text : nullptr;
}

void AdjustRun(SineProgram& p, const RunChange& change) {
  // The manual level and a remote level do not follow the profile or the
  // level spin.
  const bool ownLevel = p.setup[ControlMode] == kManualControl;
  const bool besideProfile = ownLevel || p.run.RemoteLevelOn;
  VisitRunChange(
      change, [&p](const SweepLimits&) { FollowChange(p, false, 1.0f); },
      [&](const Profile& c) { FollowChange(p, false, besideProfile ? 1.0f : ProfileRatioAtDrive(p, c)); },
      [&p](const SweepCount&) {
        // As the sweep's next step finishes a test whose count it has done.
        if ((TestUnderWay(p) || p.run.SweepRunning()) && SweepsDone(p)) FinishTest(p);
      },
      [&p](const SweepMoved& c) { FollowChange(p, p.run.DriveFrequency != c.hzBefore, 1.0f); },
      [&](const Level& c) { FollowChange(p, false, besideProfile ? 1.0f : c.ratio, c.frequencyRatio); },
      [&](const RemoteLevel& c) { FollowChange(p, false, ownLevel ? 1.0f : c.ratio); },
      // The servo levels the new average from the next pass, as it follows
      // the channels' own changes: their levels are measured afresh at every
      // pass, and what the channels differ by lies within the servo's reach.
      [](const ControlChannels&) {},
      // The next Servo On starts the servo again from its start drive.
      [&p](const Paused& c) { PauseServo(p, c); }, [&p](const SweepHeld&) { HoldTheSweep(p); });
}

}  // namespace qtx::sine
