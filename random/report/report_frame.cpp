/*
 * Draws the page frame and grid. It reads the page size afresh, then lets the shared frame drawer
 * draw the border and status boxes. The drawer hands back, through a callback, the grid colour for
 * the print colour mode, and the log-log grid for the live plot's current scales is drawn in that
 * colour.
 */
#include <span>

#include "random/core/plot_geometry.h"
#include "random/core/random_state.h"
#include "random/report/random_report.h"
#include "shared/report/report_log_plot.h"

namespace qtx::random {

void PrintReportFrame(DrawingSurface& page, const RandomReportSnapshot& s) {
  const report::PageGeometry g = report::ReadPageGeometry(page);
  // The 4000 Hz range adds its 2000 and 3000 Hz lines.
  const std::span<const double> extra =
      s.xZoom == k4000HzZoom ? std::span<const double>(kReportExtraFrequencyLines) : std::span<const double>();
  // The grid is drawn inside the callback, so it uses the colour DrawReportFrame picks and lands
  // between the border's lines and the boxes' lines.
  report::DrawReportFrame(page, g, s.printColorMode, [&](Rgb grid) {
    report::DrawLogGrid(page, g, RandomLogGrid(s.xAxisScale, s.yAxisScale, s.yDecades, extra), grid, grid);
  });
}

}  // namespace qtx::random
