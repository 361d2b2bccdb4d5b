#include <algorithm>
#include <optional>

#include "shared/report/report_log_plot.h"
#include "sine/core/plot_geometry.h"
#include "sine/report/sine_report.h"

namespace qtx::sine {

namespace {

constexpr int kBandColorIndex = 14;  // yellow
constexpr int kProfilePoints = 400;
// 2.1 % apart, about 0.03 octave.
constexpr float kPointStep = 1.021f;

// Decibels spanned by one page height on the level axis, to within 0.3 %:
// 33.33 per gridded decade and 10 for the headroom above the last one.
double DbPerPageHeight(float yZoomInUse) {
  const float decades = yZoomInUse == 0 ? 3 : yZoomInUse;
  return 33.33 * decades + 10;
}

struct ProfilePointOnPage {
  double x = 0;
  double y = 0;
  double upper = 0;  // band offsets above and below
  double lower = 0;
};

}  // namespace

void PrintProfile(DrawingSurface& page, const SineReportSnapshot& s) {
  const report::PageGeometry g = report::ReadPageGeometry(page);
  const Rgb band = report::ModeColor(s.printColorMode, kBandColorIndex);
  const Rgb reference = PaletteColor(0);
  const PlotFrame frame = report::PlotFrameOf(g);
  const double top = g.Y(0.1);
  const double k = ResponseFactor(s.yZoom);
  const double offset = s.abortLimitDb * g.height / DbPerPageHeight(YZoomInUse(s.yZoom));

  std::optional<ProfilePointOnPage> previous;
  float f = s.lowerFreqLimit;
  for (int n = 1; n <= kProfilePoints; ++n) {
    const float v = ProfileLevelAt(s.profile, f, s.units);
    // A frequency or level of 0 or less has no place on the log axes: the
    // segments to and from such a point are left out.
    if (!OnLogAxis(f) || !OnLogAxis(v)) {
      previous.reset();
    } else {
      ProfilePointOnPage point;
      point.x = FrequencyToX(frame, s.xAxisScale, f);
      if (point.x > g.PlotRight()) point.x = g.PlotRight();
      point.y = LevelToY(frame, s.yAxisScale, k, v);
      point.upper = point.y - offset < top ? 0 : offset;
      point.lower = point.y + offset > g.PlotBottom() ? 0 : offset;
      // Kept inside the plot box: above the top edge the curve runs along it
      // with its upper band on it, below the bottom edge likewise with its
      // lower band.
      point.y = std::clamp(point.y, top, g.PlotBottom());

      if (previous) {
        page.Line(previous->x, previous->y, point.x, point.y, reference);
        // Both ends of a band segment take this point's offset, and stay in
        // the box where the previous point lies near its edge.
        const auto inBox = [&](double y) { return std::clamp(y, top, g.PlotBottom()); };
        page.Line(previous->x, inBox(previous->y - point.upper), point.x, point.y - point.upper, band);
        page.Line(previous->x, inBox(previous->y + point.lower), point.x, point.y + point.lower, band);
      }
      previous = point;
    }
    f *= kPointStep;
    if (f > s.upperFreqLimit) break;
  }
}

}  // namespace qtx::sine
