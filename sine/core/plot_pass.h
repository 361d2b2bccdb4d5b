#pragma once
// Pieces of the sine plot's drawing passes that several procedures share.
// Each piece draws without ending the pass; the procedures of live_plot.h
// end theirs with one EndPass.
#include "sine/core/plot_geometry.h"
#include "sine/core/sine_program.h"

namespace qtx::sine {

using plot::PlotSize;
using plot::ReadPlotSize;

void DrawGridLines(SineProgram& p);
void DrawProfileLines(SineProgram& p);
// Erase, grid and profile: RedrawPlot without the end of its pass.
void RedrawPlotLines(SineProgram& p);

}  // namespace qtx::sine
