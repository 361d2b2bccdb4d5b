#pragma once
// Pieces of the sine plot's drawing passes that several procedures share.
// Each piece draws without ending the pass; the procedures of live_plot.h
// end theirs with one EndPass.
#include "sine/core/plot_geometry.h"
#include "sine/core/sine_program.h"

namespace qtx::sine {

// The picture's outer size rounded to whole twips: the grid, the profile and
// the traces measure against it. Held in 32 bits: a maximised picture on a
// large screen is wider than 32767 twips.
struct PlotSize {
  double w = 0;
  double h = 0;
  PlotFrame Frame() const { return PlotFrame{0, 0, w, h}; }
};
PlotSize ReadPlotSize(const DrawingSurface& surface);

void DrawGridLines(SineProgram& p);
void DrawProfileLines(SineProgram& p);
// Erase, grid and profile: RedrawPlot without the end of its pass.
void RedrawPlotLines(SineProgram& p);

}  // namespace qtx::sine
