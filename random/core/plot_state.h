#pragma once
// State of the live plot (axes, zoom, cursor) kept between drawing passes.
#include <array>
#include <cstdint>

#include "shared/plot/log_grid.h"

namespace qtx::random {

// Where a main-window label that names a grid line belongs (the shared
// AxisLabelAnchor): twips in picPlot's drawing coordinates (the origin of
// every line the plot draws, the top-left corner of its drawing area),
// measured on the outer size that the grid is laid out on. A window maps them
// as it maps a drawn point, e.g. PictureBox::ToPixel plus the drawing area's
// offset in the window. Label14 holds all x-axis numbers in one caption
// spaced with blanks; its words are anchored one by one.
using plot::AnchorPoint;
using plot::AxisLabelAnchor;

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

  // What the View menu shows that no setting slot keeps: the drawing reads
  // these, the marks only show them. The starting values are the window's
  // designed marks.
  std::array<bool, 4> WaveformShown{};  // Ch#1 to Ch#4 at 0..3
  bool DriveShown = false;
  bool AbortBandsShown = true;
  // The Transfer Function > Output item ticked, 1 to 4, 0 none. A click
  // stores it in TransferChannel; opening a profile changes only the slot.
  int TransferItem = 0;
  // Demo mode simulates all four channels and shows their responses whatever
  // the Ch#n View slots hold, each until its item is clicked (0..3).
  std::array<bool, 4> DemoShowsResponse{};
};

}  // namespace qtx::random
