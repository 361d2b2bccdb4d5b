// One full RedrawPlot of the shock plot after a demo pulse, with the busiest
// view sets the View menu allows, onto the Qt picture box at the size of a
// maximised window: erase, grid, axis numbers, legends, views and the status
// panel, with and without the pass's one repaint of the widget.
#include "bench/picture_box_bench.h"
#include "card/testing/recording_card.h"
#include "shock/core/live_plot.h"
#include "shock/core/shock_core.h"
#include "shock/core/window_names.h"
#include "shared/testing/fake_clock.h"

namespace qtx::shock {
namespace {

// Ch#2 Response with its velocity and displacement, beside the drive with the
// abort limits, or beside the spectrum, whose axis in hertz leaves the limits
// out. The response is drawn in acceleration whatever that item says. Ch#2
// comes first: its click clears the drive's and the spectrum's marks, theirs
// leave its own.
constexpr const char* kDriveViews[] = {names::kViewCh2, names::kViewDrive, names::kViewAbort, names::kViewVel,
                                       names::kViewDisp};
constexpr const char* kSpectrumViews[] = {names::kViewCh2, names::kViewSrs, names::kViewVel, names::kViewDisp};

void BM_RedrawPlot_PictureBox(benchmark::State& state) {
  RecordingCard card;
  FakeClock clock;
  const bench::PlotPass<ShockProgram> plot{
      [&](ShockProgram& p, DrawingSurface& surface) {
        p.io.card = &card;
        p.io.clock = &clock;
        p.io.plot = &surface;
        StartController(p);
        p.run.Equalized = true;
        FireShockAndSample(p);
      },
      [](ShockProgram& p) { RedrawPlot(p); },
      state.range(2) != 0 ? bench::ViewItems(kSpectrumViews) : bench::ViewItems(kDriveViews)};
  bench::TimePicturePass(state, state.range(3) != 0, plot);
}
// Picture width and height in pixels; 0 the drive beside Ch#2, 1 the
// spectrum; whether the widget's repaint is timed too.
BENCHMARK(BM_RedrawPlot_PictureBox)
    ->ArgNames({"px_w", "px_h", "spectrum", "repaint"})
    ->ArgsProduct({{1920}, {1080}, {0, 1}, {0, 1}})
    ->ArgsProduct({{2560}, {1440}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qtx::shock

int main(int argc, char** argv) { return qtx::bench::RunOffscreen(argc, argv); }
