#include <cmath>
#include <utility>

#include "shared/core/numbers.h"
#include "shared/core/update_period.h"
#include "sine/core/sine_core.h"
#include "sine/core/window_names.h"

namespace qtx::sine {

namespace {

constexpr int kPassesPerCycle = 25;
constexpr int kStatusTick = 5;
constexpr int kTracesTick = 10;

// A sixth of an octave. A frequency moved by more between two passes, on
// the stand-in shaker's resonance, anti-resonance and displacement segments,
// has the drive found at the old frequency overshoot the new level, step it
// by 3 to 5 dB in a pass or trip the over-test and velocity aborts; moved by
// a tenth or less the servo follows within 2.5 dB, as it follows the sweep.
constexpr float kFollowedMoveRatio = 1.1225f;

bool ServoFollows(float fromHz, float toHz) {
  // Nothing driven yet: no servo memory to be wrong.
  if (!(fromHz > 0)) return true;
  const float ratio = toHz > fromHz ? toHz / fromHz : fromHz / toHz;
  return ratio <= kFollowedMoveRatio;
}

// The sweep's own steps are paced for the servo. A remote frequency, or a
// run of frequency spin clicks between two passes, can move the drive
// anywhere at once: beyond what the servo follows, the test goes on there as
// after a jump.
void FollowMovedFrequency(SineProgram& p, bool movedBetweenPasses) {
  RunState& run = p.run;
  const float from = run.ServoFrequency;
  if ((run.RemoteFreqOn || movedBetweenPasses) && !ServoFollows(from, run.DriveFrequency)) {
    AdjustRun(p, {.kind = RunChange::Kind::SweepMoved, .hzBefore = from});
  }
  run.ServoFrequency = run.DriveFrequency;
}

}  // namespace

void RunControlLoopPass(SineProgram& p) {
  RunState& run = p.run;
  const SineSetup& s = p.setup;

  run.LoopTick += 1;
  if (run.LoopTick > kPassesPerCycle) run.LoopTick = 1;

  const bool movedBetweenPasses = run.DriveFrequency != run.ServoFrequency;
  ComputeReferenceLevel(p);
  if (run.ServoOn && run.RemoteLevelOn) run.ReferenceLevel = run.RemoteLevel;
  if (run.SweepRunning) AdvanceSweepFrequency(p);
  if (run.RemoteFreqOn) run.DriveFrequency = run.RemoteFreq;
  // The spin buttons and a remote frequency can ask for 0 Hz or less; the
  // readouts and the servo divide by the frequency.
  if (!(run.DriveFrequency >= kMinDriveFrequency)) run.DriveFrequency = kMinDriveFrequency;
  FollowMovedFrequency(p, movedBetweenPasses);

  WriteDriveFrequency(p);
  SetInputRangesAndServoSpeed(p);
  WriteCardRegisters(p);
  ReadInputChannels(p);
  MeasureAndServo(p);
  if (run.ServoOn) CheckAbortLimits(p);
  if (s[RemoteControls] == kSineRemoteLinesOn) PollRemoteInputs(p);
  if (s[SoftwareRemote] == kRemoteFileOn) PollRemoteControlFile(p);
  if (run.LoopTick == kStatusTick) UpdateStatusPanel(p);
  if (run.LoopTick == kTracesTick && (run.ServoOn || s[ControlMode] == kManualControl)) {
    FloorDriveLevel(p);
    RecordAndDrawResponses(p);
  }
}

void OnUpdateTimer(SineProgram& p) {
  p.loop.periodMs = UpdatePeriodMs(p.setup[UpdateRate], p.loop.periodMs);
  TimerState& timer = p.window.timers[names::kTmrUpdate];
  timer.intervalMs = p.loop.periodMs;
  RunControlLoopPass(p);
}

}  // namespace qtx::sine
