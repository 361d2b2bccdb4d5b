// The redraws of the whole plot: the one every plot-changing command calls,
// and the one of a plot that has a new size.
#include "random/core/live_plot.h"
#include "random/core/plot_pass.h"
#include "random/core/random_core.h"

namespace qtx::random {

void RedrawPlot(RandomProgram& p) {
  RedrawPlotLines(p);
  if (p.io.plot != nullptr) p.io.plot->EndPass();
}

void RedrawResizedPlot(RandomProgram& p) {
  // An opened report picture is what the operator asked to see: drawing the
  // plot over it would throw it away.
  if (p.run.ReportShown) return;
  // With the averages still held (a paused, stopped or finished test) the
  // measured views come back with the grid and the profile.
  DrawSelectedViews(p);
}

}  // namespace qtx::random
