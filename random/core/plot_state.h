#pragma once
// State of the live plot (axes, zoom, cursor) kept between drawing passes.
#include <array>
#include <cstdint>

namespace qtx::random {

// Which point of a label's text is pinned to its anchor.
enum class AnchorPoint {
  RightMiddle,  // the text ends at x, centred on y (numbers left of the plot)
  TopCentre,    // the text hangs below y, centred on x (numbers under the plot)
};

// Where a main-window label that names a grid line belongs, so that the window
// can line it up with the grid at any size. Positions are twips in picPlot's
// drawing coordinates (the origin of every line the plot draws, the top-left
// corner of its drawing area), measured on the outer size that the grid is
// laid out on; they may lie outside the picture (the y-axis numbers end at
// its left edge, the x-axis words hang below its bottom edge). A window maps
// them as it maps a drawn point, e.g. PictureBox::ToPixel plus the drawing
// area's offset in the window. A `word` of -1 places the whole
// caption; 0, 1, ... places that blank-separated word of the caption on its
// own (Label14 holds all x-axis numbers in one caption spaced with blanks,
// which cannot line up at every width when drawn as one text).
struct AxisLabelAnchor {
  const char* label = "";
  int word = -1;
  double x = 0;
  double y = 0;
  AnchorPoint point = AnchorPoint::RightMiddle;
};

// Ten y-axis numbers and at most five x-axis words.
inline constexpr int kMaxAxisLabelAnchors = 15;

struct PlotState {
  // Fraction of the plot width per unit of ln(Hz); 0 until the first grid.
  float XAxisScale = 0;
  // Fraction of the plot height per unit of ln(ASD); 0 until the first grid.
  float YAxisScale = 0;
  // ASD decades gridded.
  std::int16_t YDecades = 3;
  // Turns the summed magnitude spectra into the units of the reference
  // spectrum (100 x sqrt(g^2/Hz)); recomputed by every drawing pass.
  float SpectrumDisplayScale = 1;

  // Refreshed by every DrawPlotGrid from the picture's size; a window that
  // resizes picPlot between grids can refresh them with
  // FillAxisLabelAnchors (live_plot.h).
  std::array<AxisLabelAnchor, kMaxAxisLabelAnchors> AxisLabelAnchors{};
  int AxisLabelAnchorCount = 0;
};

}  // namespace qtx::random
