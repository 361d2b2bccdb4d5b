// The sine live plot on a picture the size of a maximised window: one pass of
// RecordAndDrawResponses with every view ticked (the segment of each trace a
// drawing pass adds, every 25 run-loop passes), and one full RedrawPlot
// (erase, grid, profile with its abort band), as the View items, the zoom
// commands and a servo start run it; each with and without the one repaint
// that follows.
#include <benchmark/benchmark.h>

#include "bench/picture_box_bench.h"
#include "sine/core/sine_core.h"
#include "sine/core/window_names.h"

namespace qtx::sine {
namespace {

// A sweep under way with every view of the View menu ticked.
void PrepareSweep(SineProgram& p, DrawingSurface& surface) {
  SetDefaultSetup(p);
  p.io.plot = &surface;
  for (const names::ChannelNames& items : {names::kViewResponse, names::kViewAverage})
    for (const char* item : items) p.window.Check(item, true);
  for (const char* item : {names::kViewAbort, names::kViewDrive, names::kViewTransferOut[1]}) p.window.Check(item, true);
  p.setup[AverageMask] = 15;
  p.setup[TransferChannel] = 2;
  p.run.SweepDirection = 2;
  p.run.DriveFrequency = 50;
  p.run.DriveLevel = 0.01f;
  p.run.HistoryIndex = 1;
  for (int c = 1; c <= kChannels; ++c) p.live.ChannelLevels[static_cast<std::size_t>(c)].Filtered = 2.0f * c;
  RedrawPlot(p);
}

// The next drawing pass 1 % further up the sweep, so that each pass draws a
// segment and records a row; back to 50 Hz and row 1 at the top.
void StepSweep(SineProgram& p) {
  RunState& r = p.run;
  r.DriveFrequency *= 1.011f;
  if (r.DriveFrequency > 5000 || r.HistoryIndex > kHistoryRows) {
    r.DriveFrequency = 50;
    r.LastRecordedFreq = 50;
    r.HistoryIndex = 1;
  }
}

// Picture width and height in pixels, and whether the repaint is timed too.
void PictureSizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"px_w", "px_h", "repaint"})
      ->ArgsProduct({{1920}, {1080}, {0, 1}})
      ->ArgsProduct({{2560}, {1440}, {0, 1}})
      ->Unit(benchmark::kMillisecond);
}

void BM_RecordAndDrawResponses_PictureBox(benchmark::State& state) {
  SineProgram p;
  bench::TimePicturePass(
      state, state.range(2) != 0, [&](PictureBox& box) { PrepareSweep(p, box); },
      [&] {
        StepSweep(p);
        RecordAndDrawResponses(p);
      });
}
BENCHMARK(BM_RecordAndDrawResponses_PictureBox)->Apply(PictureSizes);

void BM_RedrawPlot_PictureBox(benchmark::State& state) {
  SineProgram p;
  bench::TimePicturePass(
      state, state.range(2) != 0, [&](PictureBox& box) { PrepareSweep(p, box); }, [&] { RedrawPlot(p); });
}
BENCHMARK(BM_RedrawPlot_PictureBox)->Apply(PictureSizes);

}  // namespace
}  // namespace qtx::sine

int main(int argc, char** argv) { return qtx::bench::RunOffscreen(argc, argv); }
