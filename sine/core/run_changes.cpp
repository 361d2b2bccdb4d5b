// Changes the operator makes while a test runs (a sweep limit, the profile,
// the sweep count, the frequency set by a command), and what each
// invalidates of the run.
#include <algorithm>
#include <optional>

#include "sine/core/sine_core.h"

namespace qtx::sine {

bool TestUnderWay(const RunState& run) {
  return run.Run != SineRun::kIdle;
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
std::optional<float> LevelRatioAtDrive(const SineProgram& p, const RunChange& change) {
  if (p.setup[ControlMode] == kManualControl) return 1.0f;
  if (change.kind == RunChange::Kind::RemoteLevel) return change.levelRatio;
  if (p.run.RemoteLevelOn) return 1.0f;
  if (change.kind == RunChange::Kind::Level) return change.levelRatio;
  if (change.kind != RunChange::Kind::Profile) return 1.0f;
  const std::optional<float> after = ProfileAccelAt(p, p.run.DriveFrequency);
  if (after == change.accelBefore) return 1.0f;
  if (!after || !change.accelBefore || !(*after > 0) || !(*change.accelBefore > 0)) return std::nullopt;
  return *after / *change.accelBefore;
}

// The plant is linear at one frequency: the drive that held the old level,
// scaled by the ratio, holds the new one, and the levels measured so far
// scaled with it are what the servo would have measured there. Nothing
// falls while the servo finds the rest.
void ScaleServo(SineProgram& p, float ratio) {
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
  live.MeasuredVel *= ratio;
  live.MeasuredDisp *= ratio;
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
  if (!run.ServoOn()) return;
  // The drive found for another frequency is wrong by the plant's gain
  // between them, and every level measured so far would have the servo's
  // predictor and smoothing pull it further: the servo starts again as
  // Servo On starts it, and its ramp is not recorded as a response.
  const std::optional<float> ratio = LevelRatioAtDrive(p, change);
  if (jumped || !ratio) {
    StartServoDrive(p);
    run.RecordingWithheld = true;
    return;
  }
  if (*ratio != 1.0f) ScaleServo(p, *ratio);
}

}  // namespace qtx::sine
