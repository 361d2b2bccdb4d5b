#pragma once
// The shock controller's time-axis plot: the frame and its axis numbers, the
// view titles and legends, the zoom factors and the cursor read-out, the
// views of the View menu and the menu's handlers. The procedures draw through
// the program's DrawingSurface in its own units (twips on picPlot); the pure
// pieces below give the texts and the geometry to any surface, so that the
// printed report names its axes and lays its grid as the plot does.
#include <array>
#include <optional>
#include <string>

#include "shock/core/shock_program.h"
#include "shared/plot/linear_grid.h"

namespace qtx::shock {

// ---- the plot's procedures (plot_grid.cpp, plot_zoom_cursor.cpp)
// PlotWidth and PlotHeight from the picture's outer size, which the grid,
// the legends and the views are laid out on.
void ReadPlotSize(ShockProgram& p);
// Grid lines and ticks over the current picture, without clearing it.
void DrawPlotGrid(ShockProgram& p);
// lblXaxis, lblX1 to lblX5 and whether spnXaxis shows.
void LabelXAxis(ShockProgram& p);
// lblY0 to lblY8 and the three legend lines printed on the plot.
void LabelYAxisAndLegend(ShockProgram& p);
// ViewTitle printed at the top of the plot.
void DrawPlotTitle(ShockProgram& p);
// One zoom step each, then RedrawPlot.
void ZoomXAxisIn(ShockProgram& p);
void ZoomXAxisOut(ShockProgram& p);
void ZoomYAxisIn(ShockProgram& p);
void ZoomYAxisOut(ShockProgram& p);
// A mouse press on picPlot at (x, y) in the picture's units (any button):
// lblCursor shows the time and acceleration there. A picture squeezed to
// nothing has no scale to read against, and the press does nothing.
void ShowCursorReadout(ShockProgram& p, double x, double y);

// ---- the views (plot_views.cpp)
// Draws the views shown in their fixed order from the pulse's analysis;
// on a picture of no size nothing is drawn.
void DrawSelectedViews(ShockProgram& p);

// ---- pure pieces, shared with the printed report

// Zoom bounds. The stepping keeps the factors inside them; a factor that
// came from elsewhere (a profile's XZoom or YZoom) is brought inside where
// it is used.
inline constexpr float kMinTimeZoom = 0.1f, kMaxTimeZoom = 8.0f;
inline constexpr float kMinAmplitudeZoom = 0.01f, kMaxAmplitudeZoom = 4.0f;
// Every zoom the stepping reaches.
inline constexpr float kTimeZoomLadder[] = {0.1f, 0.25f, 0.5f, 1, 2, 4, 8};
inline constexpr float kAmplitudeZoomLadder[] = {0.01f, 0.02f, 0.05f, 0.1f, 0.25f, 0.5f, 1, 2, 4};
float TimeZoomInUse(float timeZoom);
float AmplitudeZoomInUse(float amplitudeZoom);
float TimeZoomStepIn(float timeZoom);
float TimeZoomStepOut(float timeZoom);
float AmplitudeZoomStepIn(float amplitudeZoom);
float AmplitudeZoomStepOut(float amplitudeZoom);

// The picture's grid on a plot of width w and height h.
plot::LinearGrid ScreenGrid(double w, double h);

// Where the axis numbers belong on a plot w x h: lblY0 to lblY8 end at the
// left edge on the top edge and every tenth of the height below it, lblX1 to
// lblX5 hang under 20 % to 100 % of the width.
std::array<plot::AxisLabelAnchor, 14> AxisLabelAnchors(double w, double h);

// The spectrum view's frequency axis. Element k of the 1024-point transform
// (k = 1 is 0 Hz) is the bin of (k - 1) x 1.25 Hz x SampleRateFactor; the
// plot spans the 400 bins drawn, 500 Hz x SampleRateFactor across, whatever
// the time zoom. Screen and page place the bins by the same fraction.
inline constexpr int kSpectrumBins = 400;
double SpectrumBinHz(int k, float sampleRateFactor);
double SpectrumFullScaleHz(float sampleRateFactor);
// Where bin k stands, as a fraction of the plot's width from its left edge.
double SpectrumBinAcross(int k);

// The captions of lblX1 to lblX5 (and lblXaxis): a fifth of the time span or
// of the spectrum's frequency span each.
struct XAxisTexts {
  std::string unit;
  std::array<std::string, 5> numbers;
};
XAxisTexts XAxisNumbers(float timeZoom, float sampleRateFactor, bool spectrum);
// lblY0 (top edge) to lblY8; nothing for a units code that is neither
// English nor metric outside the spectrum view.
std::optional<std::array<std::string, 9>> YAxisNumbers(float amplitudeZoom, float units, bool spectrum);
// The three legend lines with the palette colours of their traces.
struct LegendLine {
  std::string text;
  int color = 0;
};
std::optional<std::array<LegendLine, 3>> LegendLines(float units, bool spectrum);

// The cursor read-out of a point on a plot whose width reads `width` and
// height `height`; nothing for a units code that is neither English nor
// metric, or a plot of no size.
std::optional<std::string> CursorText(float units, float timeZoom, float amplitudeZoom, double x, double y,
                                      double width, double height);

// Where the time-axis views put sample k and a value v on the scale s (the
// zero line at mid-height, upward positive).
struct TimeAxes {
  double w = 0, h = 0;
  float timeZoom = 1, sampleRateFactor = 1, amplitudeZoom = 1;
  double X(double k) const;
  double Y(double v, float scale) const;
};

}  // namespace qtx::shock
