/*
 * Draws the pieces every report page shares, in surface units worked out from fractions of the
 * printable width and height held in a PageGeometry. DrawReportFrame runs them in order: the frame
 * and plot box, a grid the caller draws between dotted and solid pen settings, then the status
 * boxes. PrintStatusTexts then fills those boxes in the same 4 x 4 layout. DashedPath keeps its
 * dash phase across LineTo calls, so one object must draw a whole curve for its dashes to run on.
 */
#include "shared/report/report_page.h"

#include <algorithm>
#include <cmath>

#include "shared/core/numbers.h"
#include "shared/core/program_codes.h"

namespace qtx::report {

namespace {

// Left edges of the status texts, each about 0.001 W right of the box edge 0.074 + 0.2217 c that
// DrawStatusBoxes uses.
constexpr double kStatusColumns[4] = {0.075, 0.297, 0.518, 0.74};
// Text tops, 0.005 H below each box top at 0.75 + 0.05 r.
constexpr double kStatusRows[4] = {0.755, 0.805, 0.855, 0.905};

// Palette colours of the frames and grids of all three pages.
constexpr int kFrameColorIndex = 3;  // cyan
constexpr int kGridColorIndex = 2;   // green

// The grids are dotted lines of width 1; the pen goes back to solid after.
void BeginDottedGrid(DrawingSurface& page) {
  page.SetDrawWidth(1);
  page.SetDrawStyle(DrawStyle::Dotted);
}

void EndDottedGrid(DrawingSurface& page) { page.SetDrawStyle(DrawStyle::Solid); }

// Where the text of column c, row r of the status boxes starts (fractions).
struct PagePoint {
  double x = 0;
  double y = 0;
};

// Indices are masked with & 3, so any column or row picks one of the four table entries.
PagePoint StatusTextSpot(int column, int row) {
  // The time of day has always stood a hair right of its column.
  if (column == 1 && row == 2) return {0.2973, kStatusRows[2]};
  return {kStatusColumns[column & 3], kStatusRows[row & 3]};
}

}  // namespace

// With a surface of 16000 by 11000 units this gives plotLeft 2400 and plotTop 1100, while
// PlotRight and PlotBottom stay unrounded at 14400 and 7700.
PageGeometry ReadPageGeometry(const DrawingSurface& page) {
  PageGeometry g;
  g.width = RoundToInt32(page.ScaleWidth());
  g.height = RoundToInt32(page.ScaleHeight());
  g.plotLeft = RoundToInt32(0.15 * g.width);
  g.plotTop = RoundToInt32(0.1 * g.height);
  return g;
}

Rgb ModeColor(PrintColor printColorMode, int colorIndex, int monoIndex) {
  return PaletteColor(printColorMode == PrintColor::kColors ? colorIndex : monoIndex);
}

// Each rectangle starts with Line and goes round with LineTo from the current position, so the
// four calls of a rectangle must stay in order; the ties join matching corners of the two borders.
void DrawPageFrameAndPlotBox(DrawingSurface& page, const PageGeometry& g, Rgb color) {
  page.SetDrawWidth(3);
  page.SetDrawStyle(DrawStyle::Solid);

  page.Line(g.X(0.01), g.Y(0.01), g.X(0.99), g.Y(0.01), color);
  page.LineTo(g.X(0.99), g.Y(0.99), color);
  page.LineTo(g.X(0.01), g.Y(0.99), color);
  page.LineTo(g.X(0.01), g.Y(0.01), color);

  page.Line(g.X(0.025), g.Y(0.025), g.X(0.975), g.Y(0.025), color);
  page.LineTo(g.X(0.975), g.Y(0.975), color);
  page.LineTo(g.X(0.025), g.Y(0.975), color);
  page.LineTo(g.X(0.025), g.Y(0.025), color);

  page.Line(g.X(0.01), g.Y(0.01), g.X(0.025), g.Y(0.025), color);
  page.Line(g.X(0.99), g.Y(0.01), g.X(0.975), g.Y(0.025), color);
  page.Line(g.X(0.99), g.Y(0.99), g.X(0.975), g.Y(0.975), color);
  page.Line(g.X(0.01), g.Y(0.99), g.X(0.025), g.Y(0.975), color);

  page.Line(g.plotLeft, g.plotTop, g.PlotRight(), g.plotTop, color);
  page.LineTo(g.PlotRight(), g.PlotBottom(), color);
  page.LineTo(g.plotLeft, g.PlotBottom(), color);
  page.LineTo(g.plotLeft, g.plotTop, color);
}

void DrawStatusBoxes(DrawingSurface& page, const PageGeometry& g, Rgb color) {
  page.SetDrawWidth(3);
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      page.Box(g.X(0.074 + 0.2217 * c), g.Y(0.75 + 0.05 * r), g.X(0.274 + 0.2217 * c), g.Y(0.79 + 0.05 * r),
               color);
    }
  }
  page.SetDrawWidth(1);
}

