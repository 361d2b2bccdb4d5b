#include "shock/core/live_plot.h"
#include "shock/core/shock_core.h"
#include "shared/plot/plot_background.h"

namespace qtx::shock {

// Draws what the last analysis holds; the amplitude, the traces and the
// peaks are the pulse's own (pulse_analysis.h), never set here.
void RedrawPlot(ShockProgram& p) {
  // The picture takes the background its slot names, also when the slot came
  // from an opened profile rather than from the View menu.
  plot::EraseLivePlot(p.io.plot, p.setup[PlotBackground], p.run.ReportShown);
  DrawPlotGrid(p);
  LabelXAxis(p);
  LabelYAxisAndLegend(p);
  DrawSelectedViews(p);
  UpdateStatusPanel(p);
  if (p.io.plot) p.io.plot->EndPass();
}

void RedrawResizedPlot(ShockProgram& p) {
  p.resizeRedraw.running = true;
  RedrawPlot(p);
  p.resizeRedraw.running = false;
}

}  // namespace qtx::shock
