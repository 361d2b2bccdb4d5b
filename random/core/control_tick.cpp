#include <algorithm>
#include <cmath>

#include "random/core/live_plot.h"
#include "random/core/random_core.h"
#include "random/core/signal_chain.h"
#include "shared/core/numbers.h"

namespace qtx::random {

namespace {

bool IsRunning(const RandomProgram& p) { return TestRunning(p); }

}  // namespace

int TickIntervalMs(float updateRate, int lastGoodMs) {
  // A rate from a hand-made profile can be 0, negative, not a number or so
  // large that the interval rounds to nothing: the timer keeps its last
  // usable interval rather than dividing by zero or spinning.
  if (!std::isfinite(updateRate) || updateRate <= 0) return std::max(lastGoodMs, 1);
  const double ms = 1000.0 / static_cast<double>(updateRate);
  const std::int32_t rounded = RoundToInt32(ms);
  if (rounded < 1) return std::max(lastGoodMs, 1);
  return rounded;
}

void OnUpdateTimer(RandomProgram& p) {
  TimerState& timer = p.window.timers[names::kTmrUpdate];
  timer.intervalMs = TickIntervalMs(p.setup[UpdateRate], timer.intervalMs);
  RunControlLoopStep(p);
}

void RunControlLoopStep(RandomProgram& p) {
  if (IsRunning(p)) ReadInputBlock(p);
  if (IsRunning(p)) UpdateDriveFilter(p);
  UpdateDriveLevel(p);
  if (!p.run.DemoMode) WriteCardRegisters(p);
  ComputeReadouts(p);
  if (IsRunning(p)) DrawSelectedViews(p);
  CheckAbortLimits(p);
  if (p.setup[RemoteControls] == kRandomRemoteLinesOn) PollRemoteInputs(p);
  if (p.setup[SoftwareRemote] == kRemoteFileOn) PollRemoteControlFile(p);
  UpdateStatusPanel(p);
  if (IsRunning(p) && p.run.ElapsedSeconds > p.setup[TestDuration]) FinishTest(p);
  if (IsRunning(p) && MarkedBySetting(p, names::kTestSpectral)) CheckSpectralLimits(p);
}

}  // namespace qtx::random
