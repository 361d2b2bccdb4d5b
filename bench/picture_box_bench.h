#pragma once
// What the live-plot benchmarks share: a picture box shown offscreen at the
// size of a maximised window, the View items clicked as the window clicks
// them, a check of what one pass draws, one drawing pass timed on the box
// with or without the widget's repaint, and a main() that brings up the
// offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "shared/core/command_table.h"
#include "shared/qt/picture_box.h"
#include "shared/testing/recording_surface.h"

namespace qtx::bench {

// A pass is timed with these View items ticked.
using ViewItems = std::span<const char* const>;

// Clicks each item whose mark differs from what is wanted (every item ticked
// but `leftOut`) through the command the window runs for it, so that the
// views are where the drawing reads them. The View menu clears the marks of
// the views that cannot be shown with the one clicked, so the items come in an
// order in which no click clears the mark of an item before it. Empty when
// every mark then shows what was wanted, else the item that does not.
template <class Program>
std::string ClickViews(Program& p, ViewItems items, std::string_view leftOut = {}) {
  for (const char* item : items) {
    if (p.window.Checked(item) != (item != leftOut)) HandleCommand(p, item);
  }
  for (const char* item : items) {
    if (p.window.Checked(item) != (item != leftOut)) return item;
  }
  return {};
}

// How the program of a benchmark is made ready on a surface (wired to it,
// brought to the state drawn, the marks shown as the window shows them) and
// what one timed pass runs.
template <class Program>
struct PlotPass {
  std::function<void(Program&, DrawingSurface&)> prepare;
  std::function<void(Program&)> pass;
  ViewItems views;
};

// What the second pass draws of a program made ready on `surface`, with
// every view ticked but `leftOut`, as the timed passes follow one drawn
// before them; nothing when a click left a mark wrong (named in `wrongMark`).
template <class Program>
std::optional<std::vector<DrawRecord>> RecordPass(const PlotPass<Program>& plot, RecordingSurface& surface,
                                                  std::string_view leftOut, std::string& wrongMark) {
  const auto p = std::make_unique<Program>();
  plot.prepare(*p, surface);
  wrongMark = ClickViews(*p, plot.views, leftOut);
  if (!wrongMark.empty()) return std::nullopt;
  plot.pass(*p);
  surface.ClearRecords();
  plot.pass(*p);
  return surface.records;
}

inline bool SameRecords(const std::vector<DrawRecord>& a, const std::vector<DrawRecord>& b) {
  const auto fields = [](const DrawRecord& r) {
    return std::tie(r.kind, r.x1, r.y1, r.x2, r.y2, r.color, r.width, r.style, r.fontSize,
                    r.text);
  };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](const DrawRecord& x, const DrawRecord& y) { return fields(x) == fields(y); });
}

// What a pass draws on a recording surface the size of `picture`: its records
// with every view ticked, and how many of the views drew: a view drew when
// the pass draws otherwise with it left out. An error names a view that
// changes nothing, or a mark its click leaves wrong.
struct DrawnViews {
  std::size_t records = 0;
  int views = 0;
  std::string error;
};
template <class Program>
DrawnViews RecordDrawnViews(const DrawingSurface& picture, const PlotPass<Program>& plot) {
  std::string wrongMark;
  const auto record = [&](std::string_view leftOut) {
    RecordingSurface surface(picture.ScaleWidth(), picture.ScaleHeight());
    surface.SetOuterSize(picture.OuterWidth(), picture.OuterHeight());
    return RecordPass(plot, surface, leftOut, wrongMark);
  };
  DrawnViews drawn;
  const auto all = record({});
  for (const char* view : plot.views) {
    if (!all) break;
    const auto without = record(view);
    if (!without) break;
    if (SameRecords(*without, *all)) {
      drawn.error = std::string(view) + ": ticked, the pass draws nothing else";
      break;
    }
    ++drawn.views;
  }
  if (!wrongMark.empty()) drawn.error = wrongMark + ": its click leaves the mark wrong";
  if (all) drawn.records = all->size();
  return drawn;
}

// Reports what the pass draws as the counters `records` and `views`; a view
// that draws nothing or a wrong mark ends the benchmark with an error: it
// would time a plot the window never shows. The check is made once for each
// picture size and set of views: with or without the repaint, the pass draws
// the same.
template <class Program>
bool CheckDrawnViews(benchmark::State& state, const DrawingSurface& picture, const PlotPass<Program>& plot) {
  static std::map<std::tuple<double, double, const void*>, DrawnViews> checked;
  const auto key = std::make_tuple(picture.ScaleWidth(), picture.ScaleHeight(), plot.views.data());
  auto it = checked.find(key);
  if (it == checked.end()) it = checked.emplace(key, RecordDrawnViews(picture, plot)).first;
  const DrawnViews& drawn = it->second;
  if (!drawn.error.empty()) {
    state.SkipWithError(drawn.error.c_str());
    return false;
  }
  state.counters["records"] = static_cast<double>(drawn.records);
  state.counters["views"] = drawn.views;
  return true;
}

// Times the pass on a picture box of state.range(0) x state.range(1) pixels
// (15 twips each at 96 dpi) after checking what it draws (CheckDrawnViews);
// the program is made ready and drawn once first. The repaint that each pass
// asks for is timed too when `repaint`.
template <class Program>
void TimePicturePass(benchmark::State& state, bool repaint, const PlotPass<Program>& plot) {
  PictureBox box;
  box.resize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  box.show();
  QApplication::processEvents();
  if (!CheckDrawnViews(state, box, plot)) return;
  const auto p = std::make_unique<Program>();
  plot.prepare(*p, box);
  ClickViews(*p, plot.views);
  plot.pass(*p);
  QApplication::processEvents();
  for (auto _ : state) {
    plot.pass(*p);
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
