#include <algorithm>
#include <cmath>
#include <optional>

#include "shared/core/palette.h"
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
  double level = 0;  // the reference's y, where the axis puts it
};

}  // namespace

void PrintProfile(DrawingSurface& page, const SineReportSnapshot& s) {
  const report::PageGeometry g = report::ReadPageGeometry(page);
  // Yellow hardly shows on the white paper: its darker partner, as a white
  // plot draws the band.
  const Rgb band = report::ModeColor(s.printColorMode, ReadableOnWhite(kBandColorIndex));
  const Rgb reference = PaletteColor(0);
  const PlotFrame frame = report::PlotFrameOf(g);
  const double top = g.Y(0.1);
  const double k = ResponseFactor(s.yZoom);
  const double perDb = g.height / DbPerPageHeight(YZoomInUse(s.yZoom));
  // Kept inside the plot box: beyond an edge the reference runs along it,
  // and so does each band that lies beyond it too.
  const auto inBox = [&](double y) { return std::clamp(y, top, g.PlotBottom()); };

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
      point.level = LevelToY(frame, s.yAxisScale, k, v);

      if (previous) {
        page.Line(previous->x, inBox(previous->level), point.x, inBox(point.level), reference);
        // The band this point's segment row gave the abort check, as the
        // screen draws it; both ends of a band segment take this point's.
        const double offset = s.profile[ProfileSegmentRow(s.profile, f)].AbortDb * perDb;
        if (std::isfinite(offset)) {
          for (const double side : {-offset, offset}) {
            page.Line(previous->x, inBox(previous->level + side), point.x, inBox(point.level + side), band);
          }
        }
      }
      previous = point;
    }
    f *= kPointStep;
    if (f > s.upperFreqLimit) break;
  }
}

}  // namespace qtx::sine
