#include <algorithm>
#include <optional>
#include <vector>

#include "random/core/plot_geometry.h"
#include "random/core/plot_lines.h"
#include "random/core/window_names.h"
#include "random/report/random_report.h"
#include "shared/core/program_codes.h"
#include "shared/report/report_log_plot.h"

namespace qtx::random {

namespace {

using report::PageGeometry;

constexpr int kFirstLine = 2;
constexpr int kLastLine = 399;
// The controlled band ends at analysis line 199, display line 398: above it
// nothing is driven, and a spectral curve, whose three-line mean at 398
// already reaches past it, would fall away there in a stroke down the
// plot's right edge. It ends at the last line measured whole.
constexpr int kLastSpectralLine = 397;

// Colours of the curves: in colour mode and in monochrome. The transfer
// function is white on the live plot's black background; on paper it takes
// a colour that shows on white and that no other curve uses.
struct CurveColors {
  int color;
  int mono;
};
constexpr CurveColors kResponseColors[5] = {{0, 0}, {12, 0}, {13, 0}, {4, 0}, {9, 0}};
constexpr CurveColors kDriveColors{3, 0};
constexpr CurveColors kAverageColors{10, 0};
constexpr CurveColors kTransferColors{6, 0};
// The waveforms are the only curves in the channel colours in monochrome;
// in colour mode all four are green.
constexpr CurveColors kWaveformColors[5] = {{0, 0}, {2, 12}, {2, 13}, {2, 4}, {2, 9}};

enum class Curve { Response, Average, Drive, Transfer };

// The channels' dashes on a monochrome page, where every curve is black, as
// fractions of W: long dashes, short dashes, dash and dot, dots.
constexpr double kCh1Dash[] = {0.012, 0.005};
constexpr double kCh2Dash[] = {0.005, 0.004};
constexpr double kCh3Dash[] = {0.012, 0.004, 0.0015, 0.004};
constexpr double kCh4Dash[] = {0.0015, 0.004};

bool IsChannel(float code) { return code == 1 || code == 2 || code == 3 || code == 4; }

// Where a level lands on the page, by YZoom: the trace factor k of the live
// plot, and the level above which the log mapping is used (below it the
// curve lies on the plot's bottom edge). The drive is always mapped.
struct CurveScale {
  double k = 1;
  double threshold = 1;
  double averageThreshold = 1;
};
std::optional<CurveScale> CurveScaleFor(float yZoom) {
  const std::optional<double> k = TraceFactor(yZoom);
  if (!k) return std::nullopt;
  if (yZoom == -1) return CurveScale{*k, 0.1, 0.1};
  if (yZoom == 0) return CurveScale{*k, 0.1, 1};
  return CurveScale{*k, 1, 1};
}

struct Point {
  double x, y;
};

class CurvePrinter {
 public:
  CurvePrinter(DrawingSurface& page, const RandomReportSnapshot& s)
      : page_(page), s_(s), g_(report::ReadPageGeometry(page)), frame_(report::PlotFrameOf(g_)) {
    for (int c = 1; c <= 4; ++c) {
      // A count below 1 (nothing summed since the averages were cleared)
      // divides by 1, which leaves the curve on the bottom edge.
      count_[static_cast<std::size_t>(c)] = static_cast<float>(std::max(s.loopCount[static_cast<std::size_t>(c)], 1));
    }
  }

  void Spectral(Curve curve, int channel, CurveColors colors, bool demoMark = false) {
    const Rgb color = report::ModeColor(s_.printColorMode, colors.color, colors.mono);
    if (demoMark) {
      page_.Point(g_.X(0.6), g_.Y(0.5), page_.ForeColor());
      if (s_.demoMode) page_.Print("DEMO MODE PRINTOUT");
    }
    // An unknown zoom code has no level scale, an unknown transfer channel
    // no level: such a curve is left out rather than drawn from old values.
    const std::optional<CurveScale> scale = CurveScaleFor(s_.yZoom);
    if (!scale) return;
    if (curve == Curve::Transfer && !IsChannel(s_.transferChannel)) return;

    const double lineHz = 1.25 * s_.freqScale;
    const double f1 = s_.profile[1].frequency;
    std::vector<Point> points;
    for (double n = kFirstLine; n <= kLastSpectralLine; n += 1) {
      // The first point lies on the first breakpoint, the next ones a line apart.
      if (f1 > n * lineHz) n = f1 / lineHz;
      double x = FrequencyToX(frame_, s_.xAxisScale, n * lineHz);
      const bool past = x > g_.PlotRight();
      if (past) x = g_.PlotRight();
      double y = PageY(curve, Level(curve, channel, n), *scale);
      y = Clamp(curve, channel, y);
      points.push_back({x, y});
      // The curve ends on the plot's right edge, not in a stroke along it.
      if (past) break;
    }
    // Nor does it fall to the bottom edge before its first measured line or
    // after its last: it ends where its data ends. A curve with nothing
    // measured lies along the bottom edge all the way.
    const auto measured = [this](const Point& q) { return q.y < g_.PlotBottom(); };
    auto first = std::find_if(points.begin(), points.end(), measured);
    auto last = std::find_if(points.rbegin(), points.rend(), measured).base();
    if (first == points.end()) {
      first = points.begin();
      last = points.end();
    }
    const bool dashed = curve == Curve::Response && s_.printColorMode != PrintColor::kColors;
    report::DashedPath path(page_, g_, color, dashed ? ChannelDash(channel) : report::DashPattern{});
    for (auto q = first; q != last; ++q) {
      if (q == first) {
        path.MoveTo(q->x, q->y);
      } else {
        path.LineTo(q->x, q->y);
      }
    }
  }

