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
#include "shared/core/menu_tree.h"

namespace qtx::sine {
namespace {

// Every item of the View menu that draws a trace's segment.
constexpr const char* kTraceViews[] = {
    names::kViewResponse[0], names::kViewResponse[1], names::kViewResponse[2], names::kViewResponse[3],
    names::kViewAverage[0],  names::kViewAverage[1],  names::kViewAverage[2],  names::kViewAverage[3],
    names::kViewDrive,       names::kViewTransferOut[1]};
// The abort band is the only view the profile's redraw draws.
constexpr const char* kProfileViews[] = {names::kViewAbort};

// A sweep under way, its marks shown as the window shows them; the views are
// the benchmark's to mark.
void PrepareSweep(SineProgram& p, DrawingSurface& surface) {
  SetDefaultSetup(p);
  LoadDesignedMenus(p.window, MainMenuTree());
  SyncMenusFromSetup(p);
  p.io.plot = &surface;
  p.run.SweepDirection = Direction::kUp;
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
  const auto pass = [](SineProgram& p) {
    StepSweep(p);
    RecordAndDrawResponses(p);
  };
  bench::TimePicturePass(state, state.range(2) != 0, bench::PlotPass<SineProgram>{PrepareSweep, pass, kTraceViews});
}
BENCHMARK(BM_RecordAndDrawResponses_PictureBox)->Apply(PictureSizes);

void BM_RedrawPlot_PictureBox(benchmark::State& state) {
  bench::TimePicturePass(state, state.range(2) != 0, bench::PlotPass<SineProgram>{PrepareSweep, RedrawPlot, kProfileViews});
}
BENCHMARK(BM_RedrawPlot_PictureBox)->Apply(PictureSizes);

}  // namespace
}  // namespace qtx::sine

int main(int argc, char** argv) { return qtx::bench::RunOffscreen(argc, argv); }
