#include <algorithm>
#include <cmath>

#include "shock/core/live_plot.h"
#include "shock/core/pulse_trace.h"
#include "shock/core/shock_core.h"
#include "shared/core/units.h"
#include "shared/plot/plot_background.h"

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
  const int zero = p.signals.ResponseZero;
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

void RedrawPlot(ShockProgram& p) {
  // The picture takes the background its slot names, also when the slot came
  // from an opened profile rather than from the View menu.
  plot::EraseLivePlot(p.io.plot, p.setup[PlotBackground], p.run.ReportShown);
  RunState& run = p.run;
  run.ReferenceAmplitude = p.setup[Units] == kEnglish ? p.setup[PulseAmplitude]
                                                      : Scaled(p.setup[PulseAmplitude], kToEnglish.acceleration);
  if (run.RemoteLevelOn == 1.0f && run.RemoteLevel > 0) run.ReferenceAmplitude = run.RemoteLevel;
  if (p.window.Checked(names::kViewTest)) {
    for (const char* view : kViewsOfProfile) p.window.Check(view, false);
  }
  DrawPlotGrid(p);
  LabelXAxis(p);
  LabelYAxisAndLegend(p);
  DrawSelectedViews(p);
  UpdateStatusPanel(p);
  if (p.io.plot) p.io.plot->EndPass();
  p.window.Touch();
}

}  // namespace qtx::shock
