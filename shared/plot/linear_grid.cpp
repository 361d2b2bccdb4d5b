/*
 * Turns a box and its divisions into four groups of line segments, then draws those groups in one
 * colour. LinearGridOn computes every segment, and DrawLinearGrid draws them in the order rows,
 * left ticks, columns, bottom ticks.
 */
#include "shared/plot/linear_grid.h"

namespace qtx::plot {

LinearGridLines LinearGridOn(const LinearGrid& g) {
  LinearGridLines lines;
  const PlotBox& b = g.box;
  const bool fromBottom = g.rowOrigin == RowOrigin::Bottom;
  const double origin = fromBottom ? b.bottom : b.top;
  // Rows step up from the bottom edge or down from the top edge; bottom 100, step 10, i=2 gives
  // y=80.
  const auto rowY = [&](double step, int i) { return fromBottom ? origin - step * i : origin + step * i; };
  for (int i = 0; i < g.rows; ++i) {
    const double y = rowY(g.rowStep, i);
    lines.rows.Add({b.left, y, b.right, y});
  }
  if (g.leftTicksPerRow > 0) {
    const double step = g.rowStep / g.leftTicksPerRow;
    // Starting at i=0 ticks the origin edge; rows*ticks ticks stop one short of the far edge.
    for (int i = 0; i < g.rows * g.leftTicksPerRow; ++i) {
      const double y = rowY(step, i);
      lines.leftTicks.Add({b.left, y, b.left + g.leftTickLength, y});
    }
  }
  // Starting at 1 leaves the left edge unlined.
  for (int i = 1; i <= g.columns; ++i) {
    const double x = b.left + g.columnStep * i;
    lines.columns.Add({x, b.top, x, b.bottom});
  }
  if (g.bottomTicksPerColumn > 0) {
    const double step = g.columnStep / g.bottomTicksPerColumn;
    // With 10 columns and 5 ticks each, j runs 1 to 49, so neither end is ticked.
    for (int j = 1; j < g.columns * g.bottomTicksPerColumn; ++j) {
      const double x = b.left + step * j;
      lines.bottomTicks.Add({x, b.bottom - g.bottomTickLength, x, b.bottom});
    }
  }
  return lines;
}

void DrawLinearGrid(DrawingSurface& surface, const LinearGridLines& lines, Rgb color) {
  DrawLines(surface, lines.rows, color);
  DrawLines(surface, lines.leftTicks, color);
  DrawLines(surface, lines.columns, color);
  DrawLines(surface, lines.bottomTicks, color);
}

}  // namespace qtx::plot
