#pragma once
// The live plot of the random controller: axes, zoom and cursor, the profile
// with its abort bands, the measured views. Every public procedure that draws
// ends its pass with one DrawingSurface::EndPass, so a screen repaints once.
#include "random/core/random_program.h"

namespace qtx::random {

// Sets the axis scales from the zoom codes, draws the grid over the current
// picture (without clearing it), writes the legend labels and the axis label
// anchors.
void DrawPlotGrid(RandomProgram& p);
// The reference profile and, when View > Abort Limits is checked, its bands.
void DrawProfile(RandomProgram& p);
// Erases the picture to the background of PlotBackground, then grid and profile.
void RedrawPlot(RandomProgram& p);
// One full redraw with the measured curves that the View menu selects; the
// control tick calls it while a test runs.
void DrawSelectedViews(RandomProgram& p);

// Zoom commands (View menu and the keys X, x, Y, y): change one zoom code and
// redraw the plot.
void ZoomXAxisIn(RandomProgram& p);
void ZoomXAxisOut(RandomProgram& p);
void ZoomYAxisIn(RandomProgram& p);
void ZoomYAxisOut(RandomProgram& p);

// A mouse press on picPlot at (x, y) in the picture's units: stores the
// position and shows the frequency and level there in lblCursor.
void ShowCursorReadout(RandomProgram& p, double x, double y);
// Steps the channel of the big readout (key T) and writes lblChannel.
void CycleDisplayChannel(RandomProgram& p);

// Recomputes PlotState::AxisLabelAnchors for a picture of the given outer
// size in twips (DrawPlotGrid does this on every grid; a window that resizes
// picPlot may call it to move the labels before the next grid).
void FillAxisLabelAnchors(PlotState& plot, float xZoom, double width, double height);

}  // namespace qtx::random
