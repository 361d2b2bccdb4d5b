// What the run commands need of the live plot: the picture cleared, the zoom
// codes stepped and the response history kept. The grid, the profile curve
// and the traces themselves are drawn by the plot's own procedures.
#include <algorithm>

#include "sine/core/sine_core.h"

namespace qtx::sine {

namespace {

// A row is taken each time the frequency has moved 1 % from the last one.
constexpr float kRecordStepUp = 1.01f;
constexpr float kRecordStepDown = 0.99f;
constexpr int kHistoryLevelColumn = 2;
constexpr int kHistoryDriveColumn = 6;

void StepZoom(SineProgram& p, int slot, float step, float lowest, float highest) {
  p.setup[slot] = std::clamp(p.setup[slot] + step, lowest, highest);
  RedrawPlot(p);
}

void RecordHistoryRow(SineProgram& p) {
  RunState& run = p.run;
  auto& row = p.signals.ResponseHistory[static_cast<std::size_t>(run.HistoryIndex)];
  row[1] = run.DriveFrequency;
  for (int c = 1; c <= kChannels; ++c) {
    row[static_cast<std::size_t>(kHistoryLevelColumn + c - 1)] = p.live.ChannelLevels[static_cast<std::size_t>(c)].Filtered;
  }
  row[kHistoryDriveColumn] = run.DriveLevel;
  run.LastRecordedFreq = run.DriveFrequency;
  run.HistoryIndex += 1;
}

}  // namespace

void RedrawPlot(SineProgram& p) {
  if (p.io.plot) p.io.plot->Clear();
}

void ZoomXAxisIn(SineProgram& p) { StepZoom(p, XZoom, -1, 1, 3); }
void ZoomXAxisOut(SineProgram& p) { StepZoom(p, XZoom, 1, 1, 3); }
void ZoomYAxisIn(SineProgram& p) { StepZoom(p, YZoom, -1, 0, 3); }
void ZoomYAxisOut(SineProgram& p) { StepZoom(p, YZoom, 1, 0, 3); }

void RecordAndDrawResponses(SineProgram& p) {
  RunState& run = p.run;
  if (run.HistoryIndex < 1 || run.HistoryIndex > kHistoryRows) return;
  if (run.LastRecordedFreq < 1) run.LastRecordedFreq = 1;
  const float ratio = run.DriveFrequency / run.LastRecordedFreq;
  if ((run.SweepDirection == 2 && ratio > kRecordStepUp) || (run.SweepDirection == 1 && ratio < kRecordStepDown)) {
    RecordHistoryRow(p);
  }
}

}  // namespace qtx::sine
