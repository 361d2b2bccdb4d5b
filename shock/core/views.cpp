#include <algorithm>
#include <cmath>

#include "shock/core/pulse_trace.h"
#include "shock/core/shock_core.h"
#include "shared/core/units.h"

namespace qtx::shock {

namespace {

constexpr float kEnglish = kEnglishUnits;
constexpr float kAutomatic = 0;

// ReferencePulse units to G: 80 stands for the pulse peak.
constexpr float kProfileScale = 0.0125f;
// Four summed samples: a quarter of 4.8 G per count at full gain.
constexpr float kResponseScale = 1.2f;
// Integration constants of the traces (in/s per G and mils per in/s per sample
// at 1.28 kHz, times 0.25), kept as the readouts have always used them.
constexpr float kVelocityStep = 0.08f;
constexpr float kDisplacementStep = 0.153f;
constexpr float kStepNorm = 0.25f;
// After 9.1 pulse widths the response's velocity and displacement decay.
constexpr float kDecayFrom = 9.1f;
constexpr float kDecay = 0.9f;

// Drawing scales of the traces (fraction of the plot height per unit at
// zoom 1), English and metric, and the time axis: sample k at
// k x 0.00783 x W / (TimeZoom x SampleRateFactor).
constexpr float kAccelScale = 0.005f;
constexpr float kVelScale[2] = {0.005f, 0.00127f};
constexpr float kDispScale[2] = {0.0005f, 0.000127f};
constexpr double kTimeStep = 0.00783;
constexpr float kDriveScale = 0.004f;
constexpr float kShown = 2;
constexpr Rgb kAccelColor = PaletteColor(12);
constexpr Rgb kVelColor = PaletteColor(14);
constexpr Rgb kDispColor = PaletteColor(13);
constexpr Rgb kDriveColor = PaletteColor(15);
constexpr Rgb kZeroLineColor = PaletteColor(8);

constexpr const char* kViewsOfProfile[] = {names::kViewCh1, names::kViewDrive, names::kViewCh2, names::kViewSrs};

struct Peaks {
  float accel = 0, vel = 0, disp = 0;
};

// One integration step for a point whose acceleration has just been set.
void Integrate(ShockProgram& p, int k, bool decay, Peaks& peaks, const SegmentSink& sink) {
  LiveReadings& t = p.live;
  TraceSegment seg;
  seg.sample = k;
  seg.prevAccel = t.TracePrevAccel;
  seg.accel = t.TraceAccel;
  const float step = p.run.SampleRateFactor * kStepNorm;
  t.TracePrevAccel = t.TraceAccel;
  const bool decaying = decay && k > kDecayFrom * p.run.PulseWidthSamples;
  t.TraceVel = decaying ? kDecay * t.TracePrevVel : t.TracePrevVel + t.TraceAccel * kVelocityStep / step;
  seg.prevVel = t.TracePrevVel;
  seg.vel = t.TraceVel;
  t.TracePrevVel = t.TraceVel;
  t.TraceDisp = decaying ? kDecay * t.TracePrevDisp : t.TracePrevDisp + t.TraceVel * kDisplacementStep / step;
  seg.prevDisp = t.TracePrevDisp;
  seg.disp = t.TraceDisp;
  t.TracePrevDisp = t.TraceDisp;
  if (sink) sink(seg);
  peaks.accel = std::max(peaks.accel, std::fabs(t.TracePrevAccel));
  peaks.vel = std::max(peaks.vel, std::fabs(t.TracePrevVel));
  peaks.disp = std::max(peaks.disp, std::fabs(t.TracePrevDisp));
}

// Where a view's points land on the plot; nothing is drawn on a plot of no size.
struct TraceCanvas {
  DrawingSurface* surface = nullptr;
  double width = 0, height = 0, timeZoom = 1, amplitudeZoom = 1, sampleFactor = 1;
  int units = 0;

