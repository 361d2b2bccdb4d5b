// The profile curve with the dots of its abort band.
#include <algorithm>
#include <cmath>

#include "shared/plot/plot_background.h"
#include "sine/core/live_plot.h"
#include "sine/core/plot_pass.h"

namespace qtx::sine {

namespace {

// About 0.03 octave between points; 400 points span a ratio of about 4000.
constexpr float kPointStep = 1.021f;
constexpr int kMostPoints = 400;
// The band's pale yellow hardly shows on white, where its darker partner
// stands in (as the traces and legends do).
constexpr int kBandColor = 14;
const Rgb kPointColor = PaletteColor(15);

}  // namespace

void DrawProfileLines(SineProgram& p) {
  if (p.io.plot == nullptr) return;
  DrawingSurface& s = *p.io.plot;
  const PlotSize size = ReadPlotSize(s);
  const PlotFrame frame = size.Frame();
  const SineSetup& setup = p.setup;
  const float lower = setup[LowerFreqLimit];
  const float upper = setup[UpperFreqLimit];
  // A hand-made profile can hold a lower limit of 0 or less, which has no
  // place on the frequency axis.
  if (!OnLogAxis(lower)) return;

  const float xScale = p.signals.XAxisScale;
  const float yScale = p.signals.YAxisScale;
  const double k = ResponseFactor(setup[YZoom]);
  const double bandPerDb = BandPerDb(setup[YZoom], size.h);
  const auto lineColor = plot::ProfileColorOn(setup[PlotBackground]);
  const bool band = p.signals.AbortBandsShown;
  const Rgb bandColor = plot::TraceColorOn(kBandColor, setup[PlotBackground]);

  s.SetCurrentX(FrequencyToX(frame, xScale, lower));
  s.SetCurrentY(size.h);
  bool joined = true;  // the first point rises from the bottom edge
  float f = lower;
  for (int point = 0; point < kMostPoints; ++point) {
    const int row = ProfileSegmentRow(setup.Profile, f);
    const float level = ProfileLevelAt(setup.Profile, f, setup[Units]);
    // A row with a level of 0 or less (or none that is a number) has no
    // place on the level axis: its points are left out, and the curve
    // leaves a gap there, as the printed page does, rather than bridging it.
    const bool drawn = OnLogAxis(level);
    const double x = FrequencyToX(frame, xScale, f);
    const double y = drawn ? LevelToY(frame, yScale, k, level) : 0;
    if (drawn && joined && lineColor) s.LineTo(x, y, *lineColor);
    if (drawn && !joined) {
      s.SetCurrentX(x);
      s.SetCurrentY(y);
    }
    joined = drawn;
    f *= kPointStep;
    if (f > upper) return;
    if (!drawn) continue;
    if (band) {
      const double halfWidth = setup.Profile[row].AbortDb * bandPerDb;
      if (std::isfinite(halfWidth)) {
        s.Point(x, std::min(y + halfWidth, size.h), bandColor);
        s.Point(x, std::max(y - halfWidth, 0.0), bandColor);
      }
    }
    s.Point(x, y, kPointColor);
  }
}

void DrawProfile(SineProgram& p) {
  DrawProfileLines(p);
  if (p.io.plot != nullptr) p.io.plot->EndPass();
}

}  // namespace qtx::sine
