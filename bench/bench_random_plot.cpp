// One full redraw of the random live plot with every view ticked, as a running
// test does on every control tick: onto the Qt picture box at the size of a
// maximised window (the drawing into its image and the one repaint), and onto
// a surface that draws nothing (the plot's own arithmetic, with a count of
// heap allocations per pass, which should be none).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "bench/picture_box_bench.h"
#include "random/core/live_plot.h"
#include "random/core/random_core.h"
#include "random/core/random_program.h"
#include "random/core/window_names.h"
#include "shared/core/menu_tree.h"
#include "shared/qt/picture_box.h"

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace qtx::random {
namespace {

// Draws nothing: only the plot's own work is left.
class NullSurface final : public DrawingSurface {
 public:
  NullSurface(double w, double h) : w_(w), h_(h) {}
  double ScaleWidth() const override { return w_; }
  double ScaleHeight() const override { return h_; }
  void SetForeColor(Rgb c) override { fore_ = c; }
  Rgb ForeColor() const override { return fore_; }
  void SetBackColor(Rgb c) override { back_ = c; }
  Rgb BackColor() const override { return back_; }
  void SetDrawWidth(int) override {}
  void SetDrawStyle(DrawStyle) override {}
  void SetFontSize(double) override {}
  double FontSize() const override { return 8.25; }
  double CurrentX() const override { return x_; }
  double CurrentY() const override { return y_; }
  void SetCurrentX(double x) override { x_ = x; }
  void SetCurrentY(double y) override { y_ = y; }
  void Line(double, double, double x2, double y2, Rgb) override {
    x_ = x2;
    y_ = y2;
    benchmark::DoNotOptimize(x_);
  }
  void Point(double x, double y, Rgb) override { x_ = x, y_ = y; }
  void Clear() override { x_ = y_ = 0; }
  void Print(std::string_view) override {}
  double TextWidth(std::string_view) const override { return 0; }
  double TextHeight(std::string_view) const override { return 0; }

 private:
  double w_, h_, x_ = 0, y_ = 0;
  Rgb fore_{0, 255, 0}, back_{0, 0, 0};
};

// Every item of the View menu that draws on a running tick.
constexpr const char* kViews[] = {
    names::kViewResponse[0], names::kViewResponse[1], names::kViewResponse[2], names::kViewResponse[3],
    names::kViewAverage[0],  names::kViewAverage[1],  names::kViewAverage[2],  names::kViewAverage[3],
    names::kViewWaveform[0], names::kViewWaveform[1], names::kViewWaveform[2], names::kViewWaveform[3],
    names::kViewAbort,       names::kViewDrive,       names::kViewTransferOut[1]};
// The abort bands are the only view the profile's redraw draws.
constexpr const char* kProfileViews[] = {names::kViewAbort};

// A running test's state after some blocks, its marks shown as the window
// shows them; the views are the benchmark's to mark.
void PrepareRunningTest(RandomProgram& p) {
  p.setup[XZoom] = 3;
  p.setup[YZoom] = 3;
  p.setup[Units] = 0;
  p.setup[PlotBackground] = 0;
  const float hz[] = {10, 100, 500, 2000};
  const float level[] = {0.001f, 0.1f, 0.1f, 0.001f};
  for (int i = 1; i <= 4; ++i) {
    p.setup.Profile[i].Frequency = hz[i - 1];
    p.setup.Profile[i].Level = level[i - 1];
  }
  for (auto& row : p.setup.Profile.rows) row.AbortDb = 6;
  LoadDesignedMenus(p.window, MainMenuTree());
  SyncMenusFromSetup(p);

  p.run.LoopCount = 40;
  for (int c = 2; c <= 4; ++c) ChannelLoopCount(p, c) = 40;
  p.signals.FreqScale = 4;
  p.signals.ReferenceSum = 300;
  p.signals.Ch1MeanMagnitude = 900;
  p.live.ChannelAccel[1] = 6;
  p.live.ProfileRms = 6;
  for (int c = 1; c <= 4; ++c)
    for (int j = 0; j <= 512; ++j)
      p.signals.ResponseSum[static_cast<std::size_t>(c)][static_cast<std::size_t>(j)] =
          40.0f * (1.5f + std::sin(0.05f * j)) / c;
  for (int j = 0; j <= 256; ++j) {
    p.signals.ReferenceSpectrum[static_cast<std::size_t>(j)] = 3.0f;
    p.signals.DriveSpectrum[static_cast<std::size_t>(j)] = j < 200 ? 20.0f + j % 7 : 0.0f;
  }
  for (int k = 0; k <= 1024; ++k) {
    const auto s = static_cast<std::int16_t>(std::lround((std::sin(0.3 * k) + std::sin(k)) * 500 + 2000));
    p.signals.AcquisitionBuffer[static_cast<std::size_t>(k)] = s;
    p.signals.WaveCh2[static_cast<std::size_t>(k)] = s;
    p.signals.WaveCh3[static_cast<std::size_t>(k)] = s;
    p.signals.WaveCh4[static_cast<std::size_t>(k)] = s;
  }
}

void WireAndPrepare(RandomProgram& p, DrawingSurface& surface) {
  p.io.plot = &surface;
  PrepareRunningTest(p);
}

void BM_DrawSelectedViews_PictureBox(benchmark::State& state) {
  bench::TimePicturePass(state, state.range(2) != 0,
                         bench::PlotPass<RandomProgram>{WireAndPrepare, DrawSelectedViews, kViews});
}
// Picture width and height in pixels, and whether the repaint is timed too.
BENCHMARK(BM_DrawSelectedViews_PictureBox)
    ->ArgNames({"px_w", "px_h", "repaint"})
    ->Args({1920, 1080, 0})
    ->Args({1920, 1080, 1})
    ->Args({2560, 1440, 0})
    ->Args({2560, 1440, 1})
    ->Unit(benchmark::kMillisecond);

// The floor under the full redraw: erase, grid and profile only.
void BM_RedrawPlot_PictureBox(benchmark::State& state) {
  bench::TimePicturePass(state, false, bench::PlotPass<RandomProgram>{WireAndPrepare, RedrawPlot, kProfileViews});
}
BENCHMARK(BM_RedrawPlot_PictureBox)->ArgNames({"px_w", "px_h"})->Args({2560, 1440})->Unit(benchmark::kMillisecond);

void BM_DrawSelectedViews_NullSurface(benchmark::State& state) {
  NullSurface surface(38400, 21600);
  RandomProgram p;
  WireAndPrepare(p, surface);
  bench::ClickViews(p, kViews);
  DrawSelectedViews(p);  // first pass makes the labels it writes
  const long before = g_allocations.load();
  for (auto _ : state) DrawSelectedViews(p);
  state.counters["allocations_per_pass"] = benchmark::Counter(
      static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DrawSelectedViews_NullSurface)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qtx::random

int main(int argc, char** argv) { return qtx::bench::RunOffscreen(argc, argv); }
