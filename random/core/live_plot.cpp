/*
 * Defines the live plot's grid, profile, redraw, view, zoom, cursor and channel procedures
 * declared in live_plot.h; as written here, each returns without doing anything.
 */
#include "random/core/live_plot.h"

namespace qtx::random {

void DrawPlotGrid(RandomProgram&) {}
void DrawProfile(RandomProgram&) {}
void RedrawPlot(RandomProgram&) {}
void DrawSelectedViews(RandomProgram&) {}
void ZoomXAxisIn(RandomProgram&) {}
void ZoomXAxisOut(RandomProgram&) {}
void ZoomYAxisIn(RandomProgram&) {}
void ZoomYAxisOut(RandomProgram&) {}
void ShowCursorReadout(RandomProgram&, double, double) {}
void CycleDisplayChannel(RandomProgram&) {}

}  // namespace qtx::random
