#include <algorithm>
#include <cmath>
#include <optional>

#include "shared/core/palette.h"
#include "shared/report/report_log_plot.h"
#include "sine/core/plot_geometry.h"
#include "sine/core/window_names.h"
#include "sine/report/sine_report.h"

namespace qtx::sine {

namespace {

using report::PageGeometry;


// Rows at or below 2 Hz, every row never recorded among them, draw nothing;
// at or below 1 Hz they would also lie left of the plot.
constexpr float kLowestDrawnHz = 2;
constexpr float kLeftEdgeHz = 1;

// The transfer ratio: a tenth of the level over the drive, as the live
// plot draws it.
constexpr double kTransferShare = 0.1;
constexpr double kLowestTransfer = 0.01;
constexpr double kHighestTransfer = 200;

enum class Curve { Response, Average, Drive, Transfer };

// Palette colours in colour mode, those of the live plot's traces.
constexpr int kResponseColors[kChannels + 1] = {0, 12, 13, 4, 9};
// The average's light green and the drive's yellow hardly show on the white
// paper: their darker partners, as a white plot draws them.
constexpr int kAverageColor = ReadableOnWhite(kAverageColorIndex);
constexpr int kDriveColor = ReadableOnWhite(kDriveColorIndex);

class CurvePrinter {
 public:
  CurvePrinter(DrawingSurface& page, const SineReportSnapshot& s) : page_(page), s_(s) {}

  // One curve: a black start point on the bottom edge under the first
  // breakpoint, then a line to each recorded row in recording order, but
  // to a row the sweep jumped to.
  void Draw(Curve curve, int channel, int colorIndex) {
    const Rgb color = report::ModeColor(s_.printColorMode, colorIndex);
    const PageGeometry g = report::ReadPageGeometry(page_);
    const PlotFrame frame = report::PlotFrameOf(g);
    const double rightEdge = static_cast<float>(g.PlotRight());

    // A first breakpoint of 0 or less has no logarithm: the curve then
    // starts at its first recorded row instead.
    const float f1 = s_.profile[1].Frequency;
    bool started = OnLogAxis(f1);
    if (started) page_.Point(FrequencyToX(frame, s_.xAxisScale, f1), g.PlotBottom(), PaletteColor(0));

    for (int i = 1; i <= kHistoryRows; ++i) {
      const auto& row = s_.history[static_cast<std::size_t>(i)];
      const float hz = row[kFrequencyColumn];
      if (!(hz > kLowestDrawnHz)) continue;
      double x = hz > kLeftEdgeHz ? FrequencyToX(frame, s_.xAxisScale, hz) : g.X(0.15);
      if (rightEdge < x) x = g.PlotRight();
      // Placed as the live plot places it, and kept inside the plot box.
      const double y = std::clamp(PageY(curve, channel, row, frame, g), g.Y(0.1), g.PlotBottom());
      // A row the sweep jumped to begins the curve again there.
      if (started && row[kJumpColumn] != 0) {
        page_.Point(static_cast<float>(x), static_cast<float>(y), color);
      } else if (started) {
        page_.LineTo(static_cast<float>(x), static_cast<float>(y), color);
      } else {
        page_.Point(static_cast<float>(x), static_cast<float>(y), PaletteColor(0));
        started = true;
      }
    }
  }

 private:
  double PageY(Curve curve, int channel, const std::array<float, kHistoryColumns>& row, const PlotFrame& frame,
               const PageGeometry& g) const {
    switch (curve) {
      case Curve::Response:
        return LevelY(row[static_cast<std::size_t>(kLevelColumn + channel - 1)], frame, g);
      case Curve::Average:
        return AverageY(row, frame, g);
      case Curve::Drive: {
        const float drive = row[kDriveColumn];
        if (DriveAtRest(drive)) return g.PlotBottom();
        return LevelToY(frame, s_.yAxisScale, DriveFactor(s_.yZoom), drive);
      }
      case Curve::Transfer: {
        const float drive = row[kDriveColumn];
        if (DriveAtRest(drive)) return g.PlotBottom();
        const double share = row[static_cast<std::size_t>(kLevelColumn + channel - 1)] * kTransferShare / drive;
        // A ratio that is no number (a damaged level) takes the lowest bound,
        // as on the live plot.
        const double ratio = std::clamp(std::isnan(share) ? kLowestTransfer : share, kLowestTransfer, kHighestTransfer);
        return LevelToY(frame, s_.yAxisScale, ResponseFactor(s_.yZoom), ratio);
      }
    }
    return g.PlotBottom();
  }

  // On the level axis of the zoom, whose bottom edge is 0.1 G, or 0.01 G at
  // YZoom 0; a level the axis cannot take lies on the bottom edge.
  double LevelY(double v, const PlotFrame& frame, const PageGeometry& g) const {
    if (!OnLogAxis(v)) return g.PlotBottom();
    return LevelToY(frame, s_.yAxisScale, ResponseFactor(s_.yZoom), v);
  }

  // The mean position of the channels checked under View > Average
  // Response, as the live plot averages them (the geometric mean of their
  // levels); the bottom edge when none is.
  double AverageY(const std::array<float, kHistoryColumns>& row, const PlotFrame& frame, const PageGeometry& g) const {
    double sum = 0;
    int checked = 0;
    for (int c = 1; c <= kChannels; ++c) {
      if (!s_.Checked(names::kViewAverage[static_cast<std::size_t>(c - 1)])) continue;
      sum += LevelY(row[static_cast<std::size_t>(kLevelColumn + c - 1)], frame, g);
      ++checked;
    }
    return checked > 0 ? sum / checked : g.PlotBottom();
  }

  DrawingSurface& page_;
  const SineReportSnapshot& s_;
};

}  // namespace

void PrintSelectedViews(DrawingSurface& page, const SineReportSnapshot& s) {
  CurvePrinter curves(page, s);
  page.SetDrawWidth(3);
  for (int c = 1; c <= kChannels; ++c) {
    if (s.Checked(names::kViewResponse[static_cast<std::size_t>(c - 1)])) {
      curves.Draw(Curve::Response, c, kResponseColors[c]);
    }
  }
  if (s.averageMask > 0) curves.Draw(Curve::Average, 0, kAverageColor);
  if (s.Checked(names::kViewDrive)) curves.Draw(Curve::Drive, 0, kDriveColor);
  // A transfer setting that names no channel, or no Output channel checked,
  // has no ratio to draw: the curve is left out rather than drawn from a
  // ratio left over from the live plot.
  if (const std::optional<int> channel = TransferCurveChannel(s)) {
    curves.Draw(Curve::Transfer, *channel, kTransferColorIndex);
  }
  page.SetDrawWidth(1);
}

}  // namespace qtx::sine
