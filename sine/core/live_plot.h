#pragma once
// The live plot of the sine controller, its View menu and its spin buttons:
// the axes with zoom and cursor (plot_axes.cpp), the profile curve with its
// abort band (plot_profile.cpp), the traces that grow as the sweep advances
// and the response history that the report and the export read
// (response_history.cpp), the View items and the three spin buttons
// (view_menu.cpp). Everything draws on io.plot in twips; each public
// procedure that draws ends its pass with one DrawingSurface::EndPass.
#include "sine/core/sine_program.h"

namespace qtx::sine {

// Sets the axis scales from the zoom codes, puts the plot pens back to the
// current frequency on the bottom edge, draws the grid over the current
// picture (without clearing it), writes the legend labels and the axis label
// anchors.
void DrawPlotGrid(SineProgram& p);
// The profile from the lower to the upper frequency limit and, when View >
// Abort Limits is checked, the dots of its abort band.
void DrawProfile(SineProgram& p);
// Erases the picture (an opened report picture too), then grid and profile:
// the traces grow again from the next drawing pass. A finished test's traces
// are drawn again from its history until the next Servo On.
void RedrawPlot(SineProgram& p);
// One segment per shown trace from where it was last drawn to the current
// frequency, and a history row at every 1 % of frequency swept.
void RecordAndDrawResponses(SineProgram& p);
// The plot at its new size: grid and profile, then the traces of the sweep
// redrawn from the response history, from which the next drawing pass goes
// on. An opened report picture is left as it is.
void RedrawResizedPlot(SineProgram& p);
// The pens of Ch#1 to Ch#4, average and drive to the bottom edge at the
// current frequency; the transfer trace's level stays.
void ResetPlotPens(SineProgram& p);

// The axes' numbers (Label14 under the plot, the level numbers beside it)
// and the level axis's unit, for the zoom codes and the units in force; the
// status panel writes them with its readouts.
void WriteAxisNumbers(SineProgram& p);

// Zoom commands (View menu and the keys X, x, Y, y): one zoom code stepped
// within its range, then RedrawPlot.
void ZoomXAxisIn(SineProgram& p);
void ZoomXAxisOut(SineProgram& p);
void ZoomYAxisIn(SineProgram& p);
void ZoomYAxisOut(SineProgram& p);

// A mouse press on picPlot at (x, y) in the picture's twips: stores the
// position and shows the frequency and level there in lblCursor.
void ShowCursorReadout(SineProgram& p, double x, double y);

}  // namespace qtx::sine
