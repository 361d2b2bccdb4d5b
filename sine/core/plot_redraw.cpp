// The redraws: the whole plot after a command changed it, and the plot at
// its new size with the sweep's traces drawn again.
#include "shared/plot/plot_background.h"
#include "sine/core/live_plot.h"
#include "sine/core/plot_pass.h"

namespace qtx::sine {

void RedrawPlotLines(SineProgram& p) {
  plot::EraseLivePlot(p.io.plot, p.setup[PlotBackground], p.run.ReportShown);
  DrawGridLines(p);
  DrawProfileLines(p);
}

void RedrawPlot(SineProgram& p) {
  RedrawPlotLines(p);
  DrawFinishedTestTraces(p);
  if (p.io.plot != nullptr) p.io.plot->EndPass();
}

void RedrawResizedPlot(SineProgram& p) {
  // An opened report picture is what the operator asked to see: drawing the
  // plot over it would throw it away.
  if (p.run.ReportShown) return;
  RedrawPlotLines(p);
  if (p.io.plot == nullptr) return;
  DrawHistoryTraces(p, *p.io.plot);
  p.io.plot->EndPass();
}

}  // namespace qtx::sine
