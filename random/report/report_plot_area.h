#pragma once
// The live plot's log-log axes laid on the report page's plot box: 1 Hz on
// its left edge (0.15 W), the bottom-of-scale level on its bottom edge
// (0.7 H), 0.75 W across and 0.6 H down, with the live plot's own scales.
#include "random/core/plot_geometry.h"
#include "shared/report/report_page.h"

namespace qtx::random {

inline PlotFrame ReportPlotFrame(const report::PageGeometry& g) {
  return PlotFrame{0.15 * g.width, 0.1 * g.height, 0.75 * g.width, 0.6 * g.height};
}

}  // namespace qtx::random
