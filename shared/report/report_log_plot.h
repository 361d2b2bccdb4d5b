#pragma once
// The log-log plot box of the report pages that plot against frequency: the
// frames that the shared plot geometry maps into, the decade grid on the
// box, and the frequency-axis numbers under it. Each program passes its
// scales and its table of numbers; a page with linear axes does not use this.
#include <cstdint>
#include <span>

#include "shared/core/drawing_surface.h"
#include "shared/plot/log_grid.h"
#include "shared/report/report_page.h"

namespace qtx::report {

// The frame the curves and the profile map into: 1 Hz at 0.15 W, the
// bottom-of-scale level at 0.7 H, 0.75 W across and 0.6 H up, none of it
// rounded.
plot::PlotFrame PlotFrameOf(const PageGeometry& g);
// The box the grid lines run across: from the rounded corner (PlotLeft,
// PlotTop) to 0.9 W and 0.7 H, as the plot box is drawn.
plot::PlotBox PlotBoxOf(const PageGeometry& g);

// The decade grid on the plot box, its axes spanning 0.75 W from PlotLeft
// and 0.6 H up from 0.7 H: the level lines, then the frequency lines, each
// set in its colour (a page may draw its frequency lines near-black).
void DrawLogGrid(DrawingSurface& page, const PageGeometry& g, const plot::LogGrid& grid, Rgb levelColor,
                 Rgb frequencyColor);

// A text with its left edge at x W.
struct PlacedText {
  double x = 0;
  const char* text = nullptr;
};
// The numbers of one frequency range, after the "1 " that every range has.
struct FrequencyAxisNumbers {
  float xZoom = 0;
  PlacedText numbers[4];
};
// "1 " at 0.147 W, then the numbers of the row whose code equals `xZoom`
// (none for a code without a row), on one line at 0.71 H just under the
// plot. Each table places its numbers a little left of their lines.
void PrintFrequencyAxisNumbers(DrawingSurface& page, const PageGeometry& g, float xZoom,
                               std::span<const FrequencyAxisNumbers> ranges);

}  // namespace qtx::report
