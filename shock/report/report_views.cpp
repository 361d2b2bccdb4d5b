#include <algorithm>
#include <cmath>

#include "shock/core/live_plot.h"
#include "shock/core/window_names.h"
#include "shock/report/shock_report.h"
#include "shared/core/units.h"
#include "shared/report/report_page.h"

namespace qtx::shock {

namespace {

using report::PageGeometry;

// Curve colours in colour mode; every curve is black in monochrome. The
// abort envelope is white on the live plot's black background; on paper it
// takes a colour that shows on white and that no other curve uses. Every
// colour is taken as it shows on the white page (ReadableOnWhite): the
// light yellow velocity prints dark yellow.
constexpr int kAccelColor = 12;
constexpr int kAbortColor = 9;
constexpr int kVelocityColor = 14;
constexpr int kDisplacementColor = 13;
constexpr int kDriveColor = 4;
constexpr int kSpectrumColor = 4;

// Sample i lies 0.00587 W right of sample i - 1 at a time zoom and sample
// rate factor of 1: 99.8 ms across the plot's 0.75 W, from the unrounded
// 0.15 W.
constexpr double kTimeOrigin = 0.15;
constexpr double kWidthPerSample = 0.00587;
constexpr double kPlotWidth = 0.75;
// Fractions of H per unit of amplitude at zoom 1; velocity and displacement
// in metric units against the metric axis numbers.
constexpr double kAmplitudeScale = 0.003;
constexpr double kMetricIntegralScale = 0.000762;
constexpr double kCentreLine = 0.4;
constexpr double kTopEdge = 0.1;
constexpr double kBottomEdge = 0.7;

// The displacement axis counts tens of mils (the legends' "X10"), as on the
// screen.
constexpr double kMilsPerDisplacementUnit = 10;
// Drive codes around 128 to the page's amplitude units.
constexpr double kDriveScale = 0.001;
constexpr double kSpectrumLimit = 100;


class CurvePrinter {
 public:
  CurvePrinter(DrawingSurface& page, const ShockReportSnapshot& s)
      : page_(page),
        s_(s),
        g_(report::ReadPageGeometry(page)),
        timeScale_(TimeZoomInUse(s.timeZoom) * s.sampleRateFactor),
        amplitudeZoom_(AmplitudeZoomInUse(s.amplitudeZoom)) {}

  // A page of no size has nothing to draw on, and a sample rate factor that
  // is not above 0 no time axis.
  bool CanDraw() const { return g_.width > 0 && g_.height > 0 && timeScale_ > 0; }

  // Test Profile, Ch#1 and Ch#2: the traces of the pulse's analysis, the
  // acceleration with its integrals, each sample joined to the one before
  // (the first to the centre line).
  void TimeView(const PulseTrace& t, bool envelope) {
    const bool accel = s_.Checked(names::kViewAcc);
    const bool abort = envelope && s_.Checked(names::kViewAbort);
    // A units code that is neither English nor metric has no scale for the
    // integrals: they are left out rather than drawn on a scale of nothing.
    const bool integralsKnown = s_.units == kEnglishUnits || s_.units == kMetricUnits;
    const bool vel = integralsKnown && s_.Checked(names::kViewVel);
    const bool disp = integralsKnown && s_.Checked(names::kViewDisp);
    const double k = s_.units == kMetricUnits ? kMetricIntegralScale : kAmplitudeScale;
    const double kd = k / kMilsPerDisplacementUnit;
    const Rgb accelColor = Color(kAccelColor), abortColor = Color(kAbortColor);
    const Rgb velColor = Color(kVelocityColor), dispColor = Color(kDisplacementColor);
    const double e = std::exp(kNepersPerDb * s_.abortLimitDb);
    const double c = g_.Y(kCentreLine);

    float prevA = 0, prevV = 0, prevD = 0;
    for (int i = t.first; i <= t.last; ++i) {
      const auto n = Index(i);
      const float a = t.accel[n], v = t.vel[n], d = t.disp[n];
      const double x1 = X(i);
      if (x1 > g_.PlotRight()) return;
      const double x0 = X(i - 1);
      const double y1 = Clipped(Y(a, kAmplitudeScale)), y0 = Clipped(Y(prevA, kAmplitudeScale));
      if (accel) page_.Line(x0, y0, x1, y1, accelColor);
      // The envelope is formed from the clipped pulse, then kept inside the
      // plot box itself: its outer limit would run through the header.
      if (abort) {
        page_.Line(x0, Clipped(c + (y0 - c) * e), x1, Clipped(c + (y1 - c) * e), abortColor);
        page_.Line(x0, Clipped(c + (y0 - c) / e), x1, Clipped(c + (y1 - c) / e), abortColor);
      }
      if (vel) page_.Line(x0, Clipped(Y(prevV, k)), x1, Clipped(Y(v, k)), velColor);
      if (disp) page_.Line(x0, Clipped(Y(prevD, kd)), x1, Clipped(Y(d, kd)), dispColor);
      prevA = a;
      prevV = v;
      prevD = d;
    }
  }

