#include <cmath>
#include <utility>

#include "shared/core/numbers.h"
#include "sine/core/sine_core.h"
#include "sine/core/window_names.h"

namespace qtx::sine {

namespace {

constexpr int kPassesPerCycle = 25;
constexpr int kStatusTick = 5;
constexpr int kTracesTick = 10;

}  // namespace

int PassPeriodMs(float updateRate, int lastGoodMs) {
  // A rate from a hand-made profile can be 0, negative or not a number: the
  // loop keeps its last usable period rather than dividing by zero. A rate
  // so high that the period rounds to nothing runs the passes back to back,
  // one timer event apart, so window events still pass between them.
  if (!std::isfinite(updateRate) || updateRate <= 0) return lastGoodMs > 0 ? lastGoodMs : 1;
  const std::int32_t rounded = RoundToInt32(1000.0 / static_cast<double>(updateRate));
  return rounded < 1 ? 1 : rounded;
}

void RunControlLoopPass(SineProgram& p) {
  RunState& run = p.run;
  const SineSetup& s = p.setup;

  run.LoopTick += 1;
  if (run.LoopTick > kPassesPerCycle) run.LoopTick = 1;

  ComputeReferenceLevel(p);
  if (run.ServoOn && run.RemoteLevelOn) run.ReferenceLevel = run.RemoteLevel;
  if (run.SweepRunning) AdvanceSweepFrequency(p);
  if (run.RemoteFreqOn) run.DriveFrequency = run.RemoteFreq;
  // The spin buttons and a remote frequency can ask for 0 Hz or less; the
  // readouts and the servo divide by the frequency.
  if (!(run.DriveFrequency >= kMinDriveFrequency)) run.DriveFrequency = kMinDriveFrequency;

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
  p.loop.periodMs = PassPeriodMs(p.setup[UpdateRate], p.loop.periodMs);
  TimerState& timer = p.window.timers[names::kTmrUpdate];
  timer.intervalMs = p.loop.periodMs;
  RunControlLoopPass(p);
}

}  // namespace qtx::sine
