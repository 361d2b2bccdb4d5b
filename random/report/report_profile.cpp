#include <cmath>

#include "random/core/plot_geometry.h"
#include "random/report/random_report.h"
#include "shared/report/report_log_plot.h"
#include "random/core/window_names.h"

namespace qtx::random {

namespace {

constexpr int kBandColorIndex = 14;  // yellow
// Pen widths of the reference and its bands; the grid's is 1.
constexpr int kProfileWidth = 4;
constexpr int kBandWidth = 2;

bool HasLogarithm(const ReportProfileRow& row) { return row.frequency > 0 && row.level > 0; }

}  // namespace

void PrintProfile(DrawingSurface& page, const RandomReportSnapshot& s) {
  const report::PageGeometry g = report::ReadPageGeometry(page);
  const Rgb band = report::ModeColor(s.printColorMode, kBandColorIndex);
  const Rgb profile = PaletteColor(0);
  const bool bands = s.Checked(names::kViewAbort);
  const PlotFrame frame = report::PlotFrameOf(g);
  const double top = g.Y(0.1);
  const double bottom = g.PlotBottom();

  // A units or zoom code outside the tables has no scale to draw on.
  const std::optional<double> k = LevelAxisFactor(s.units, s.yZoom);
  const std::optional<double> dbSpan = BandDbSpan(s.yZoom);
  if (!k || !dbSpan) return;

  for (int i = 1; i < kReportProfileRows; ++i) {
    const ReportProfileRow& from = s.profile[static_cast<std::size_t>(i)];
    const ReportProfileRow& to = s.profile[static_cast<std::size_t>(i + 1)];
    if (to.frequency == 0 || to.level == 0) break;
    // A row 1 of zero, or a negative value anywhere, has no place on the log
    // axes: that segment is left out and the rest of the profile still prints.
    if (!HasLogarithm(from) || !HasLogarithm(to)) continue;

    double x1 = FrequencyToX(frame, s.xAxisScale, from.frequency);
    double y1 = LevelToY(frame, s.yAxisScale, *k, from.level);
    double x2 = FrequencyToX(frame, s.xAxisScale, to.frequency);
    double y2 = LevelToY(frame, s.yAxisScale, *k, to.level);

    // Each end is moved onto the edge it crosses on its own, so a clipped
    // segment changes its slope rather than being cut; there is no left clip.
    if (x1 > g.PlotRight()) x1 = g.PlotRight();
    if (x2 > g.PlotRight()) x2 = g.PlotRight();
    if (y1 < top) y1 = top;
    if (y2 < top) y2 = top;
    if (y1 > bottom) y1 = bottom;
    if (y2 > bottom) y2 = bottom;

    // Heavier than the grid: a plateau or a band on a decade line of the
    // grid shows over it.
    page.SetDrawWidth(kProfileWidth);
    page.Line(x1, y1, x2, y2, profile);

    // The band of a segment takes the abort limit of its first row at both ends.
    page.SetDrawWidth(kBandWidth);
    double offset = from.abortDb * 0.6 * g.height / *dbSpan;
    if (bands) page.Line(x1, y1 + offset, x2, y2 + offset, band);
    // An upper band that would cross the top edge lies on the segment itself.
    if (y1 - offset < top || y2 - offset < top) offset = 0;
    if (bands) page.Line(x1, y1 - offset, x2, y2 - offset, band);
  }
  page.SetDrawWidth(1);
}

}  // namespace qtx::random
