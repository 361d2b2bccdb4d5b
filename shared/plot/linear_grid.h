#pragma once
// The grid of a linear plot (a time axis against an amplitude axis) as a
// pure function of a box and its divisions, so that the live plot and the
// printed page lay the same lines, each on its own box and with its own
// spans.
//
// Horizontal lines stand one row apart, counted from the edge that carries
// the first of them: the live plot lines its bottom edge and leaves the top
// to the picture's border, the page lines the top of its plot box and leaves
// the bottom to the box's solid edge. Short ticks subdivide the rows along
// the left edge (from the first line's edge on, that edge included) and the
// columns along the bottom edge (neither end included). Vertical lines stand
// one column apart from the left edge, the left edge itself not lined.
//
//   live plot W x H:  {BoxOf({0, 0, W, H}), 0.1 W, 10, 0.1 H, 10,
//                      RowOrigin::Bottom, 2, 0.015 W, 5, 0.035 H}
//   page plot box:    {box, 0.075 W, 10, 0.06 H, 10, RowOrigin::Top,
//                      2, 0.01 W, 5, 0.01 H}
#include "shared/plot/log_grid.h"

namespace qtx::plot {

enum class RowOrigin { Bottom, Top };

struct LinearGrid {
  PlotBox box;
  double columnStep = 0;
  int columns = 0;
  double rowStep = 0;
  int rows = 0;
  RowOrigin rowOrigin = RowOrigin::Bottom;
  int leftTicksPerRow = 0;
  double leftTickLength = 0;
  int bottomTicksPerColumn = 0;
  double bottomTickLength = 0;
};

struct LinearGridLines {
  GridLines rows;         // horizontal, across the box, from the origin edge on
  GridLines leftTicks;    // from the left edge inwards, from the origin edge on
  GridLines columns;      // vertical, box top to bottom, left to right
  GridLines bottomTicks;  // from the bottom edge upwards, left to right
};

LinearGridLines LinearGridOn(const LinearGrid& grid);

// The grid in the order the plots draw it: rows, left ticks, columns, bottom
// ticks, all in one colour.
void DrawLinearGrid(DrawingSurface& surface, const LinearGridLines& lines, Rgb color);

}  // namespace qtx::plot