  void TestProfile() { TimeView(s_.analysis.reference, true); }
  void Response(int channel) { TimeView(channel == 1 ? s_.analysis.ch1 : s_.analysis.ch2, false); }

  // Held inside the plot box like every other curve.
  void Drive() {
    const Rgb color = Color(kDriveColor);
    float prev = 0;
    for (int i = 1; i < kRecordPoints; ++i) {
      const float v = static_cast<float>((s_.driveWaveform[Index(i)] - kDriveMidCode) * kDriveScale *
                                         s_.referenceAmplitude);
      const double x1 = X(i);
      if (x1 > g_.PlotRight()) return;
      page_.Line(X(i - 1), Clipped(Y(prev, kAmplitudeScale)), x1, Clipped(Y(v, kAmplitudeScale)), color);
      prev = v;
    }
  }

  // The magnitude of each spectrum line at its bin's frequency, as the live
  // plot places its bars, from the bottom edge up, held under the top edge.
  void Spectrum() {
    const Rgb color = Color(kSpectrumColor);
    float prev = 0;
    for (int i = 1; i <= kSpectrumBins; ++i) {
      const double re = s_.fftReal[Index(i)], im = s_.fftImag[Index(i)];
      float level = static_cast<float>(std::sqrt((re * re + im * im) * i / amplitudeZoom_));
      if (level > kSpectrumLimit) level = static_cast<float>(kSpectrumLimit);
      // The first line rises from the bottom edge at 0 Hz.
      page_.Line(SpectrumX(std::max(i - 1, 1)), UnderTop(SpectrumY(prev)), SpectrumX(i), UnderTop(SpectrumY(level)),
                 color);
      prev = level;
    }
  }

 private:
  static std::size_t Index(int i) { return static_cast<std::size_t>(i); }
  Rgb Color(int index) const { return report::ModeColor(s_.printColorMode, ReadableOnWhite(index)); }
  double X(int i) const { return g_.width * (kTimeOrigin + kWidthPerSample * i / timeScale_); }
  double SpectrumX(int i) const { return g_.width * (kTimeOrigin + kPlotWidth * SpectrumBinAcross(i)); }
  double Y(double v, double k) const { return g_.height * (kCentreLine - v * k / amplitudeZoom_); }
  double SpectrumY(double s) const { return g_.height * (kBottomEdge - s * kAmplitudeScale / amplitudeZoom_); }
  double UnderTop(double y) const { return std::max(y, g_.Y(kTopEdge)); }
  double Clipped(double y) const { return std::clamp(y, g_.Y(kTopEdge), g_.Y(kBottomEdge)); }

  DrawingSurface& page_;
  const ShockReportSnapshot& s_;
  PageGeometry g_;
  float timeScale_;
  float amplitudeZoom_;
};

}  // namespace

void PrintSelectedViews(DrawingSurface& page, const ShockReportSnapshot& s) {
  CurvePrinter curves(page, s);
  page.SetDrawWidth(3);
  if (curves.CanDraw()) {
    if (s.Checked(names::kViewTest)) curves.TestProfile();
    if (s.Checked(names::kViewCh1)) curves.Response(1);
    if (s.Checked(names::kViewCh2)) curves.Response(2);
    if (s.Checked(names::kViewDrive)) curves.Drive();
    if (s.Checked(names::kViewSrs)) curves.Spectrum();
  }
  page.SetDrawWidth(1);
}

}  // namespace qtx::shock
