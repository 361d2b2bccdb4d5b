// One full RedrawPlot of the shock plot after a demo pulse, with the busiest
// view sets the View menu allows (Ch#2 Response with Drive Waveform, or with
// the spectrum, each with Abort Limits and all three traces), onto the Qt
// picture box at the size of a maximised window: erase, grid, axis numbers,
// legends, views and the status panel, with and without the pass's one
// repaint of the widget.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "card/testing/recording_card.h"
#include "shock/core/live_plot.h"
#include "shock/core/shock_core.h"
#include "shared/qt/picture_box.h"
#include "shared/testing/fake_clock.h"

namespace qtx::shock {
namespace {

void BM_RedrawPlot_PictureBox(benchmark::State& state) {
  PictureBox box;
  box.resize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  box.show();
  QApplication::processEvents();
  RecordingCard card;
  FakeClock clock;
  ShockProgram p;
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
  RedrawPlot(p);
  QApplication::processEvents();
  const bool repaint = state.range(3) != 0;
  for (auto _ : state) {
    RedrawPlot(p);
    if (repaint) QApplication::processEvents();  // the pass's one repaint
  }
  state.counters["width_twips"] = box.OuterWidth();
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

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
