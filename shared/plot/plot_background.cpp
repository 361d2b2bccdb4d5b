/*
 * Turns the PlotBackground code into palette colours for the picture, the profile line and traces,
 * and erases a surface to that background.
 */
#include "shared/plot/plot_background.h"

namespace qtx::plot {

namespace {

constexpr Rgb kBlack = PaletteColor(0);
constexpr Rgb kWhite = PaletteColor(15);

}  // namespace

std::optional<Rgb> PlotBackgroundColor(float code) {
  // The comparison is exact, so any other code yields nothing.
  if (code == kBlackBackground) return kBlack;
  if (code == kWhiteBackground) return kWhite;
  return std::nullopt;
}

std::optional<Rgb> ProfileColorOn(float code) {
  if (code == kBlackBackground) return kWhite;
  if (code == kWhiteBackground) return kBlack;
  return std::nullopt;
}

Rgb TraceColorOn(int n, float code) {
  return PaletteColor(code == kWhiteBackground ? ReadableOnWhite(n) : n);
}

void ClearToBackground(DrawingSurface& surface, float code) {
  // The back colour is set only when it differs; an unknown code keeps the current one, and Clear
  // still runs.
  if (const auto color = PlotBackgroundColor(code); color && !(surface.BackColor() == *color)) {
    surface.SetBackColor(*color);
  }
  surface.Clear();
}

void EraseLivePlot(DrawingSurface* plot, float code, bool& reportShown) {
  // reportShown is cleared even when there is no plot.
  if (plot != nullptr) ClearToBackground(*plot, code);
  reportShown = false;
}

}  // namespace qtx::plot
