/*
 * Lays out the log plot of a report page in fractions of the page's width and height. PlotFrameOf
 * places the frame 15% in from the left and 10% down, 75% wide and 60% high. DrawLogGrid builds
 * decade grid lines over the plot box and draws the level and frequency lines in their own
 * colours. PrintFrequencyAxisNumbers labels the frequency axis just below the frame for the zoom
 * in use.
 */
#include "shared/report/report_log_plot.h"

namespace qtx::report {

namespace {

// 0.71 of the height is just under the frame's bottom edge at 0.1 + 0.6 = 0.7.
constexpr double kFrequencyAxisY = 0.71;

}  // namespace

plot::PlotFrame PlotFrameOf(const PageGeometry& g) {
  // For example, a page 10000 twips wide and 8000 high gives a frame at x 1500, y 800, 7500 wide
  // and 4800 high.
  return plot::PlotFrame{0.15 * g.width, 0.1 * g.height, 0.75 * g.width, 0.6 * g.height};
}

plot::PlotBox PlotBoxOf(const PageGeometry& g) {
  return plot::PlotBox{static_cast<double>(g.plotLeft), static_cast<double>(g.plotTop), g.PlotRight(),
                       g.PlotBottom()};
}

void DrawLogGrid(DrawingSurface& page, const PageGeometry& g, const plot::LogGrid& grid, Rgb levelColor,
                 Rgb frequencyColor) {
  // These are the same 75% and 60% spans that PlotFrameOf uses.
  const plot::DecadeGridLines lines = plot::DecadeGrid(PlotBoxOf(g), 0.75 * g.width, 0.6 * g.height, grid);
  plot::DrawLines(page, lines.level, levelColor);
  plot::DrawLines(page, lines.frequency, frequencyColor);
}

void PrintFrequencyAxisNumbers(DrawingSurface& page, const PageGeometry& g, float xZoom,
                               std::span<const FrequencyAxisNumbers> ranges) {
  // The leading "1 " is printed even when no range matches the zoom.
  PrintTextAt(page, g, 0.147, kFrequencyAxisY, "1 ");
  for (const FrequencyAxisNumbers& range : ranges) {
    // The zoom is compared as an exact float. Only the first matching range prints, because of the
    // return below.
    if (range.xZoom != xZoom) continue;
    for (const PlacedText& number : range.numbers) {
      // Entries with no text leave a gap in the axis labels.
      if (number.text) PrintTextAt(page, g, number.x, kFrequencyAxisY, number.text);
    }
    return;
  }
}

}  // namespace qtx::report
