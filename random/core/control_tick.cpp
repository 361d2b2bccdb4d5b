/*
 * Runs one control tick: the update timer's period is refreshed from the update-rate setting, then
 * a fixed sequence reads input, rebuilds the drive filter, sets the drive level, writes the card,
 * computes readouts, draws, checks aborts and remote inputs, and may finish the test.
 */
#include "random/core/live_plot.h"
#include "random/core/random_core.h"
#include "random/core/signal_chain.h"
#include "shared/core/update_period.h"

namespace qtx::random {

void OnUpdateTimer(RandomProgram& p) {
  TimerState& timer = p.window.timers[names::kTmrUpdate];
  timer.intervalMs = UpdatePeriodMs(p.setup[UpdateRate], timer.intervalMs);
  RunControlLoopStep(p);
}

void RunControlLoopStep(RandomProgram& p) {
  if (TestUnderWay(p)) ReadInputBlock(p);
  if (TestUnderWay(p)) UpdateDriveFilter(p);
  UpdateDriveLevel(p);
  if (!p.run.DemoMode) WriteCardRegisters(p);
  ComputeReadouts(p);
  if (TestUnderWay(p)) DrawSelectedViews(p);
  CheckAbortLimits(p);
  if (p.setup[RemoteControls] == kRandomRemoteLinesOn) PollRemoteInputs(p);
  if (p.setup[SoftwareRemote] == kRemoteFileOn) PollRemoteControlFile(p);
  UpdateStatusPanel(p);
  // The test finishes once its elapsed seconds pass the TestDuration setting; the spectral check
  // after it tests TestUnderWay again.
  if (TestUnderWay(p) && p.run.ElapsedSeconds > p.setup[TestDuration]) FinishTest(p);
  if (TestUnderWay(p) && MarkedBySetting(p, names::kTestSpectral)) CheckSpectralLimits(p);
}

}  // namespace qtx::random
