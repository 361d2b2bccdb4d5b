#pragma once
// The page pieces that every program's report shares: the page
// geometry, the double border with its corner ties, the plot box, the 4 x 4
// status boxes and their texts, the title and the edition header line.
//
// Every position on a report page is a fraction of the printable width W and
// height H, measured from the printable area's top-left corner, y downwards.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/core/drawing_surface.h"
#include "shared/core/edition_table.h"
#include "shared/core/program_codes.h"

namespace qtx::report {

// W and H as whole units of the surface, read afresh by every printing
// procedure. They are held in 32 bits: a page of 32768 units or more (large
// paper measured in twips) prints instead of failing.
struct PageGeometry {
  std::int32_t width = 0;   // W
  std::int32_t height = 0;  // H
  std::int32_t plotLeft = 0;  // 0.15 W rounded
  std::int32_t plotTop = 0;   // 0.1 H rounded

  double X(double fraction) const { return fraction * width; }
  double Y(double fraction) const { return fraction * height; }
  // The plot box's right and bottom edges are not rounded.
  double PlotRight() const { return 0.9 * width; }
  double PlotBottom() const { return 0.7 * height; }
};

// The printable size rounded to whole units, halves to even.
PageGeometry ReadPageGeometry(const DrawingSurface& page);

// `PrintColorMode` kColors prints an element in its palette colour; every
// other mode (monochrome, never chosen) in its monochrome colour.
Rgb ModeColor(PrintColor printColorMode, int colorIndex, int monoIndex = 0);

// Outer and inner border, the four corner ties and the plot box, in that
// order, with pen width 3, solid.
void DrawPageFrameAndPlotBox(DrawingSurface& page, const PageGeometry& g, Rgb color);
// The 16 status boxes, row by row, with pen width 3; leaves pen width 1.
void DrawStatusBoxes(DrawingSurface& page, const PageGeometry& g, Rgb color);

// What every page's PrintReportFrame draws: the page frame and plot box in
// the frame colour of `printColorMode`, the dotted grid that `drawGrid`
// draws (given the grid colour of the mode), then the status boxes. The pen
// is left solid and 1 wide.
void DrawReportFrame(DrawingSurface& page, const PageGeometry& g, PrintColor printColorMode,
                     const std::function<void(Rgb gridColor)>& drawGrid);

// A dash pattern: lengths as fractions of W, drawn and left alternately,
// drawn first; an empty pattern is a solid line.
using DashPattern = std::span<const double>;

// A polyline in a dash pattern that runs on from segment to segment, so that
// a curve of many short segments shows its dashes as a straight line would
// (a pen's own dashes start afresh with every segment, and look solid).
// Each drawn stretch is a line of the pen's width in `color`; the current
// position ends at the last point given.
class DashedPath {
 public:
  DashedPath(DrawingSurface& page, const PageGeometry& g, Rgb color, DashPattern pattern);
  void MoveTo(double x, double y);
  void LineTo(double x, double y);

 private:
  DrawingSurface& page_;
  Rgb color_;
  std::vector<double> lengths_;  // in the surface's units
  std::size_t dash_ = 0;         // the dash or gap under way
  double left_ = 0;              // what is left of it
  double x_ = 0, y_ = 0;
};

// A text with its top-left corner at (x W, y H).
void PrintTextAt(DrawingSurface& page, const PageGeometry& g, double x, double y, std::string_view text);

// One text just inside the top-left corner of each status box, printed
// column by column, top to bottom: texts[4 c + r] goes in column c, row r.
void PrintStatusTexts(DrawingSurface& page, const PageGeometry& g, const std::array<std::string, 16>& texts);

// The test title line above the plot.
void PrintTitle(DrawingSurface& page, const PageGeometry& g, std::string_view title);

// The header line of an edition, the program's product text and its own
// blanks and places (shared/core/edition_table.h); none for a code outside
// 1 to 12.
void PrintEditionHeader(DrawingSurface& page, const PageGeometry& g, int editionCode,
                        std::string_view product, const HeaderPlaces& places);

}  // namespace qtx::report
