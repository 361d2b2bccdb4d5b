#pragma once
// The live plot of the random controller: axes, zoom and cursor, the profile
// with its abort bands, the measured views.
#include "random/core/random_program.h"

namespace qtx::random {

void DrawPlotGrid(RandomProgram& p);
void DrawProfile(RandomProgram& p);
void RedrawPlot(RandomProgram& p);
void DrawSelectedViews(RandomProgram& p);
// A mouse press on picPlot at (x, y) in the picture's units.
void ShowCursorReadout(RandomProgram& p, double x, double y);
void CycleDisplayChannel(RandomProgram& p);

}  // namespace qtx::random
