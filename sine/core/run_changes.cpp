// Changes the operator makes while a test runs (a sweep limit, the profile,
// the sweep count, the frequency set by a command), and what each
// invalidates of the run.
#include "sine/core/sine_core.h"

namespace qtx::sine {

bool TestUnderWay(const RunState& run) {
  return run.ServoOn || run.SweepRunning || run.TestStarted;
}

namespace {

// The sweep stands somewhere it never swept to: a trace or a history row
// joined across would draw a response nobody measured between the two.
void BeginTracesAfterJump(SineProgram& p) {
  p.signals.Pens.lifted = true;
  p.run.SweepJumped = true;
}

// Whether the level the servo holds at the drive frequency is no longer the
// one it was found for. The manual level and a remote level do not follow
// the profile.
bool LevelChangedAtDrive(const SineProgram& p, const RunChange& change) {
  if (change.kind != RunChange::Kind::Profile) return false;
  if (p.setup[ControlMode] == kManualControl || p.run.RemoteLevelOn) return false;
  return ProfileAccelAt(p, p.run.DriveFrequency) != change.accelBefore;
}

}  // namespace

void AdjustRun(SineProgram& p, const RunChange& change) {
  RunState& run = p.run;
  if (!TestUnderWay(run)) return;
  if (change.kind == RunChange::Kind::SweepCount) {
    // As the sweep ends a test whose count it has done.
    if (SweepsDone(p)) FinishTest(p);
    return;
  }
  const bool moved = change.kind == RunChange::Kind::SweepMoved && run.DriveFrequency != change.hzBefore;
  const bool jumped = KeepSweepWithinLimits(p) || moved;
  if (jumped) BeginTracesAfterJump(p);
  // The drive found for another frequency or another level is wrong by the
  // plant's gain between them, and every level measured so far would have
  // the servo's predictor and smoothing pull it further: the servo starts
  // again as Servo On starts it.
  if (run.ServoOn && (jumped || LevelChangedAtDrive(p, change))) StartServoDrive(p);
}

}  // namespace qtx::sine
