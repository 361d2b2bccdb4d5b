#pragma once
// The plot background of the live plots (their PlotBackground slot: 0 black,
// 1 white) and the profile's colour on it. The picture is
// erased to the background that the slot names, so that a profile saved on
// white is not drawn black on a black picture.
#include <cstdint>
#include <optional>

#include "shared/core/drawing_surface.h"
#include "shared/core/program_codes.h"

namespace qtx::plot {

// Codes of the PlotBackground slot.
inline constexpr float kBlackBackground = 0;
inline constexpr float kWhiteBackground = 1;

// Black for 0, white for 1, nothing for another code.
std::optional<Rgb> PlotBackgroundColor(float code);
// The profile line: white on black, black on white, none on another code.
std::optional<Rgb> ProfileColorOn(float code);
// Palette colour n as a trace or its legend shows on the background of
// `code`: on white the colour that shows there (ReadableOnWhite), on black
// and on another code as it is.
Rgb TraceColorOn(int n, float code);
// Erases `surface` to the background of `code`; another code erases to the
// picture's own background.
void ClearToBackground(DrawingSurface& surface, float code);
// Erases a program's live plot for a redraw, as ClearToBackground. A report
// picture opened onto the plot is erased with it, so `reportShown` is
// cleared: Print Report then prints the report page, not the window's image
// of a plot that no longer shows the report.
void EraseLivePlot(DrawingSurface* plot, float code, bool& reportShown);

}  // namespace qtx::plot
