// The plot's axes: grid, legend labels and axis label anchors, the zoom
// commands, the cursor read-out and the displayed channel.
#include <algorithm>
#include <cmath>

#include "random/core/live_plot.h"
#include "random/core/plot_pass.h"
#include "random/core/window_names.h"
#include "shared/core/numbers.h"

namespace qtx::random {
namespace {

// The y-axis numbers name fixed lines of the grid: a decade above the bottom
// edge on the scale of the zoom at which the status panel fills them.
struct YLabelLine {
  const char* label;
  float yAxisScale;
  int decadesAboveBottom;
};
constexpr YLabelLine kYLabelLines[] = {
    {"Label6", 0.0868f, 5},  {"Label5", 0.0868f, 4},  {"Label34", 0.1086f, 3},
    {"Label36", 0.1447f, 2}, {"Label29", 0.0868f, 3}, {"Label30", 0.0868f, 2},
    {"Label37", 0.1447f, 1}, {"Label35", 0.1086f, 1}, {"Label31", 0.0868f, 1},
    {"Label32", 0.0868f, 0},
};

// The frequencies that the words of Label14 name, by XZoom (the status panel
// writes "1 ... 10 ... 100 ... 1000 ... 4000" for 4, "... 500" for 1).
struct XLabelWords {
  int count;
  double hz[5];
};
XLabelWords XLabelWordsFor(float xZoom) {
  if (xZoom == 4) return {5, {1, 10, 100, 1000, 4000}};
  if (xZoom == 3 || xZoom == 2) return {4, {1, 10, 100, 1000, 0}};
  return {4, {1, 10, 100, 500, 0}};
}

// Legend labels beside the plot, in the colours of their curves.
struct Legend {
  const char* label;
  const char* text;
};
constexpr Legend kResponseLegends[] = {
    {"Label41", "Ch#1--"}, {"Label42", "Ch#2--"}, {"Label43", "Ch#3--"}, {"Label44", "Ch#4--"}};
constexpr const char* kResponseItems[] = {"mnuViewCh1", "mnuViewCh2", "mnuViewCh3", "mnuViewCh4"};
constexpr const char* kAverageItems[] = {"mnuViewAveCh1", "mnuViewAveCh2", "mnuViewAveCh3",
                                         "mnuViewAveCh4"};
constexpr const char* kHiddenLegend = "     ";

const Rgb kGridColor = PaletteColor(3);

void SetLegend(WindowModel& window, const char* label, const char* text) {
  LabelState& state = window.Label(label);
  if (state.caption != text) state.caption = text;
}

void WriteLegends(RandomProgram& p) {
  WindowModel& w = p.window;
  for (int n = 0; n < 4; ++n)
    SetLegend(w, kResponseLegends[n].label,
              w.Checked(kResponseItems[n]) ? kResponseLegends[n].text : kHiddenLegend);
  const bool anyAverage = std::any_of(std::begin(kAverageItems), std::end(kAverageItems),
                                      [&](const char* item) { return w.Checked(item); });
  SetLegend(w, "Label45", anyAverage ? " Ave.-- " : kHiddenLegend);
  w.Touch();
}

void SetScales(RandomProgram& p) {
  float& xZoom = p.setup[XZoom];
  if (xZoom == 0) xZoom = 3;
  p.plot.XAxisScale = XAxisScaleFor(xZoom);
  if (const auto axis = LevelAxisFor(p.setup[YZoom])) {
    p.plot.YAxisScale = axis->yAxisScale;
    p.plot.YDecades = axis->yDecades;
  }
}

void ZoomTo(RandomProgram& p, Slot slot, float value) {
  p.setup[slot] = value;
  RedrawPlot(p);
}

}  // namespace

PlotSize ReadPlotSize(const DrawingSurface& surface) {
  return PlotSize{static_cast<double>(PlotUnits(surface.OuterWidth())),
                  static_cast<double>(PlotUnits(surface.OuterHeight()))};
}

void FillAxisLabelAnchors(PlotState& plot, float xZoom, double width, double height) {
  int n = 0;
  for (const YLabelLine& line : kYLabelLines) {
    const double y =
        height - height * line.yAxisScale * std::log(std::pow(10.0, line.decadesAboveBottom));
    plot.AxisLabelAnchors[n++] = AxisLabelAnchor{line.label, -1, 0.0, y, AnchorPoint::RightMiddle};
  }
  const XLabelWords words = XLabelWordsFor(xZoom);
  const float scale = XAxisScaleFor(xZoom);
  for (int i = 0; i < words.count; ++i) {
    const double x = std::clamp(width * scale * std::log(words.hz[i]), 0.0, std::max(width, 0.0));
    plot.AxisLabelAnchors[n++] = AxisLabelAnchor{"Label14", i, x, height, AnchorPoint::TopCentre};
  }
  plot.AxisLabelAnchorCount = n;
}

void DrawGridLines(RandomProgram& p) {
  SetScales(p);
  if (p.io.plot != nullptr) {
    DrawingSurface& s = *p.io.plot;
    const PlotSize size = ReadPlotSize(s);
    const double w = size.w, h = size.h;
    for (int i = 0; i < p.plot.YDecades; ++i) {
      const double decade = std::pow(10.0, i);
      for (int j = 1; j <= 10; ++j) {
        const double up = std::min(h * p.plot.YAxisScale * std::log(j * decade), h);
        s.Line(0, h - up, w, h - up, kGridColor);
      }
    }
    // 1 to 1000 Hz; lines beyond the right edge lie on it.
    for (int i = 0; i <= 2; ++i) {
      const double decade = std::pow(10.0, i);
      for (int j = 1; j <= 10; ++j) {
        const double x = std::min(w * p.plot.XAxisScale * std::log(j * decade), w);
        s.Line(x, 0, x, h, kGridColor);
      }
    }
    if (p.setup[XZoom] == 4) {
      // 2000 and 3000 Hz, which the decades above stop short of.
      s.Line(0.912 * w, 0, 0.912 * w, h, kGridColor);
      s.Line(0.961 * w, 0, 0.961 * w, h, kGridColor);
    }
    FillAxisLabelAnchors(p.plot, p.setup[XZoom], w, h);
  }
  WriteLegends(p);
}

void DrawPlotGrid(RandomProgram& p) {
  DrawGridLines(p);
  if (p.io.plot != nullptr) p.io.plot->EndPass();
}

void ZoomXAxisIn(RandomProgram& p) { ZoomTo(p, XZoom, std::max(p.setup[XZoom] - 1, 1.0f)); }
void ZoomXAxisOut(RandomProgram& p) { ZoomTo(p, XZoom, std::min(p.setup[XZoom] + 1, 4.0f)); }
void ZoomYAxisIn(RandomProgram& p) { ZoomTo(p, YZoom, std::max(p.setup[YZoom] - 1, -1.0f)); }
void ZoomYAxisOut(RandomProgram& p) { ZoomTo(p, YZoom, std::min(p.setup[YZoom] + 1, 4.0f)); }

void ShowCursorReadout(RandomProgram& p, double x, double y) {
  if (p.io.plot == nullptr) return;
  const PlotSize size = ReadPlotSize(*p.io.plot);
  // A plot squeezed to nothing, or one whose grid was never drawn, has no
  // scale to read a position against.
  if (!(size.w > 0 && size.h > 0 && p.plot.XAxisScale > 0 && p.plot.YAxisScale > 0)) return;

  p.run.CursorX = static_cast<float>(x);
  p.run.CursorY = static_cast<float>(y);
  if (p.io.clock != nullptr) p.run.CursorShownAt = p.io.clock->MonotonicSeconds();
  LabelState& label = p.window.Label(names::kLblCursor);
  if (const auto base = CursorBaseLevel(p.setup[Units], p.setup[YZoom])) {
    // Read against the same width the grid is drawn on, so a click on the
    // line of a frequency reads that frequency.
    const PlotFrame frame = size.Frame();
    const double hz = XToFrequency(frame, p.plot.XAxisScale, p.run.CursorX);
    const double level = YToLevel(frame, p.plot.YAxisScale, *base, p.run.CursorY);
    label.caption = "  Freq. = " + FormatPattern(hz, "####.#") + " Hz. " + ", ASD = " +
                    FormatPattern(level, "##.####");
  }
  label.visible = true;
  p.window.Touch();
}

void CycleDisplayChannel(RandomProgram& p) {
  std::int16_t channel = static_cast<std::int16_t>(p.run.DisplayChannel + 1);
  if (channel > 4 || channel < 1) channel = 1;
  p.run.DisplayChannel = channel;
  p.window.SetCaption(names::kLblChannel, "CH#" + std::to_string(channel));
  p.window.Touch();
}

}  // namespace qtx::random
