// The views of the time-axis plot: the test profile with its abort envelope,
// the two channels' responses, the drive and the spectrum of the Ch#1 record,
// each drawn over the frame in a fixed order from the pulse's analysis
// (pulse_analysis.h), which the views only read.
#include <cmath>

#include "shock/core/live_plot.h"
#include "shock/core/shock_core.h"
#include "shared/plot/plot_background.h"

namespace qtx::shock {

namespace {


constexpr int kAccelColor = 12;
constexpr int kVelocityColor = 14;
constexpr int kDisplacementColor = 13;
constexpr int kWhite = 15;

// Every trace in a colour that shows on the background: on white the light
// ones take a darker partner (the white envelope and drive black, the light
// yellow velocity dark yellow).
Rgb TraceColor(const ShockProgram& p, int color) { return plot::TraceColorOn(color, p.setup[PlotBackground]); }

// Fractions of the height per G, per in/s and per mil (metric: the same G,
// and velocity and displacement against the metric axis numbers).
constexpr float kAccelScale = 0.005f;
constexpr float kEnglishVelocityScale = 0.005f, kMetricVelocityScale = 0.00127f;
constexpr float kEnglishDisplacementScale = 0.0005f, kMetricDisplacementScale = 0.000127f;

// Drive codes to G.
constexpr double kDriveScale = 0.004;
// The main pulse stands from 4 to 5 pulse widths into the record.
constexpr float kPulseStart = 4, kPulseEnd = 5;

// The spectrum: one bar per transform point at its bin's frequency, each at
// most 100 % high.
constexpr double kBarLimit = 100;

constexpr const char* kProfileTitle = " TEST PROFILE ";
constexpr const char* kCh1Title = " CH#1 SHOCK RESPONSE ";
constexpr const char* kCh2Title = " CH#2 SHOCK RESPONSE ";
constexpr const char* kDriveTitle = " DRIVE WAVEFORM ";
constexpr const char* kSpectrumTitle = " SHOCK RESPONSE SPECTRUM ";

// One pass over the picture. Nothing is drawn when there is no picture or
// it has no size.
struct Pass {
  DrawingSurface* surface = nullptr;
  TimeAxes axes;
  float velocityScale = kEnglishVelocityScale;
  float displacementScale = kEnglishDisplacementScale;