  void Waveform(int channel) {
    const CurveColors colors = kWaveformColors[channel];
    const Rgb color = report::ModeColor(s_.printColorMode, colors.color, colors.mono);
    const auto& samples = s_.waveform[static_cast<std::size_t>(channel)];
    page_.Point(g_.X(0.15), g_.Y(0.5), page_.ForeColor());
    for (int n = kFirstLine; n <= kLastLine; ++n) {
      const double x = std::min(std::max(0.005 * n * g_.width, g_.X(0.15)), g_.PlotRight());
      const double y =
          std::min(std::max(0.00025 * samples[static_cast<std::size_t>(n)] * g_.height, g_.Y(0.1)), g_.PlotBottom());
      page_.LineTo(x, y, color);
    }
  }

 private:
  double Smoothed(int channel, double n) const {
    return ThreeLineSum(s_.responseSum[static_cast<std::size_t>(channel)], n);
  }

  double Response(int channel, double n) const {
    return 0.5 * s_.spectrumDisplayScale * Smoothed(channel, n) / count_[static_cast<std::size_t>(channel)];
  }

  double Level(Curve curve, int channel, double n) const {
    switch (curve) {
      case Curve::Response:
        return Response(channel, n);
      case Curve::Average: {
        double sum = 0;
        int checked = 0;
        for (int c = 1; c <= 4; ++c) {
          if (!s_.Checked(names::kViewAverage[static_cast<std::size_t>(c - 1)])) continue;
          sum += Response(c, n);
          ++checked;
        }
        return checked > 0 ? sum / checked : 0.0;
      }
      case Curve::Drive: {
        double p = DriveAtDisplayLine(s_.driveSpectrum, n, 0.67) / (1 + 0.01 * n);
        const float level1 = s_.profile[1].level;
        const float level2 = s_.profile[2].level;
        if (n == 2 && level1 >= 0.7 * level2) p *= 1.4;
        return std::max(p, 0.1);
      }
      case Curve::Transfer: {
        const double mean = (OddDisplayLine(n) ? 0.5 : 1.0) * DriveAtDisplayLine(s_.driveSpectrum, n, 0.33);
        const double q = std::max(mean / (1 + 0.007 * n), 0.01);
        return 10 * s_.spectrumDisplayScale * Smoothed(channel, n) / (count_[1] * q);
      }
    }
    return 0;
  }

  double PageY(Curve curve, double v, const CurveScale& scale) const {
    const double threshold = curve == Curve::Average ? scale.averageThreshold : scale.threshold;
    if (curve == Curve::Drive || v > threshold) return TraceToY(frame_, s_.yAxisScale, scale.k, v);
    return g_.PlotBottom();
  }

  // Only the Ch#1 curve is held above the plot's bottom edge; the drive may
  // run down to 0.9 H and the others as far as their mapping takes them.
  double Clamp(Curve curve, int channel, double y) const {
    if (y < g_.Y(0.1)) y = g_.Y(0.1);
    if (curve == Curve::Response && channel == 1 && y > g_.PlotBottom()) y = g_.PlotBottom();
    if (curve == Curve::Drive && y > g_.Y(0.9)) y = g_.Y(0.9);
    return y;
  }

  DrawingSurface& page_;
  const RandomReportSnapshot& s_;
  const PageGeometry g_;
  const PlotFrame frame_;
  std::array<float, 5> count_{};
};

}  // namespace

report::DashPattern ChannelDash(int channel) {
  switch (channel) {
    case 1: return kCh1Dash;
    case 2: return kCh2Dash;
    case 3: return kCh3Dash;
    case 4: return kCh4Dash;
    default: return {};
  }
}

void PrintSelectedViews(DrawingSurface& page, const RandomReportSnapshot& s) {
  CurvePrinter curves(page, s);
  page.SetDrawWidth(3);
  for (int c = 1; c <= 4; ++c) {
    if (s.Checked(names::kViewResponse[static_cast<std::size_t>(c - 1)])) {
      curves.Spectral(Curve::Response, c, kResponseColors[c], c == 1);
    }
  }
  if (s.Checked(names::kViewDrive)) curves.Spectral(Curve::Drive, 0, kDriveColors);
  for (int c = 1; c <= 4; ++c) {
    if (s.Checked(names::kViewWaveform[static_cast<std::size_t>(c - 1)])) curves.Waveform(c);
  }
  if (s.averageMask > 0) curves.Spectral(Curve::Average, 0, kAverageColors);
  if (s.transferChannel > 0) {
    const int channel = IsChannel(s.transferChannel) ? static_cast<int>(s.transferChannel) : 0;
    curves.Spectral(Curve::Transfer, channel, kTransferColors);
  }
  page.SetDrawWidth(1);
}

}  // namespace qtx::random
