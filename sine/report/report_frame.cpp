#include "shared/report/report_log_plot.h"
#include "sine/core/plot_geometry.h"
#include "sine/report/sine_report.h"

namespace qtx::sine {

namespace {

// The frequency lines have always been printed in the colour value 4 (a red
// of 4 out of 255), practically black in both colour modes.
constexpr Rgb kFrequencyLineColor{4, 0, 0};

}  // namespace

void PrintReportFrame(DrawingSurface& page, const SineReportSnapshot& s) {
  const report::PageGeometry g = report::ReadPageGeometry(page);
  report::DrawReportFrame(page, g, s.printColorMode, [&](Rgb grid) {
    report::DrawLogGrid(page, g, SineLogGrid(s.xAxisScale, s.xZoom, s.yAxisScale, s.yDecades), grid,
                        kFrequencyLineColor);
  });
}

}  // namespace qtx::sine
