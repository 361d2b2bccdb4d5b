// The plot's axes: grid, legend labels and axis label anchors, the zoom
// commands, the cursor read-out and the displayed channel.
#include <algorithm>
#include <span>

#include "random/core/live_plot.h"
#include "random/core/plot_pass.h"
#include "random/core/random_core.h"
#include "random/core/window_names.h"
#include "shared/core/numbers.h"

namespace qtx::random {
namespace {

// The y-axis numbers name fixed lines of the grid: a decade above the bottom
// edge on the scale of the zoom at which the status panel fills them.
constexpr plot::LevelLabelLine kYLabelLines[] = {
    {names::kYAxisNumbers[0], 0.0868f, 5}, {names::kYAxisNumbers[1], 0.0868f, 4},
    {names::kYAxisNumbers[2], 0.1086f, 3}, {names::kYAxisNumbers[3], 0.1447f, 2},
    {names::kYAxisNumbers[4], 0.0868f, 3}, {names::kYAxisNumbers[5], 0.0868f, 2},
    {names::kYAxisNumbers[6], 0.1447f, 1}, {names::kYAxisNumbers[7], 0.1086f, 1},
    {names::kYAxisNumbers[8], 0.0868f, 1}, {names::kYAxisNumbers[9], 0.0868f, 0},
};

// The frequencies that the words of Label14 name, by XZoom (the status panel
// writes "1 ... 10 ... 100 ... 1000 ... 4000" for 4, "... 500" for 1).
constexpr double k4000HzWords[] = {1, 10, 100, 1000, 4000};
constexpr double k2000HzWords[] = {1, 10, 100, 1000};
constexpr double k500HzWords[] = {1, 10, 100, 500};
std::span<const double> XLabelWordsFor(float xZoom) {
  if (xZoom == k4000HzZoom) return k4000HzWords;
  if (xZoom == k2000HzZoom || xZoom == 2) return k2000HzWords;
  return k500HzWords;
}

// Legend labels beside the plot, in the colours of their curves.
struct Legend {
  const char* label;
  const char* text;
};
constexpr Legend kResponseLegends[] = {
    {names::kResponseLegend[0], "Ch#1--"},
    {names::kResponseLegend[1], "Ch#2--"},
    {names::kResponseLegend[2], "Ch#3--"},
    {names::kResponseLegend[3], "Ch#4--"}};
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
              ResponseShown(p, n + 1) ? kResponseLegends[n].text : kHiddenLegend);
  const bool anyAverage = std::any_of(std::begin(names::kViewAverage), std::end(names::kViewAverage),
                                      [&](const char* item) { return MarkedBySetting(p, item); });
  SetLegend(w, names::kAverageLegend, anyAverage ? " Ave.-- " : kHiddenLegend);
}

void SetScales(RandomProgram& p) {
  float& xZoom = p.setup[XZoom];
  if (xZoom == kZoomNotSet) xZoom = k2000HzZoom;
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

void FillAxisLabelAnchors(PlotState& plot, float xZoom, double width, double height) {
  const std::size_t n = plot::FillAxisLabelAnchors(plot.AxisLabelAnchors, PlotFrame{0, 0, width, height},
                                                   kYLabelLines, XAxisScaleFor(xZoom),
                                                   {names::kXAxisNumbers, XLabelWordsFor(xZoom)});
  plot.AxisLabelAnchorCount = static_cast<int>(n);
}

void DrawGridLines(RandomProgram& p) {
  SetScales(p);
  if (p.io.plot != nullptr) {
    DrawingSurface& s = *p.io.plot;
    const PlotFrame frame = ReadPlotSize(s).Frame();
    // The 4000 Hz range adds 2000 and 3000 Hz, which the decades stop short of.
    const std::span<const double> extra =
        p.setup[XZoom] == k4000HzZoom ? std::span<const double>(kLiveExtraFrequencyLines) : std::span<const double>();
    const plot::DecadeGridLines grid =
        plot::DecadeGrid(frame, RandomLogGrid(p.plot.XAxisScale, p.plot.YAxisScale, p.plot.YDecades, extra));
    plot::DrawLines(s, grid.level, kGridColor);
    plot::DrawLines(s, grid.frequency, kGridColor);
    FillAxisLabelAnchors(p.plot, p.setup[XZoom], frame.width, frame.height);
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
}

void CycleDisplayChannel(RandomProgram& p) {
  std::int16_t channel = static_cast<std::int16_t>(p.run.DisplayChannel + 1);
  if (channel > 4 || channel < 1) channel = 1;
  p.run.DisplayChannel = channel;
  p.window.SetCaption(names::kLblChannel, "CH#" + std::to_string(channel));
}

}  // namespace qtx::random
