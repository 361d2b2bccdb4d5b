#include "shared/plot/linear_grid.h"
#include "shared/report/report_log_plot.h"
#include "shared/report/report_page.h"
#include "shock/report/shock_report.h"

namespace qtx::shock {

namespace {

// Ten divisions each way, the rows counted down from the plot's top edge
// (its bottom edge is the box's solid line); two ticks a row on the left,
// five a column along the bottom.
plot::LinearGrid PageGrid(const report::PageGeometry& g) {
  return plot::LinearGrid{report::PlotBoxOf(g), g.X(0.075), 10, g.Y(0.06), 10, plot::RowOrigin::Top,
                          2, g.X(0.01), 5, g.Y(0.01)};
}

}  // namespace

void PrintReportFrame(DrawingSurface& page, const ShockReportSnapshot& s) {
  const report::PageGeometry g = report::ReadPageGeometry(page);
  report::DrawReportFrame(page, g, s.printColorMode, [&](Rgb grid) {
    plot::DrawLinearGrid(page, plot::LinearGridOn(PageGrid(g)), grid);
  });
}

}  // namespace qtx::shock
