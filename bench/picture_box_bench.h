#pragma once
// What the live-plot benchmarks share: a picture box shown offscreen at the
// size of a maximised window, one drawing pass timed on it with or without
// the widget's repaint, and a main() that brings up the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <functional>

#include "shared/qt/picture_box.h"

namespace qtx::bench {

// Times `pass` on a picture box of state.range(0) x state.range(1) pixels
// (15 twips each at 96 dpi), after `prepare` has wired the box in and drawn
// once; the repaint that each pass asks for is timed too when `repaint`.
inline void TimePicturePass(benchmark::State& state, bool repaint,
                            const std::function<void(PictureBox&)>& prepare, const std::function<void()>& pass) {
  PictureBox box;
  box.resize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  box.show();
  QApplication::processEvents();
  prepare(box);
  pass();
  QApplication::processEvents();
  for (auto _ : state) {
    pass();
    if (repaint) QApplication::processEvents();
  }
  state.counters["width_twips"] = box.OuterWidth();
}

// The benchmarks' main on the offscreen platform unless told another.
inline int RunOffscreen(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace qtx::bench