  // The picture clips what lies past its edges.
  void Segment(double k, double from, double to, float scale, Rgb color) const {
    surface->Line(axes.X(k - 1), axes.Y(from, scale), axes.X(k), axes.Y(to, scale), color);
  }
};

void Title(ShockProgram& p, const Pass& pass, const char* title) {
  p.signals.ViewTitle = title;
  if (pass.surface) DrawPlotTitle(p);
}

// A trace of the analysis, each sample joined to the one before (the first
// to the zero line); velocity and displacement as their items say,
// acceleration when `accel` is set.
void DrawTrace(const ShockProgram& p, const Pass& pass, const PulseTrace& t, bool accel) {
  if (!pass.surface || t.Empty()) return;
  const bool vel = MarkedBySetting(p, names::kViewVel);
  const bool disp = MarkedBySetting(p, names::kViewDisp);
  const Rgb accelColor = TraceColor(p, kAccelColor), velColor = TraceColor(p, kVelocityColor);
  const Rgb dispColor = TraceColor(p, kDisplacementColor);
  float prevAccel = 0, prevVel = 0, prevDisp = 0;
  for (int k = t.first; k <= t.last; ++k) {
    const auto i = static_cast<std::size_t>(k);
    if (accel) pass.Segment(k, prevAccel, t.accel[i], kAccelScale, accelColor);
    if (vel) pass.Segment(k, prevVel, t.vel[i], pass.velocityScale, velColor);
    if (disp) pass.Segment(k, prevDisp, t.disp[i], pass.displacementScale, dispColor);
    prevAccel = t.accel[i];
    prevVel = t.vel[i];
    prevDisp = t.disp[i];
  }
}

void DrawTestProfile(ShockProgram& p, const Pass& pass) {
  Title(p, pass, kProfileTitle);
  if (pass.surface) pass.surface->Point(0, pass.axes.h / 2, pass.surface->ForeColor());
  DrawTrace(p, pass, p.analysis.reference, MarkedBySetting(p, names::kViewAcc));
  CheckProfileLimits(p);
}

// The reference pulse scaled by the tolerance up and down over the main
// pulse, on the side of the zero line that the polarity gives it.
void DrawAbortLimits(ShockProgram& p, const Pass& pass) {
  const PulseTrace& ref = p.analysis.reference;
  if (!pass.surface || ref.Empty()) return;
  const float sign = p.setup[PulsePolarity] == kNegativePolarity ? -1.0f : 1.0f;
  const double e = std::exp(kNepersPerDb * p.setup[AbortLimitDb]);
  const float first = kPulseStart * p.run.PulseWidthSamples, last = kPulseEnd * p.run.PulseWidthSamples;
  const double mid = pass.axes.h / 2;
  const Rgb color = TraceColor(p, kWhite);
  float prev = 0;
  for (int k = ref.first; k <= ref.last; ++k) {
    const float accel = sign * ref.accel[static_cast<std::size_t>(k)];
    if (first <= k && k <= last) {
      const double x1 = pass.axes.X(k - 1), x2 = pass.axes.X(k);
      const double y1 = pass.axes.Y(prev, kAccelScale) - mid;
      const double y2 = pass.axes.Y(accel, kAccelScale) - mid;
      pass.surface->Line(x1, mid + e * y1, x2, mid + e * y2, color);
      pass.surface->Line(x1, mid + y1 / e, x2, mid + y2 / e, color);
    }
    prev = accel;
  }
}

// Until a pulse has been captured there is only the title. The response is
// always drawn in acceleration, whatever its item says.
void DrawResponse(ShockProgram& p, const Pass& pass, int channel) {
  Title(p, pass, channel == 1 ? kCh1Title : kCh2Title);
  DrawTrace(p, pass, channel == 1 ? p.analysis.ch1 : p.analysis.ch2, true);
}

void DrawDriveWaveform(ShockProgram& p, const Pass& pass) {
  Title(p, pass, kDriveTitle);
  if (!pass.surface) return;
  const Rgb color = TraceColor(p, kWhite);
  float prev = 0;
  for (int k = 1; k < kRecordPoints; ++k) {
    const float drive = static_cast<float>((p.signals.DriveWaveform[static_cast<std::size_t>(k)] - kDriveMidCode) *
                                           kDriveScale * p.run.ReferenceAmplitude);
    pass.Segment(k, prev, drive, kAccelScale, color);
    prev = drive;
  }
}

// The magnitude of the raw Ch#1 record's transform (worked out with the
// capture) as bars from the bottom edge, each at its bin's frequency. Each
// bar adds its predecessor's value, as it always has.
void DrawSpectrum(ShockProgram& p, const Pass& pass) {
  Title(p, pass, kSpectrumTitle);
  if (!pass.surface) return;
  const ShockSignals& s = p.signals;
  const double zoom = AmplitudeZoomInUse(p.run.AmplitudeZoom);
  const double w = pass.axes.w, h = pass.axes.h;
  const Rgb red = TraceColor(p, kAccelColor);
  double previous = 0;
  for (int k = 1; k <= kSpectrumBins; ++k) {
    const double re = s.FftReal[static_cast<std::size_t>(k)], im = s.FftImag[static_cast<std::size_t>(k)];
    double bar = std::sqrt(k * (re * re + im * im) / zoom);
    if (bar > kBarLimit) bar = kBarLimit;
    if (bar < 0) bar = 0;
    const double x = SpectrumBinAcross(k) * w;
    pass.surface->Line(x, h, x, h * (1 - 0.01 * (previous + bar)), red);
    previous = static_cast<float>(bar);
  }
}

}  // namespace

void DrawSelectedViews(ShockProgram& p) {
  ReadPlotSize(p);
  Pass pass;
  pass.axes = TimeAxes{static_cast<double>(p.signals.PlotWidth), static_cast<double>(p.signals.PlotHeight),
                       p.run.TimeZoom, p.run.SampleRateFactor, p.run.AmplitudeZoom};
  // A minimised window leaves a picture of no size: nothing to draw on.
  if (p.io.plot && p.signals.PlotWidth > 0 && p.signals.PlotHeight > 0) pass.surface = p.io.plot;
  if (p.setup[Units] == kMetricUnits) {
    pass.velocityScale = kMetricVelocityScale;
    pass.displacementScale = kMetricDisplacementScale;
  }
  const ShownViews& v = p.run.Views;
  if (v.TestProfile) DrawTestProfile(p, pass);
  // The envelope lies on the time axis; with the spectrum shown the axis is
  // in hertz, and it would stand across the bars.
  if (v.AbortLimits && !v.Spectrum) DrawAbortLimits(p, pass);
  if (v.Ch1) DrawResponse(p, pass, 1);
  if (v.Ch2) DrawResponse(p, pass, 2);
  if (v.Drive) DrawDriveWaveform(p, pass);
  if (v.Spectrum) DrawSpectrum(p, pass);
}

}  // namespace qtx::shock
