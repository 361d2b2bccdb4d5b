#include <cmath>
#include <optional>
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

// The sweep's own steps are paced for the servo, which follows them. A
// remote frequency, or frequency spin clicks, can move the drive anywhere:
// judged from the frequency the servo last held the level at, not pass by
// pass, so that clicks each small enough to follow do not add up to a move
// it cannot follow. Beyond what it follows, the test goes on there as after
// a jump.
void FollowMovedFrequency(SineProgram& p) {
  RunState& run = p.run;
  const float from = run.ServoFrequency;
  if (!ServoFollows(from, run.DriveFrequency)) {
    AdjustRun(p, SweepMoved{from});
  }
}

// Within 1 dB of the reference: the level a restarted servo must be back
// at before the new frequency's response is recorded.
constexpr float kRecordedLevelRatio = 1.122f;
// Within 2 dB: the servo holds the level at the drive frequency. Moves of a
// tenth of an octave leave it within 2.5 dB where the servo runs at its
// speed; below 20 Hz with the sweep held it creeps, and a few such moves
// leave it further off each time, which judged one by one would walk the
// level out of its band.
constexpr float kHeldLevelRatio = 1.259f;

bool LevelWithin(const SineProgram& p, float ratio) {
  const float reference = p.run.ReferenceLevel;
  const float level = p.live.ControlValue;
  return reference > 0 && level > 0 && level < reference * ratio && level * ratio > reference;
}

// Where the servo holds the level (or no servo runs, so nothing it found
// can be wrong), the drive frequency is the one it holds. A started servo
// back at the level lets the traces and the history record again; one that
// has had its settling time records the level as it stands, which is then
// the level the shaker reaches.
void NoteHeldFrequency(SineProgram& p) {
  RunState& run = p.run;
  const bool unservoed = !run.ServoOn() || p.setup[ControlMode] == kManualControl;
  if (unservoed || LevelWithin(p, kRecordedLevelRatio) || SinceServoStart(p) > kServoSettlingSeconds) {
    run.RecordingWithheld = false;
  }
  if (unservoed || LevelWithin(p, kHeldLevelRatio)) run.ServoFrequency = run.DriveFrequency;
}

// A remote level taken up, changed or let go while the servo drives moves
// the reference at once, by more than a band perhaps: the drive follows by
// the ratio, as it does a level the operator changes, so that the servo is
// not judged against a drive found for the old level. A Servo On in the
// same command starts from its start drive and has nothing to follow.
void FollowRemoteLevel(SineProgram& p) {
  RunState& run = p.run;
  const bool remote = run.ServoOn() && run.RemoteLevelOn;
  const float before = run.ServoReference;
  if ((remote || run.ServoReferenceRemote) && run.ServoOn() && before > 0 && run.ReferenceLevel > 0 &&
      run.ReferenceLevel != before) {
    AdjustRun(p, RemoteLevel{run.ReferenceLevel / before});
  }
  run.ServoReference = run.ServoOn() ? run.ReferenceLevel : 0;
  run.ServoReferenceRemote = remote;
}

// The reference found at a frequency the sweep (or a small move) reached
// from the last: the drive follows the profile's own change between the
// two, by the ratio of its levels, as it does a level the operator
// changes, and the servo is left only the shaker's error. A step (a row of
// another level) the shaker would still hold at the old level, and a band
// beyond it would abort at once; a slope (a displacement or velocity
// segment, 12 or 6 dB an octave) climbs faster below 32 Hz than the servo,
// its speed capped at f/5, follows at 10 oct/min. A move the servo does
// not follow restarted it already.
void FollowProfileStep(SineProgram& p) {
  RunState& run = p.run;
  const float from = run.ReferenceFrequency;
  const float to = run.DriveFrequency;
  run.ReferenceFrequency = to;
  if (!run.ServoOn() || from == to || !(from > 0) || !ServoFollows(from, to)) return;
  const std::optional<float> before = ProfileAccelAt(p, from);
  const std::optional<float> after = ProfileAccelAt(p, to);
  if (!before || !after || !(*before > 0) || !(*after > 0) || *after == *before) return;
  AdjustRun(p, Level{*after / *before, to / from});
}

// One step of the sweep; the frequency the servo holds moves with it.
void StepSweep(SineProgram& p) {
  RunState& run = p.run;
  // A limit moved past the sweep since the last step, by a road that did
  // not adjust the run itself.
  if (!run.RemoteFreqOn &&
      (run.DriveFrequency < p.setup[LowerFreqLimit] || run.DriveFrequency > p.setup[UpperFreqLimit])) {
    AdjustRun(p, SweepLimits{});
  }
  const float before = run.DriveFrequency;
  AdvanceSweepFrequency(p);
  if (before > 0 && run.SweepRunning()) run.ServoFrequency *= run.DriveFrequency / before;
}

}  // namespace

void RunControlLoopPass(SineProgram& p) {
  RunState& run = p.run;
  const SineSetup& s = p.setup;

  run.LoopTick += 1;
  if (run.LoopTick > kPassesPerCycle) run.LoopTick = 1;

  // The frequency the last pass drove, and where the commands since have
  // put it.
  const float driven = run.ReferenceFrequency;
  const float commanded = run.DriveFrequency;
  if (run.SweepRunning()) StepSweep(p);
  const float swept = run.DriveFrequency;
  if (run.RemoteFreqOn) run.DriveFrequency = run.RemoteFreq;
  // The spin buttons and a remote frequency can ask for 0 Hz or less; the
  // readouts and the servo divide by the frequency.
  if (!(run.DriveFrequency >= kMinDriveFrequency)) run.DriveFrequency = kMinDriveFrequency;
  FollowMovedFrequency(p);
  // Moved by a command, not by the sweep's paced step: the shaker is read
  // there before the servo goes on (servo.cpp).
  if (run.ServoOn() && driven > 0 && (commanded != driven || run.DriveFrequency != swept)) {
    run.ReadingSetsDrive = true;
  }
  // The level of the frequency this pass drives: found before the step, the
  // pass that crosses a profile's step (2 to 5 G at 100 Hz) would drive the
  // new frequency at the old level, and a slope one pass behind.
  ComputeReferenceLevel(p);
  if (run.ServoOn() && run.RemoteLevelOn) run.ReferenceLevel = run.RemoteLevel;
  FollowRemoteLevel(p);
  FollowProfileStep(p);

  WriteDriveFrequency(p);
  SetInputRangesAndServoSpeed(p);
  WriteCardRegisters(p);
  ReadInputChannels(p);
  MeasureAndServo(p);
  NoteHeldFrequency(p);
  if (run.ServoOn()) CheckAbortLimits(p);
  if (s[RemoteControls] == kSineRemoteLinesOn) PollRemoteInputs(p);
  if (s[SoftwareRemote] == kRemoteFileOn) PollRemoteControlFile(p);
  if (run.LoopTick == kStatusTick) UpdateStatusPanel(p);
  if (run.LoopTick == kTracesTick && (run.ServoOn() || s[ControlMode] == kManualControl) && !run.RecordingWithheld) {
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
