// One full RedrawPlot of the shock plot after a demo pulse, with the busiest
// view sets the View menu allows (Ch#2 Response with Drive Waveform, or with
// the spectrum, each with Abort Limits and all three traces), onto the Qt
// picture box at the size of a maximised window: erase, grid, axis numbers,
// legends, views and the status panel, with and without the pass's one
// repaint of the widget.
#include "bench/picture_box_bench.h"
#include "card/testing/recording_card.h"
#include "shock/core/live_plot.h"
#include "shock/core/shock_core.h"
#include "shared/testing/fake_clock.h"

namespace qtx::shock {
namespace {

void BM_RedrawPlot_PictureBox(benchmark::State& state) {
  RecordingCard card;
  FakeClock clock;
  ShockProgram p;
  const auto prepare = [&](PictureBox& box) {
    p.io.card = &card;
    p.io.clock = &clock;
    p.io.plot = &box;
    StartController(p);
    p.run.Equalized = 1;
    FireShockAndSample(p);
    p.window.Check(names::kViewTest, false);
    p.window.Check(names::kViewCh2, true);
    p.window.Check(state.range(2) != 0 ? names::kViewSrs : names::kViewDrive, true);
    p.window.Check(names::kViewAbort, true);
    for (const char* trace : {names::kViewAcc, names::kViewVel, names::kViewDisp}) p.window.Check(trace, true);
  };
  bench::TimePicturePass(state, state.range(3) != 0, prepare, [&] { RedrawPlot(p); });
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
