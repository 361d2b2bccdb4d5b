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
// The traces of the history's rows, and where the next drawing pass goes on
// from (response_history.cpp).
void DrawHistoryTraces(SineProgram& p, DrawingSurface& s);
// The traces of the test that finished last, from its history rows, while
// they stand: a finished test stays on the plot through every redraw until
// the next Servo On or the next row recorded.
void DrawFinishedTestTraces(SineProgram& p);

}  // namespace qtx::sine
