#pragma once
// Pieces of the live plot's drawing passes that several procedures share.
// Each piece draws without ending the pass; the public procedures of
// live_plot.h end theirs with one EndPass.
#include "random/core/plot_geometry.h"
#include "random/core/random_program.h"

namespace qtx::random {

using plot::PlotSize;
using plot::ReadPlotSize;

void DrawGridLines(RandomProgram& p);
void DrawProfileLines(RandomProgram& p);
void ClearPlotToBackground(RandomProgram& p);
// Erase, grid and profile: what RedrawPlot does before it ends the pass.
void RedrawPlotLines(RandomProgram& p);

}  // namespace qtx::random
