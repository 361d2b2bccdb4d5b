#include "random/core/live_plot.h"
#include "random/core/random_core.h"

namespace qtx::random {

void RedrawResizedPlot(RandomProgram& p) {
  // An opened report picture is what the operator asked to see: drawing the
  // plot over it would throw it away.
  if (p.run.ReportShown) return;
  // With the averages still held (a paused, stopped or finished test) the
  // measured views come back with the grid and the profile.
  DrawSelectedViews(p);
}

}  // namespace qtx::random
