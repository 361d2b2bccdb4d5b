#include <algorithm>
#include <cmath>

#include "random/report/random_report.h"
#include "shared/report/report_page.h"

namespace qtx::random {

using report::PageGeometry;

namespace {

// Ten lines per decade; a line beyond the scale lies on the top edge.
void DrawLevelGrid(DrawingSurface& page, const PageGeometry& g, const RandomReportSnapshot& s, Rgb color) {
  const double h = g.height;
  for (int i = 0; i < s.yDecades; ++i) {
    for (int j = 1; j <= 10; ++j) {
      const double y = g.PlotBottom() - 0.6 * std::min(s.yAxisScale * h * std::log(j * std::pow(10.0, i)), h);
      page.Line(g.plotLeft, y, g.PlotRight(), y, color);
    }
  }
}

// 1 Hz to 1000 Hz; a line beyond the range lies on the right edge.
void DrawFrequencyGrid(DrawingSurface& page, const PageGeometry& g, const RandomReportSnapshot& s, Rgb color) {
  const double w = g.width;
  for (int i = 0; i <= 2; ++i) {
    for (int j = 1; j <= 10; ++j) {
      const double x = g.plotLeft + 0.75 * std::min(s.xAxisScale * w * std::log(j * std::pow(10.0, i)), w);
      page.Line(x, g.plotTop, x, g.PlotBottom(), color);
    }
  }
  if (s.xZoom == 4) {
    // 2000 Hz and 3000 Hz of the 4000 Hz range.
    for (const double at : {0.684, 0.72}) {
      const double x = g.plotLeft + g.X(at);
      page.Line(x, g.plotTop, x, g.PlotBottom(), color);
    }
  }
}

}  // namespace

void PrintReportFrame(DrawingSurface& page, const RandomReportSnapshot& s) {
  const PageGeometry g = report::ReadPageGeometry(page);
  const Rgb frame = report::ModeColor(s.printColorMode, report::kFrameColorIndex);
  const Rgb grid = report::ModeColor(s.printColorMode, report::kGridColorIndex);

  report::DrawPageFrameAndPlotBox(page, g, frame);
  report::BeginDottedGrid(page);
  DrawLevelGrid(page, g, s, grid);
  DrawFrequencyGrid(page, g, s, grid);
  report::EndDottedGrid(page);
  report::DrawStatusBoxes(page, g, frame);
}

}  // namespace qtx::random