  static TraceCanvas For(ShockProgram& p) {
    TraceCanvas c;
    if (!p.io.plot) return c;
    c.width = p.io.plot->OuterWidth();
    c.height = p.io.plot->OuterHeight();
    c.timeZoom = p.run.TimeZoom;
    c.amplitudeZoom = p.run.AmplitudeZoom;
    c.sampleFactor = p.run.SampleRateFactor;
    c.units = p.setup[Units] == kEnglish ? 0 : 1;
    const bool usable = c.width > 0 && c.height > 0 && c.timeZoom > 0 && c.amplitudeZoom > 0 && c.sampleFactor > 0;
    if (usable) c.surface = p.io.plot;
    return c;
  }
  double X(double k) const { return k * kTimeStep * width / (timeZoom * sampleFactor); }
  double Y(double v, double scale) const { return (0.5 - v * scale / amplitudeZoom) * height; }
  void Segment(int k, float from, float to, double scale, Rgb color) const {
    if (surface) surface->Line(X(k - 1), Y(from, scale), X(k), Y(to, scale), color);
  }
};

// The traces of a time view: acceleration when asked, velocity and
// displacement as the View menu's lower items say.
SegmentSink TraceDrawer(ShockProgram& p, bool accelAlways) {
  const TraceCanvas c = TraceCanvas::For(p);
  if (!c.surface) return {};
  const bool accel = accelAlways || p.setup[ShowAcceleration] == kShown;
  const bool vel = p.setup[ShowVelocity] == kShown;
  const bool disp = p.setup[ShowDisplacement] == kShown;
  c.surface->Line(0, c.height / 2, c.width, c.height / 2, kZeroLineColor);
  return [c, accel, vel, disp](const TraceSegment& s) {
    if (accel) c.Segment(s.sample, s.prevAccel, s.accel, kAccelScale, kAccelColor);
    if (vel) c.Segment(s.sample, s.prevVel, s.vel, kVelScale[c.units], kVelColor);
    if (disp) c.Segment(s.sample, s.prevDisp, s.disp, kDispScale[c.units], kDispColor);
  };
}

void DrawDrive(ShockProgram& p) {
  const TraceCanvas c = TraceCanvas::For(p);
  if (!c.surface) return;
  float prev = 0;
  for (int k = 1; k < kRecordPoints; ++k) {
    const float v = (p.signals.DriveWaveform[static_cast<std::size_t>(k)] - kDriveMidCode) * kDriveScale *
                    p.run.ReferenceAmplitude;
    c.Segment(k, prev, v, kAccelScale, kDriveColor);
    prev = v;
  }
}

void ResetTrace(LiveReadings& t) {
  t.TracePrevAccel = 0;
  t.TracePrevVel = 0;
  t.TracePrevDisp = 0;
}

}  // namespace

void TraceTestProfile(ShockProgram& p, const SegmentSink& sink) {
  LiveReadings& t = p.live;
  ResetTrace(t);
  Peaks peaks;
  for (int k = 1; k < kRecordPoints; ++k) {
    t.TraceAccel = static_cast<float>(p.signals.ReferencePulse[static_cast<std::size_t>(k)] *
                                      p.run.ReferenceAmplitude * kProfileScale);
    Integrate(p, k, false, peaks, sink);
  }
  t.ReferenceAccel = peaks.accel;
  t.ReferenceVel = peaks.vel;
  t.ReferenceDisp = peaks.disp;
}

bool TraceResponse(ShockProgram& p, int channel, const SegmentSink& sink) {
  LiveReadings& t = p.live;
  ResetTrace(t);
  t.MeasuredAccel = 0;
  t.MeasuredVel = 0;
  t.MeasuredDisp = 0;
  if (p.run.Equalized == 0 && p.setup[ControlMode] == kAutomatic) return false;
  const float sensitivity = p.setup[channel == 1 ? Ch1Sensitivity : Ch2Sensitivity];
  // A profile may carry a sensitivity of 0: nothing can be measured with it.
  if (!(sensitivity > 0)) return false;
  const int offset = channel == 1 ? 0 : kRecordPoints;
  const int zero = p.signals.Ch1ZeroLevel;
  Peaks peaks;
  for (int k = 3; k < kRecordPoints - 1; ++k) {
    int sum = 0;
    for (int j = k - 2; j <= k + 1; ++j) sum += p.signals.IoBuffer[static_cast<std::size_t>(j + offset)] - zero;
    t.TraceAccel = p.run.InputLevelFraction * kResponseScale * static_cast<float>(sum) / sensitivity;
    Integrate(p, k, true, peaks, sink);
  }
  t.MeasuredAccel = peaks.accel;
  t.MeasuredVel = peaks.vel;
  t.MeasuredDisp = peaks.disp;
  return true;
}

void ComputeViewReadings(ShockProgram& p) {
  const WindowModel& w = p.window;
  if (w.Checked(names::kViewTest)) {
    TraceTestProfile(p, TraceDrawer(p, false));
    CheckProfileLimits(p);
  }
  if (w.Checked(names::kViewCh1)) TraceResponse(p, 1, TraceDrawer(p, true));
  if (w.Checked(names::kViewCh2)) TraceResponse(p, 2, TraceDrawer(p, true));
  if (w.Checked(names::kViewDrive)) DrawDrive(p);
}

void RedrawPlot(ShockProgram& p) {
  if (p.io.plot) p.io.plot->Clear();
  RunState& run = p.run;
  run.ReferenceAmplitude = p.setup[Units] == kEnglish ? p.setup[PulseAmplitude]
                                                      : Scaled(p.setup[PulseAmplitude], kToEnglish.acceleration);
  if (run.RemoteLevelOn == 1.0f && run.RemoteLevel > 0) run.ReferenceAmplitude = run.RemoteLevel;
  if (p.window.Checked(names::kViewTest)) {
    for (const char* view : kViewsOfProfile) p.window.Check(view, false);
  }
  if (p.io.drawPlot) {
    p.io.drawPlot(p);
  } else {
    ComputeViewReadings(p);
  }
  UpdateStatusPanel(p);
  if (p.io.plot) p.io.plot->EndPass();
  p.window.Touch();
}

}  // namespace qtx::shock
