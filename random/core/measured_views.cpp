// The measured curves that the View menu selects, redrawn on every running
// control tick: channel responses, their average, the transfer function, the
// drive spectrum and the raw waveforms.
#include <array>
#include <cmath>

#include "random/core/live_plot.h"
#include "random/core/plot_lines.h"
#include "random/core/plot_pass.h"
#include "random/core/random_core.h"
#include "random/core/window_names.h"

namespace qtx::random {
namespace {

// Display lines 2 to 399 of the summed spectra; line j lies at j x 1.25 x
// FreqScale Hz, half the analysis line spacing.
constexpr double kFirstLine = 2;
constexpr double kLastLine = 399;
constexpr double kDisplayLineHz = 1.25;

constexpr int kChannelColors[] = {12, 13, 4, 9};
constexpr int kAverageColor = 10;
constexpr int kTransferColor = 15;
constexpr int kDriveColor = 10;

// A curve's next segment. One that lies wholly beyond an edge of the picture
// (the waveform samples past 200, a drive floor below the bottom) would show
// nothing: the pen only moves, which spares the screen a tenth of a tick.
void CurveTo(DrawingSurface& s, const PlotFrame& frame, double x, double y, Rgb color) {
  const double x0 = s.CurrentX(), y0 = s.CurrentY();
  const double right = frame.left + frame.width, bottom = frame.top + frame.height;
  if ((x0 > right && x > right) || (y0 > bottom && y > bottom) || (x0 < frame.left && x < frame.left) ||
      (y0 < frame.top && y < frame.top)) {
    s.SetCurrentX(x);
    s.SetCurrentY(y);
    return;
  }
  s.LineTo(x, y, color);
}

// Everything one pass's spectral curves share.
struct Sweep {
  DrawingSurface& surface;
  PlotFrame frame;
  float xAxisScale;
  float yAxisScale;
  double traceFactor;  // c of the zoom
  double firstHz;      // the first profile frequency: where every curve starts
  double lineHz;       // display line spacing
};

// One spectral curve: from the first profile frequency on the bottom edge,
// one segment per display line. `value(k)` is the curve's value at line k,
// `adjust(k, v)` what it becomes after the first-line lift.
template <typename Value, typename Adjust>
void DrawSpectralCurve(const Sweep& sw, Rgb color, bool lift, Value value, Adjust adjust) {
  DrawingSurface& s = sw.surface;
  s.Point(FrequencyToX(sw.frame, sw.xAxisScale, sw.firstHz), sw.frame.height, s.ForeColor());
  for (double k = kFirstLine; k <= kLastLine; k += 1) {
    // The curve starts at the profile's first frequency, which may fall
    // between display lines.
    if (sw.firstHz > k * sw.lineHz) k = sw.firstHz / sw.lineHz;
    const double x = FrequencyToX(sw.frame, sw.xAxisScale, k * sw.lineHz);
    double v = value(k);
    if (k == kFirstLine && lift) v *= 1.4;
    v = adjust(v);
    const double y = v > 0 ? TraceToY(sw.frame, sw.yAxisScale, sw.traceFactor, v) : sw.frame.height;
    CurveTo(s, sw.frame, x, y, color);
  }
}

double Unchanged(double v) { return v; }

// A channel's summed response at line k in reference units.
double Response(const RandomProgram& p, float count, int channel, double k) {
  if (!(count > 0)) return 0;
  return p.plot.SpectrumDisplayScale * 0.5 *
         ThreeLineSum(p.signals.ResponseSum[static_cast<std::size_t>(channel)], k) / count;
}

void DrawWaveform(DrawingSurface& s, const PlotSize& size, const std::int16_t* samples, Rgb color) {
  // Raw 12-bit codes: 4000 codes span the height, so a zero signal (2048)
  // lies at 0.512 of it; samples past 200 fall beyond the right edge.
  s.Point(0, 0.5 * size.h, s.ForeColor());
  for (int k = 2; k <= 399; ++k)
    CurveTo(s, size.Frame(), 0.005 * k * size.w, samples[k] * 0.00025 * size.h, color);
}

void DrawSpectralViews(RandomProgram& p, const PlotSize& size) {
  DrawingSurface& s = *p.io.plot;
  const ProfileTable& profile = p.setup.Profile;
  const double firstHz = profile[1].Frequency;
  const double lineHz = kDisplayLineHz * p.signals.FreqScale;
  const auto c = TraceFactor(p.setup[YZoom]);
  // A first frequency of zero or less has no place on the log axis; beyond
  // the top display line the curves would read past the summed lines.
  if (!c || !(lineHz > 0) || !std::isfinite(lineHz) || !(firstHz > 0) ||
      !(firstHz <= kLastLine * lineHz))
    return;
  const Sweep sw{s, size.Frame(), p.plot.XAxisScale, p.plot.YAxisScale, *c, firstHz, lineHz};

  const bool referenceLift = p.signals.ReferenceSpectrum[1] > 3.16;
  const bool profileLift = profile[1].Level >= 0.7 * profile[2].Level;

  for (int n = 1; n <= 4; ++n) {
    if (!ResponseShown(p, n)) continue;
    const float count = ChannelLoopCount(p, n);
    DrawSpectralCurve(sw, PaletteColor(kChannelColors[n - 1]), referenceLift,
                      [&](double k) { return Response(p, count, n, k); }, Unchanged);
  }

  if (p.setup[AverageMask] > 0) {
    // The mask keeps only the bits of the four channels' items.
    std::array<float, 5> counts{};
    int mask = 0, channels = 0;
    for (int n = 1; n <= 4; ++n) {
      if (!MarkedBySetting(p, names::kViewAverage[n - 1])) continue;
      mask += 1 << (n - 1);
      ++channels;
      counts[static_cast<std::size_t>(n)] = ChannelLoopCount(p, n);
    }
    p.setup[AverageMask] = static_cast<float>(mask);
    DrawSpectralCurve(
        sw, PaletteColor(kAverageColor), profileLift,
        [&](double k) {
          if (channels == 0) return 0.0;
          double sum = 0;
          for (int n = 1; n <= 4; ++n)
            if ((mask >> (n - 1)) & 1) sum += Response(p, counts[static_cast<std::size_t>(n)], n, k);
          return sum / channels;
        },
        Unchanged);
  }

  const float transfer = p.setup[TransferChannel];
  if (transfer == 1 || transfer == 2 || transfer == 3 || transfer == 4) {
    const auto& sum = p.signals.ResponseSum[static_cast<std::size_t>(transfer)];
    const double loops = p.run.LoopCount;
    DrawSpectralCurve(
        sw, PaletteColor(kTransferColor), referenceLift,
        [&](double k) {
          // The mean drive at the line, tilted, floored so the ratio stays finite.
          double drive = DriveAtDisplayLine(p.signals.DriveSpectrum, k, 0.33);
          if (OddDisplayLine(k)) drive *= 0.5;
          drive /= 1 + 0.007 * k;
          if (drive < 0.01) drive = 0.01;
          return 10 * p.plot.SpectrumDisplayScale * ThreeLineSum(sum, k) / (loops * drive);
        },
        Unchanged);
  }

  if (p.plot.DriveShown) {
    const double height = size.h;
    DrawSpectralCurve(
        sw, PaletteColor(kDriveColor), profileLift,
        [&](double k) { return DriveAtDisplayLine(p.signals.DriveSpectrum, k, 0.67) / (1 + 0.01 * k); },
        [height](double v) {
          if (v > height) v = height;
          if (v < 0.1) v = 0.1;
          return v;
        });
  }
}

}  // namespace

void DrawSelectedViews(RandomProgram& p) {
  RedrawPlotLines(p);
  if (p.io.plot == nullptr) return;
  DrawingSurface& s = *p.io.plot;
  // Averages cleared after this tick's block (the switch to full test): the
  // sums hold nothing to show yet.
  if (p.run.LoopCount < 1) {
    s.EndPass();
    return;
  }
  const PlotSize size = ReadPlotSize(s);

  const double magnitude = static_cast<double>(p.signals.Ch1MeanMagnitude) * p.live.ProfileRms;
  if (magnitude != 0) {
    const double scale =
        1.45 * p.signals.ReferenceSum * p.live.ChannelAccel[1] / magnitude;
    // A channel 1 input that never left mid-scale gives no magnitude: the
    // curves keep the last scale rather than dividing by zero.
    if (std::isfinite(scale)) p.plot.SpectrumDisplayScale = static_cast<float>(scale);
  }

  DrawSpectralViews(p, size);

  const std::int16_t* waves[] = {p.signals.AcquisitionBuffer.data(), p.signals.WaveCh2.data(),
                                 p.signals.WaveCh3.data(), p.signals.WaveCh4.data()};
  for (int n = 0; n < 4; ++n)
    if (p.plot.WaveformShown[static_cast<std::size_t>(n)]) DrawWaveform(s, size, waves[n], PaletteColor(kChannelColors[n]));

  s.EndPass();
}

}  // namespace qtx::random
