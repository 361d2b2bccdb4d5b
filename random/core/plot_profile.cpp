// The reference profile and its abort bands on the live plot.
#include <cmath>

#include "random/core/live_plot.h"
#include "random/core/plot_pass.h"
#include "shared/plot/plot_background.h"

namespace qtx::random {
namespace {

// Rows 1 to 32 are the profile the plot shows: at most 31 segments.
constexpr int kLastSegmentRow = 31;
const Rgb kBandColor{255, 255, 0};

bool Drawable(float value) { return value > 0 && std::isfinite(value); }

}  // namespace

void DrawProfileLines(RandomProgram& p) {
  if (p.io.plot == nullptr) return;
  DrawingSurface& s = *p.io.plot;
  const PlotSize size = ReadPlotSize(s);
  const PlotFrame frame = size.Frame();
  const auto k = LevelAxisFactor(p.setup[Units], p.setup[YZoom]);
  // Units or a zoom code outside the tables (a hand-made profile file) give
  // no level scale to draw the profile on.
  if (!k) return;
  const auto span = BandDbSpan(p.setup[YZoom]);
  const bool bands = span.has_value() && p.plot.AbortBandsShown;
  const std::optional<Rgb> lineColor = plot::ProfileColorOn(p.setup[PlotBackground]);

  const ProfileTable& rows = p.setup.Profile;
  for (int i = 1; i <= kLastSegmentRow; ++i) {
    const ProfilePoint& a = rows[i];
    const ProfilePoint& b = rows[i + 1];
    if (b.Frequency == 0 || b.Level == 0) break;
    // A zero or negative breakpoint (row 1 is not caught by the end test, a
    // damaged file can hold anything) has no place on a log axis.
    if (!Drawable(a.Frequency) || !Drawable(a.Level) || !Drawable(b.Frequency) ||
        !Drawable(b.Level))
      continue;
    const double x1 = FrequencyToX(frame, p.plot.XAxisScale, a.Frequency);
    const double y1 = LevelToY(frame, p.plot.YAxisScale, *k, a.Level);
    const double x2 = FrequencyToX(frame, p.plot.XAxisScale, b.Frequency);
    const double y2 = LevelToY(frame, p.plot.YAxisScale, *k, b.Level);
    if (lineColor) s.Line(x1, y1, x2, y2, *lineColor);
    if (bands) {
      // The segment's first row sets the band for both of its ends.
      const double off = size.h * a.AbortDb / *span;
      if (!std::isfinite(off)) continue;
      s.Line(x1, y1 + off, x2, y2 + off, kBandColor);
      s.Line(x1, y1 - off, x2, y2 - off, kBandColor);
    }
  }
}

void DrawProfile(RandomProgram& p) {
  DrawProfileLines(p);
  if (p.io.plot != nullptr) p.io.plot->EndPass();
}

void ClearPlotToBackground(RandomProgram& p) { plot::EraseLivePlot(p.io.plot, p.setup[PlotBackground], p.run.ReportShown); }

void RedrawPlotLines(RandomProgram& p) {
  ClearPlotToBackground(p);
  DrawGridLines(p);
  DrawProfileLines(p);
}

}  // namespace qtx::random
