// The plot's axes: scales, grid, legend labels and axis label anchors, the
// zoom commands and the cursor read-out.
#include <algorithm>
#include <array>
#include <iterator>
#include <span>

#include "shared/core/numbers.h"
#include "shared/plot/plot_background.h"
#include "sine/core/live_plot.h"
#include "sine/core/plot_pass.h"
#include "sine/core/sine_core.h"
#include "sine/core/window_names.h"

namespace qtx::sine {

namespace {

const Rgb kGridColor = PaletteColor(3);

// Legend labels beside the plot, in the colours of their traces.
struct Legend {
  const char* label;
  const char* text;
};
constexpr Legend kResponseLegends[kChannels] = {
    {names::kLegendCh1, "Ch#1--"}, {names::kLegendCh2, "Ch#2--"}, {names::kLegendCh3, "Ch#3--"}, {names::kLegendCh4, "Ch#4--"}};
constexpr Legend kAverageLegend{names::kLegendAverage, "Ave.-- "};
constexpr Legend kDriveLegend{names::kLegendDrive, "Drive-"};
constexpr Legend kTransferLegend{names::kLegendTransfer, "Trans-"};
constexpr const char* kHiddenLegend = "     ";

// The level numbers name fixed lines: a decade above the bottom edge on the
// scale of the zoom at which the status panel fills them (YZoom 3 and 0
// share the four-label column).
constexpr plot::LevelLabelLine kLevelLabelLines[] = {
    {names::kYAxisNumber29, 0.1315f, 3}, {names::kYAxisNumber34, 0.189f, 2}, {names::kYAxisNumber36, 0.333f, 1}, {names::kYAxisNumber30, 0.1315f, 2},
    {names::kYAxisNumber35, 0.189f, 1},  {names::kYAxisNumber31, 0.1315f, 1}, {names::kYAxisNumber32, 0.1315f, 0},
};
// The frequencies that the words of Label14 name, by XZoom.
constexpr double k10kHzWords[] = {1, 10, 100, 1000, 10000};
constexpr double k1kHzWords[] = {1, 10, 100, 1000};
constexpr double k100HzWords[] = {1, 10, 100};
std::span<const double> FrequencyWordsFor(float xZoom) {
  if (xZoom == k10kHzZoom) return k10kHzWords;
  if (xZoom == k1kHzZoom) return k1kHzWords;
  return k100HzWords;
}

// The texts of Label14 under the frequency grid, by XZoom.
struct FrequencyNumbers {
  float xZoom;
  const char* text;
};
constexpr FrequencyNumbers kFrequencyNumbers[] = {
    {3, "1                             10                             100                           1000                    10000"},
    {2, "1                                          10                                        100                                  1000"},
    {1, "1                                                               10                                                             100"},
};

// The level axis's unit and its numbers by the units: the labels of
// kLevelLabelLines from top to bottom, columns YZoom 3 to 0; nullptr is a
// label left blank.
using LevelColumn = std::array<const char*, std::size(kLevelLabelLines)>;
constexpr float kYZoomCodes[4] = {3, 2, 1, 0};
struct LevelNumbers {
  float units;
  const char* unit;
  std::array<LevelColumn, 4> columns;
};
constexpr LevelNumbers kLevelNumbers[] = {
    {0,
     "G-PEAK",
     {{
         {" 100.", nullptr, nullptr, " 10.0", nullptr, "  1.0", "  0.1"},
         {nullptr, " 10.0", nullptr, nullptr, "  1.0", nullptr, "  0.1"},
         {nullptr, nullptr, "  1.0", nullptr, nullptr, nullptr, "  0.1"},
         {"  10.", nullptr, nullptr, "  1.0", nullptr, "  0.1", " 0.01"},
     }}},
    {1,
     " M/S^2",
     {{
         {" 1000", nullptr, nullptr, " 100.", nullptr, "  10.", "  1.0"},
         {nullptr, "  100", nullptr, nullptr, "  10.", nullptr, "  1.0"},
         {nullptr, nullptr, "  10.", nullptr, nullptr, nullptr, "  1.0"},
         {"  100", nullptr, nullptr, "  10.", nullptr, "  1.0", "  0.1"},
     }}},
};
constexpr const char* kBlankLevelNumber = "     ";

// The cursor's read-out by the units: the level on the bottom edge of the
// YZoom 1 to 3 scales and of the YZoom 0 scale (a decade lower), and the word
// before the level on the YZoom 0 scale, which names its unit.
struct CursorUnits {
  float units;
  double bottom;
  double bottomLow;
  const char* lowWord;
};
constexpr CursorUnits kCursorUnits[] = {
    {0, 0.1, 0.01, ", G = "},
    {1, 0.9807, 0.09807, ", M/S^2 = "},
};
constexpr const char* kCursorWord = ", Acc = ";

void WriteLegends(SineProgram& p) {
  WindowModel& w = p.window;
  const auto show = [&w](const Legend& legend, bool shown) {
    w.SetCaption(legend.label, shown ? legend.text : kHiddenLegend);
  };
  for (int c = 1; c <= kChannels; ++c) show(kResponseLegends[c - 1], ResponseShown(p, c));
  show(kAverageLegend, p.setup[AverageMask] > 0);
  show(kDriveLegend, p.signals.DriveShown);
  // In the colours of their traces on this background: pale on white, the
  // average's and the drive's take their darker partners as the traces do.
  const auto paint = [&p, &w](const Legend& legend, int color) {
    LabelState& label = w.Label(legend.label);
    label.foreColor = plot::TraceColorOn(color, p.setup[PlotBackground]);
    label.colorSet = true;
  };
  paint(kAverageLegend, kAverageColorIndex);
  paint(kDriveLegend, kDriveColorIndex);
  show(kTransferLegend, TransferChannelShown(p).has_value());
}

void SetScales(SineProgram& p) {
  const LevelAxis level = LevelAxisFor(p.setup[YZoom]);
  p.signals.YAxisScale = level.yAxisScale;
  p.signals.YDecades = level.yDecades;
  if (p.setup[XZoom] == kZoomNotSet) p.setup[XZoom] = k10kHzZoom;
  p.signals.XAxisScale = XAxisScaleFor(p.setup[XZoom]);
}

void FillAxisLabelAnchors(SineProgram& p, const PlotFrame& frame) {
  const float xZoom = XZoomInUse(p.setup[XZoom]);
  p.signals.AxisLabelAnchorCount = static_cast<int>(plot::FillAxisLabelAnchors(
      p.signals.AxisLabelAnchors, frame, kLevelLabelLines, XAxisScaleFor(xZoom), {names::kXAxisNumbers, FrequencyWordsFor(xZoom)}));
}

// The zoom code stepped from the one in use, so that a foreign code zooms
// from the range the plot shows.
void StepZoom(SineProgram& p, Slot slot, float step) {
  const float inUse = slot == XZoom ? XZoomInUse(p.setup[slot]) : YZoomInUse(p.setup[slot]);
  const float lowest = slot == XZoom ? 1 : 0;
  p.setup[slot] = std::clamp(inUse + step, lowest, 3.0f);
  RedrawPlot(p);
}

}  // namespace

void WriteAxisNumbers(SineProgram& p) {
  WindowModel& w = p.window;
  // The numbers of the range the grid shows, also for a zoom code no range
  // stands for.
  const float xZoom = XZoomInUse(p.setup[XZoom]);
  for (const FrequencyNumbers& x : kFrequencyNumbers) {
    if (x.xZoom == xZoom) w.SetCaption(names::kXAxisNumbers, x.text);
  }
  const float units = p.setup[Units];
  const auto level = std::find_if(std::begin(kLevelNumbers), std::end(kLevelNumbers),
                                  [units](const LevelNumbers& l) { return l.units == units; });
  if (level == std::end(kLevelNumbers)) return;
  w.SetCaption(names::kLblAxisUnit, level->unit);
  const float yZoom = YZoomInUse(p.setup[YZoom]);
  for (std::size_t col = 0; col < std::size(kYZoomCodes); ++col) {
    if (yZoom != kYZoomCodes[col]) continue;
    for (std::size_t row = 0; row < std::size(kLevelLabelLines); ++row) {
      const char* text = level->columns[col][row];
      w.SetCaption(kLevelLabelLines[row].label, text ? text : kBlankLevelNumber);
    }
  }
}

void ResetPlotPens(SineProgram& p) {
  if (p.io.plot == nullptr) return;
  const PlotSize size = ReadPlotSize(*p.io.plot);
  PlotPens& pens = p.signals.Pens;
  if (OnLogAxis(p.run.DriveFrequency)) {
    pens.x = static_cast<float>(FrequencyToX(size.Frame(), p.signals.XAxisScale, p.run.DriveFrequency));
  }
  for (int c = 1; c <= kChannels; ++c) pens.ch[static_cast<std::size_t>(c)] = static_cast<float>(size.h);
  pens.average = static_cast<float>(size.h);
  pens.drive = static_cast<float>(size.h);
}

void DrawGridLines(SineProgram& p) {
  SetScales(p);
  ResetPlotPens(p);
  if (p.io.plot != nullptr) {
    DrawingSurface& s = *p.io.plot;
    const PlotFrame frame = ReadPlotSize(s).Frame();
    const SineSignals& g = p.signals;
    const plot::DecadeGridLines grid =
        plot::DecadeGrid(frame, SineLogGrid(g.XAxisScale, p.setup[XZoom], g.YAxisScale, g.YDecades));
    plot::DrawLines(s, grid.level, kGridColor);
    plot::DrawLines(s, grid.frequency, kGridColor);
    FillAxisLabelAnchors(p, frame);
  }
  WriteLegends(p);
}

void DrawPlotGrid(SineProgram& p) {
  DrawGridLines(p);
  if (p.io.plot != nullptr) p.io.plot->EndPass();
}

void ZoomXAxisIn(SineProgram& p) { StepZoom(p, XZoom, -1); }
void ZoomXAxisOut(SineProgram& p) { StepZoom(p, XZoom, 1); }
void ZoomYAxisIn(SineProgram& p) { StepZoom(p, YZoom, -1); }
void ZoomYAxisOut(SineProgram& p) { StepZoom(p, YZoom, 1); }

void ShowCursorReadout(SineProgram& p, double x, double y) {
  if (p.io.plot == nullptr) return;
  const PlotSize size = ReadPlotSize(*p.io.plot);
  // A plot squeezed to nothing, or one whose grid was never drawn, has no
  // scale to read a position against.
  const SineSignals& g = p.signals;
  if (!(size.w > 0 && size.h > 0 && g.XAxisScale > 0 && g.YAxisScale > 0)) return;

  RunState& run = p.run;
  run.CursorX = static_cast<float>(x);
  run.CursorY = static_cast<float>(y);
  if (p.io.clock != nullptr) run.CursorShownAt = p.io.clock->MonotonicSeconds();
  LabelState& label = p.window.Label(names::kLblCursor);
  label.visible = true;
  const float units = p.setup[Units];
  const auto row = std::find_if(std::begin(kCursorUnits), std::end(kCursorUnits),
                                [units](const CursorUnits& u) { return u.units == units; });
  if (row == std::end(kCursorUnits)) return;

  // Read against the frame the grid is drawn on, so that a click on the line
  // of a frequency reads that frequency.
  const bool low = YZoomInUse(p.setup[YZoom]) == 0;
  const PlotFrame frame = size.Frame();
  const double hz = plot::XToFrequency(frame, g.XAxisScale, run.CursorX);
  const double level = plot::YToLevel(frame, g.YAxisScale, low ? row->bottomLow : row->bottom, run.CursorY);
  label.caption = "  Freq. = " + FormatPattern(hz, "####.#") + " Hz. " + (low ? row->lowWord : kCursorWord) +
                  FormatPattern(level, "###.##");
}

}  // namespace qtx::sine
