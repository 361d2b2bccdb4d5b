// The views of the time-axis plot: the test profile with its abort envelope,
// the two channels' responses, the drive and the spectrum of the Ch#1 record,
// each drawn over the frame in a fixed order. Velocity and displacement are
// integrated from the acceleration as it is drawn (pulse_trace.h), so the
// peaks that the status panel, the aborts and the report read come from here.
#include <cmath>

#include "shock/core/live_plot.h"
#include "shock/core/pulse_trace.h"
#include "shock/core/shock_core.h"
#include "shared/plot/plot_background.h"

namespace qtx::shock {

namespace {

constexpr float kNegative = 2;
constexpr float kMetric = 1;

constexpr int kAccelColor = 12;
constexpr int kVelocityColor = 14;
constexpr int kDisplacementColor = 13;
constexpr int kWhite = 15;

// The abort envelope and the drive are white on black and black on white,
// so that they show on either background.
Rgb LineColorOn(float background) {
  return plot::ProfileColorOn(background).value_or(PaletteColor(kWhite));
}

// Fractions of the height per G, per in/s and per mil (metric: the same G,
// and velocity and displacement against the metric axis numbers).
constexpr float kAccelScale = 0.005f;
constexpr float kEnglishVelocityScale = 0.005f, kMetricVelocityScale = 0.00127f;
constexpr float kEnglishDisplacementScale = 0.0005f, kMetricDisplacementScale = 0.000127f;

// ReferencePulse units to G (80 stands for the peak); drive codes to G.
constexpr double kProfileScale = 0.0125;
constexpr double kDriveScale = 0.004;
// 0.115 stands for ln 10 / 20, as the envelope has always been drawn.
constexpr double kNepersPerDb = 0.115;
// The main pulse stands from 4 to 5 pulse widths into the record.
constexpr float kPulseStart = 4, kPulseEnd = 5;

// The spectrum: the record in volts-like units, one bar per transform point
// at its bin's frequency, each at most 100 % high.
constexpr float kSpectrumInput = 0.001f;
constexpr int kSpectrumPoints = 1024;
constexpr double kBarLimit = 100;

constexpr const char* kProfileTitle = " TEST PROFILE ";
constexpr const char* kCh1Title = " CH#1 SHOCK RESPONSE ";
constexpr const char* kCh2Title = " CH#2 SHOCK RESPONSE ";
constexpr const char* kDriveTitle = " DRIVE WAVEFORM ";
constexpr const char* kSpectrumTitle = " SHOCK RESPONSE SPECTRUM ";

// One pass over the picture: nothing is drawn when there is no picture or it
// has no size, while the traces and their peaks are still worked out.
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

// The sink that draws a trace's segments; velocity and displacement as
// their items say, acceleration when `accel` is set.
SegmentSink TraceDrawer(const ShockProgram& p, const Pass& pass, bool accel) {
  if (!pass.surface) return {};
  const bool vel = p.window.Checked(names::kViewVel);
  const bool disp = p.window.Checked(names::kViewDisp);
  return [&pass, accel, vel, disp](const TraceSegment& s) {
    if (accel) pass.Segment(s.sample, s.prevAccel, s.accel, kAccelScale, PaletteColor(kAccelColor));
    if (vel) pass.Segment(s.sample, s.prevVel, s.vel, pass.velocityScale, PaletteColor(kVelocityColor));
    if (disp) pass.Segment(s.sample, s.prevDisp, s.disp, pass.displacementScale, PaletteColor(kDisplacementColor));
  };
}

void DrawTestProfile(ShockProgram& p, const Pass& pass) {
  Title(p, pass, kProfileTitle);
  if (pass.surface) pass.surface->Point(0, pass.axes.h / 2, pass.surface->ForeColor());
  TraceTestProfile(p, TraceDrawer(p, pass, p.window.Checked(names::kViewAcc)));
  CheckProfileLimits(p);
}

void DrawAbortLimits(ShockProgram& p, const Pass& pass) {
  LiveReadings& t = p.live;
  const double sign = p.setup[PulsePolarity] == kNegative ? -1 : 1;
  const double e = std::exp(kNepersPerDb * p.setup[AbortLimitDb]);
  const float first = kPulseStart * p.run.PulseWidthSamples, last = kPulseEnd * p.run.PulseWidthSamples;
  const double mid = pass.axes.h / 2;
  const Rgb color = LineColorOn(p.setup[PlotBackground]);
  for (int k = 1; k < kRecordPoints; ++k) {
    t.TraceAccel = static_cast<float>(sign * p.signals.ReferencePulse[static_cast<std::size_t>(k)] *
                                      p.run.ReferenceAmplitude * kProfileScale);
    if (pass.surface && first <= k && k <= last) {
      const double x1 = pass.axes.X(k - 1), x2 = pass.axes.X(k);
      const double y1 = pass.axes.Y(t.TracePrevAccel, kAccelScale) - mid;
      const double y2 = pass.axes.Y(t.TraceAccel, kAccelScale) - mid;
      pass.surface->Line(x1, mid + e * y1, x2, mid + e * y2, color);
      pass.surface->Line(x1, mid + y1 / e, x2, mid + y2 / e, color);
    }
    t.TracePrevAccel = t.TraceAccel;
  }
}

void DrawResponse(ShockProgram& p, const Pass& pass, int channel) {
  Title(p, pass, channel == 1 ? kCh1Title : kCh2Title);
  // The response is always drawn in acceleration, whatever its item says.
  TraceResponse(p, channel, TraceDrawer(p, pass, true));
}

void DrawDriveWaveform(ShockProgram& p, const Pass& pass) {
  LiveReadings& t = p.live;
  t.TracePrevAccel = 0;
  Title(p, pass, kDriveTitle);
  const Rgb color = LineColorOn(p.setup[PlotBackground]);
  for (int k = 1; k < kRecordPoints; ++k) {
    t.TraceAccel = static_cast<float>((p.signals.DriveWaveform[static_cast<std::size_t>(k)] - kDriveMidCode) *
                                      kDriveScale * p.run.ReferenceAmplitude);
    if (pass.surface) pass.Segment(k, t.TracePrevAccel, t.TraceAccel, kAccelScale, color);
    t.TracePrevAccel = t.TraceAccel;
  }
}

// The magnitude of the raw Ch#1 record's transform as bars from the bottom
// edge, each at its bin's frequency. Each bar adds its predecessor's value,
// as it always has.
void DrawSpectrum(ShockProgram& p, const Pass& pass) {
  Title(p, pass, kSpectrumTitle);
  ShockSignals& s = p.signals;
  for (int k = 1; k <= kSpectrumPoints; ++k) {
    s.FftReal[static_cast<std::size_t>(k)] = s.IoBuffer[static_cast<std::size_t>(k)] * kSpectrumInput;
    s.FftImag[static_cast<std::size_t>(k)] = 0;
  }
  if (p.io.card) p.io.card->TBFFTDLL(s.FftReal.data(), s.FftImag.data(), kSpectrumPoints, 1);
  LiveReadings& t = p.live;
  t.TraceAccel = 0;
  const double zoom = AmplitudeZoomInUse(p.run.AmplitudeZoom);
  const double w = pass.axes.w, h = pass.axes.h;
  const Rgb red = PaletteColor(kAccelColor);
  for (int k = 1; k <= kSpectrumBins; ++k) {
    const double previous = t.TraceAccel;
    const double re = s.FftReal[static_cast<std::size_t>(k)], im = s.FftImag[static_cast<std::size_t>(k)];
    double bar = std::sqrt(k * (re * re + im * im) / zoom);
    if (bar > kBarLimit) bar = kBarLimit;
    if (bar < 0) bar = 0;
    t.TraceAccel = static_cast<float>(bar);
    const double x = SpectrumBinAcross(k) * w;
    if (pass.surface) pass.surface->Line(x, h, x, h * (1 - 0.01 * (previous + bar)), red);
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
  if (p.setup[Units] == kMetric) {
    pass.velocityScale = kMetricVelocityScale;
    pass.displacementScale = kMetricDisplacementScale;
  }
  const WindowModel& w = p.window;
  if (w.Checked(names::kViewTest)) DrawTestProfile(p, pass);
  if (w.Checked(names::kViewAbort)) DrawAbortLimits(p, pass);
  if (w.Checked(names::kViewCh1)) DrawResponse(p, pass, 1);
  if (w.Checked(names::kViewCh2)) DrawResponse(p, pass, 2);
  if (w.Checked(names::kViewDrive)) DrawDriveWaveform(p, pass);
  if (w.Checked(names::kViewSrs)) DrawSpectrum(p, pass);
}

}  // namespace qtx::shock
