#pragma once
// The decade grid of a log-log plot and the anchors of the labels that name
// its lines, as pure functions of a frame and the program's scales: a grid is
// a function from a frame to lines, tested value by value. The live plots
// draw the lines on their picture, the reports on the page's plot box; each
// program passes its own scales, decade counts and edge rule as a LogGrid.
//
// One program grids 1 to 1000 Hz in three decades of ten lines and lays
// lines past the far edge onto it; another grids its decades with nine lines
// each (j = 10 is the next decade's first) and leaves lines
// past an edge where they fall, for the picture or page to clip:
//   LogGrid{xAxisScale, {XZoom rounded + 1, 9}, yAxisScale, {YDecades, 10},
//           OffScale::WhereItFalls}
#include <array>
#include <cstddef>
#include <span>

#include "shared/core/drawing_surface.h"
#include "shared/plot/log_axes.h"

namespace qtx::plot {

// Which values of an axis carry a line: j x 10^i for the decades i = 0 to
// decades - 1 and j = 1 to linesPerDecade, 1 on the axis's origin edge.
struct DecadeSteps {
  int decades = 0;
  int linesPerDecade = 10;
};

// A line whose value lies past the far edge of its axis (the frame's right
// or top edge): laid onto that edge, or drawn where it falls.
enum class OffScale { OntoTheEdge, WhereItFalls };

struct PlotLine {
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
};

// Up to 64 lines, held without allocation: the live plot draws its grid on
// every control tick. Lines past the capacity are left out; no table of ours
// comes near it (the largest has 50 level and 32 frequency lines), and
// only a hand-made zoom code could ask for more decades, which would lie far
// beyond the edge.
class GridLines {
 public:
  static constexpr std::size_t kCapacity = 64;

  void Add(const PlotLine& line) {
    if (count_ < kCapacity) lines_[count_++] = line;
  }
  std::size_t size() const { return count_; }
  const PlotLine& operator[](std::size_t i) const { return lines_[i]; }
  const PlotLine* begin() const { return lines_.data(); }
  const PlotLine* end() const { return lines_.data() + count_; }

 private:
  std::array<PlotLine, kCapacity> lines_{};
  std::size_t count_ = 0;
};

struct LogGrid {
  float xAxisScale = 0;
  DecadeSteps frequency;
  float yAxisScale = 0;
  DecadeSteps level;
  OffScale offScale = OffScale::OntoTheEdge;
  // Further frequency lines at fractions of the width from the left edge,
  // after the decades (a 4000 Hz range's 2000 and 3000 Hz).
  std::span<const double> extraFrequencyLines;
};

struct DecadeGridLines {
  GridLines level;      // horizontal, box left to right, decade by decade upwards
  GridLines frequency;  // vertical, box top to bottom, decade by decade rightwards
};

// The grid on `box`, whose frequency axis spans `width` from its left edge
// and level axis `height` up from its bottom edge.
DecadeGridLines DecadeGrid(const PlotBox& box, double width, double height, const LogGrid& grid);
// The grid on a frame's own rectangle.
DecadeGridLines DecadeGrid(const PlotFrame& frame, const LogGrid& grid);

// Each line, in order, in one colour with the surface's current pen.
void DrawLines(DrawingSurface& surface, const GridLines& lines, Rgb color);

// Which point of a label's text is pinned to its anchor.
enum class AnchorPoint {
  RightMiddle,  // the text ends at x, centred on y (numbers left of the plot)
  TopCentre,    // the text hangs below y, centred on x (numbers under the plot)
};

// Where a window label that names a grid line belongs, so that the window
// can line it up with the grid at any size. Positions are in the frame's
// units and may lie outside the picture (the y-axis numbers end at its left
// edge, the x-axis words hang below its bottom edge). A `word` of -1 places
// the whole caption; 0, 1, ... places that blank-separated word of the
// caption on its own (one label holding all x-axis numbers spaced with
// blanks cannot line up at every width when drawn as one text).
struct AxisLabelAnchor {
  const char* label = "";
  int word = -1;
  double x = 0;
  double y = 0;
  AnchorPoint point = AnchorPoint::RightMiddle;
};

// A y-axis label naming the level line `decadesAboveBottom` decades above
// the bottom edge on the scale `yAxisScale`: the scale of the zoom at which
// the program fills that label, which need not be the current one.
struct LevelLabelLine {
  const char* label = "";
  float yAxisScale = 0;
  int decadesAboveBottom = 0;
};
// The words of one x-axis label, each under the line of its frequency; a
// frequency past the right edge puts its word on the edge.
struct FrequencyWords {
  const char* label = "";
  std::span<const double> hz;
};

// The anchors of the y-axis labels, then of the x-axis words, written into
// `out` from its start; the number written (at most out.size()).
std::size_t FillAxisLabelAnchors(std::span<AxisLabelAnchor> out, const PlotFrame& frame,
                                 std::span<const LevelLabelLine> levels, float xAxisScale,
                                 const FrequencyWords& words);

}  // namespace qtx::plot
