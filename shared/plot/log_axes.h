#pragma once
// Log-log plot geometry shared by the live plots and the printed reports
// that plot against frequency: a frame on a drawing surface, the mappings
// of a frequency and a level into it and back, and the zoom tables that pick
// an axis's scale. Each program brings its own scales, level factors and
// zoom tables as data; nothing here draws or reads program state.
//
// A log axis is given by its scale: the fraction of the frame's extent per
// unit of the natural logarithm. The frequency axis has 1 Hz on the frame's
// left edge; the level axis has the level 1/k on its bottom edge, k being the
// program's level factor for its zoom and units (10000 for g^2/Hz at YZoom
// 1 to 3, say, or 10 for G).
//
// How a program plugs in (its plot_geometry.h):
//   - its zoom tables as rows of AxisZoom, looked up with AxisForZoom;
//   - a PlotFrame for each place it draws: the live plot's whole picture
//     {0, 0, W, H}, the report page's plot box (report::PlotFrameOf);
//   - FrequencyToX and LevelToY with its scales and level factor for every
//     point it draws, XToFrequency and YToLevel for its cursor read-out;
//   - the decade grid and the label anchors of log_grid.h.
#include <cstdint>
#include <optional>
#include <span>

#include "shared/core/drawing_surface.h"

namespace qtx::plot {

// The rectangle that the log axes span, in the surface's own units (twips on
// screen, the printer's units on a page): 1 Hz on the left edge, the
// bottom-of-scale level on the bottom edge.
struct PlotFrame {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;

  double Right() const { return left + width; }
  double Bottom() const { return top + height; }
};

// The rectangle the grid lines run across. Its left and bottom edges carry
// 1 Hz and the bottom-of-scale level. On a screen it is the frame's own
// rectangle; a report page rounds the plot box's top-left corner and not its
// spans, so there the box and the spans differ by a fraction of a unit.
struct PlotBox {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};
PlotBox BoxOf(const PlotFrame& frame);

// The mappings. Callers keep the arguments of the logarithms above zero.
double FrequencyToX(const PlotFrame& frame, float xAxisScale, double hz);
double LevelToY(const PlotFrame& frame, float yAxisScale, double k, double level);

// The inverse mappings of a cursor read-out; both need a frame of positive
// size and a scale above zero. `bottomLevel` is the level on the bottom edge
// (1/k, or what the program's read-out calls it).
double XToFrequency(const PlotFrame& frame, float xAxisScale, double x);
double YToLevel(const PlotFrame& frame, float yAxisScale, double bottomLevel, double y);

// One row of a zoom table: the zoom code, the axis scale it gives and the
// decades its grid lines (for a frequency axis whose grid does not depend on
// the zoom, any count the program likes).
struct AxisZoom {
  float zoom = 0;
  float axisScale = 0;
  std::int16_t decades = 0;
};
// The row whose code equals `zoom` exactly; when none does, `otherwise`
// (a default range), or nothing, so that the caller keeps the scale it had.
std::optional<AxisZoom> AxisForZoom(std::span<const AxisZoom> rows, float zoom,
                                    std::optional<AxisZoom> otherwise = std::nullopt);

// A picture's size as drawing uses it: rounded to whole units (halves to
// even), in a type wide enough for any screen or page.
std::int32_t PlotUnits(double size);

// A live plot's outer size in whole units (PlotUnits): its grid, profile,
// curves and cursor read-out all measure against it. Held as doubles from
// 32-bit units: a maximised picture on a large screen is wider than 32767
// twips.
struct PlotSize {
  double w = 0;
  double h = 0;
  PlotFrame Frame() const { return PlotFrame{0, 0, w, h}; }
};
PlotSize ReadPlotSize(const DrawingSurface& surface);

}  // namespace qtx::plot