// The grid is drawn between BeginDottedGrid and EndDottedGrid, so drawGrid gets the dotted pen and
// its colour, and the status boxes after it come out solid.
void DrawReportFrame(DrawingSurface& page, const PageGeometry& g, PrintColor printColorMode,
                     const std::function<void(Rgb gridColor)>& drawGrid) {
  const Rgb frame = ModeColor(printColorMode, kFrameColorIndex);
  DrawPageFrameAndPlotBox(page, g, frame);
  BeginDottedGrid(page);
  drawGrid(ModeColor(printColorMode, kGridColorIndex));
  EndDottedGrid(page);
  DrawStatusBoxes(page, g, frame);
}

DashedPath::DashedPath(DrawingSurface& page, const PageGeometry& g, Rgb color, DashPattern pattern)
    : page_(page), color_(color) {
  // Fractions become surface units here: with W = 16000, a pattern {0.01, 0.005} gives dashes of
  // 160 and gaps of 80.
  for (const double fraction : pattern) {
    // A length of nothing would never be left.
    if (fraction > 0) lengths_.push_back(g.X(fraction));
  }
  // An odd count would leave a dash without its gap, so such a pattern falls back to a solid line.
  if (lengths_.size() % 2 != 0) lengths_.clear();
  if (!lengths_.empty()) left_ = lengths_[0];
}

void DashedPath::MoveTo(double x, double y) {
  x_ = x;
  y_ = y;
  page_.SetCurrentX(x);
  page_.SetCurrentY(y);
}

void DashedPath::LineTo(double x, double y) {
  if (lengths_.empty()) {
    page_.Line(x_, y_, x, y, color_);
    MoveTo(x, y);
    return;
  }
  // With lengths 160 and 80, a segment 300 long draws 160, skips 80 as gap, then draws 60 more,
  // leaving 100 of that dash for the next LineTo.
  const double length = std::hypot(x - x_, y - y_);
  double done = 0;
  // Even dash indices are drawn and odd ones skipped; a zero-length segment never enters the loop,
  // so nothing divides by zero.
  while (length - done > 0) {
    const double step = std::min(left_, length - done);
    const double from = done / length;
    const double to = (done + step) / length;
    if (dash_ % 2 == 0) {
      page_.Line(x_ + from * (x - x_), y_ + from * (y - y_), x_ + to * (x - x_), y_ + to * (y - y_), color_);
    }
    done += step;
    left_ -= step;
    if (left_ <= 0) {
      dash_ = (dash_ + 1) % lengths_.size();
      left_ = lengths_[dash_];
    }
  }
  MoveTo(x, y);
}

void PrintTextAt(DrawingSurface& page, const PageGeometry& g, double x, double y, std::string_view text) {
  page.SetCurrentX(g.X(x));
  page.SetCurrentY(g.Y(y));
  page.Print(text);
}

// Column-first loops match the texts[4 c + r] order; texts[6] is column 1, row 2, the shifted
// spot.
void PrintStatusTexts(DrawingSurface& page, const PageGeometry& g, const std::array<std::string, 16>& texts) {
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      const PagePoint spot = StatusTextSpot(c, r);
      PrintTextAt(page, g, spot.x, spot.y, texts[static_cast<std::size_t>(4 * c + r)]);
    }
  }
}

void PrintTitle(DrawingSurface& page, const PageGeometry& g, std::string_view title) {
  PrintTextAt(page, g, 0.2, 0.07, title);
}

void PrintEditionHeader(DrawingSurface& page, const PageGeometry& g, int editionCode,
                        std::string_view product, const HeaderPlaces& places) {
  const auto line = EditionHeaderLine(editionCode, product, places);
  if (line) PrintTextAt(page, g, line->x, line->y, line->text);
}

}  // namespace qtx::report
