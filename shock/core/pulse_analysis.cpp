#include "shock/core/pulse_analysis.h"

#include <algorithm>
#include <cmath>

#include "shock/core/shock_core.h"
#include "shared/core/numbers.h"
#include "shared/core/units.h"

namespace qtx::shock {

namespace {

constexpr auto kProfileScale = static_cast<float>(kGPerReferenceUnit);
// Four summed samples: a quarter of 4.8 G per count at full gain.
constexpr float kResponseScale = 1.2f;
// Integration constants (in/s per G and mils per in/s per sample at
// 1.28 kHz, times 0.25), divided by the sampling factor so that the same
// motion integrates to the same velocity at every sampling rate.
constexpr float kVelocityStep = 0.08f;
constexpr float kDisplacementStep = 0.153f;
constexpr float kStepNorm = 0.25f;
// After 9.1 pulse widths the response's velocity and displacement decay
// rather than carry the accelerometer's offset on for good.
constexpr float kDecayFrom = 9.1f;
constexpr float kDecay = 0.9f;

constexpr float kMinimumPeakG = 0.05f;

// The spectrum's input: the raw record in volts-like units, 1024 points.
constexpr float kSpectrumInput = 0.001f;
constexpr int kSpectrumPoints = 1024;

// Walks a trace sample by sample: sets sample k's acceleration, integrates
// velocity and displacement from it and keeps the peaks.
class Integrator {
 public:
  Integrator(PulseTrace& trace, float sampleRateFactor, float decayAfter)
      : t_(trace), step_(sampleRateFactor * kStepNorm), decayAfter_(decayAfter) {}

  void Add(int k, float accel) {
    if (t_.Empty()) t_.first = k;
    t_.last = k;
    const bool decaying = k > decayAfter_;
    vel_ = decaying ? kDecay * vel_ : vel_ + accel * kVelocityStep / step_;
    disp_ = decaying ? kDecay * disp_ : disp_ + vel_ * kDisplacementStep / step_;
    const auto i = static_cast<std::size_t>(k);
    t_.accel[i] = accel;
    t_.vel[i] = vel_;
    t_.disp[i] = disp_;
    t_.peakAccel = std::max(t_.peakAccel, std::fabs(accel));
    t_.peakVel = std::max(t_.peakVel, std::fabs(vel_));
    t_.peakDisp = std::max(t_.peakDisp, std::fabs(disp_));
  }

 private:
  PulseTrace& t_;
  float step_;
  float decayAfter_;
  float vel_ = 0, disp_ = 0;
};

void ComputeSpectrum(ShockProgram& p) {
  ShockSignals& s = p.signals;
  for (int k = 1; k <= kSpectrumPoints; ++k) {
    s.FftReal[static_cast<std::size_t>(k)] = s.IoBuffer[static_cast<std::size_t>(k)] * kSpectrumInput;
    s.FftImag[static_cast<std::size_t>(k)] = 0;
  }
  if (p.io.card) p.io.card->TBFFTDLL(s.FftReal.data(), s.FftImag.data(), kSpectrumPoints, 1);
}

}  // namespace

PulseTrace TraceReference(const std::array<double, kRecordElements>& pulse, float amplitude, float sampleRateFactor) {
  PulseTrace trace;
  if (!(sampleRateFactor > 0)) return trace;
  // The reference is integrated to its end: it has no offset to decay.
  Integrator walk(trace, sampleRateFactor, static_cast<float>(kRecordPoints));
  for (int k = 1; k < kRecordPoints; ++k) {
    walk.Add(k, static_cast<float>(pulse[static_cast<std::size_t>(k)] * amplitude * kProfileScale));
  }
  return trace;
}

PulseTrace TraceCapture(const std::array<std::int16_t, kIoElements>& io, int channel, const CaptureScale& scale) {
  PulseTrace trace;
  // A profile may carry a sensitivity of 0: nothing can be measured with it.
  if (!(scale.sensitivity > 0) || !(scale.sampleRateFactor > 0)) return trace;
  const int offset = channel == 1 ? 0 : kRecordPoints;
  Integrator walk(trace, scale.sampleRateFactor, kDecayFrom * scale.pulseWidthSamples);
  for (int k = 3; k < kRecordPoints - 1; ++k) {
    int sum = 0;
    for (int j = k - 2; j <= k + 1; ++j) sum += io[static_cast<std::size_t>(j + offset)] - scale.zero;
    walk.Add(k, scale.inputLevelFraction * kResponseScale * static_cast<float>(sum) / scale.sensitivity);
  }
  return trace;
}

float PulseAmplitudeInG(const ShockProgram& p) {
  const RunState& run = p.run;
  if (run.RemoteLevelOn && run.RemoteLevel > 0) return run.RemoteLevel;
  const float amplitude = p.setup[PulseAmplitude];
  return p.setup[Units] == kEnglishUnits ? amplitude : Scaled(amplitude, kExactToEnglish.acceleration);
}

void TakePulseAmplitude(ShockProgram& p) {
  p.run.ReferenceAmplitude = PulseAmplitudeInG(p);
  AnalyseReference(p);
}

void AnalyseReference(ShockProgram& p) {
  PulseTrace& ref = p.analysis.reference;
  ref = TraceReference(p.signals.ReferencePulse, p.run.ReferenceAmplitude, p.run.SampleRateFactor);
  p.live.ReferenceAccel = ref.peakAccel;
  p.live.ReferenceVel = ref.peakVel;
  p.live.ReferenceDisp = ref.peakDisp;
}

void AnalyseCapture(ShockProgram& p) {
  ShockSignals& s = p.signals;
  double sum = 0;
  int largest = 0;
  int smallest = static_cast<int>(kInputFullScale);
  // Elements 0 and 1024 are left out: 0 holds what the card leaves there.
  for (int k = 1; k < kRecordPoints; ++k) {
    const int v = s.IoBuffer[static_cast<std::size_t>(k)];
    sum += v;
    largest = std::max(largest, v);
    smallest = std::min(smallest, v);
  }
  s.ResponseZero = RoundToInt16(sum / (kRecordPoints - 1));
  int deviation = largest - s.ResponseZero;
  if (s.ResponseZero - smallest > deviation) deviation = s.ResponseZero - smallest;
  const float calibrated = RoundToInt16(deviation * p.setup.Calibration[kCalibrationBlock]);

  const float ch1Sensitivity = p.setup[Ch1Sensitivity];
  const float fraction = p.run.InputLevelFraction;
  float peak = 0;
  if (ch1Sensitivity > 0) peak = static_cast<float>(fraction * kGPerCountTimesSensitivity * calibrated / ch1Sensitivity);
  p.live.MeasuredPeakG = peak >= kMinimumPeakG ? peak : kMinimumPeakG;

  PulseAnalysis& a = p.analysis;
  a.inputLevelFraction = fraction;
  CaptureScale scale{s.ResponseZero, fraction, ch1Sensitivity, p.run.SampleRateFactor, p.run.PulseWidthSamples};
  a.ch1 = TraceCapture(s.IoBuffer, 1, scale);
  a.ch2InputLevelFraction = static_cast<float>(GainLevelFraction(p.card.InputGainWord[2]));
  scale.inputLevelFraction = a.ch2InputLevelFraction;
  scale.sensitivity = p.setup[Ch2Sensitivity];
  a.ch2 = TraceCapture(s.IoBuffer, 2, scale);
  p.live.MeasuredAccel = a.ch1.peakAccel;
  p.live.MeasuredVel = a.ch1.peakVel;
  p.live.MeasuredDisp = a.ch1.peakDisp;

  FiredPulse& f = a.firedWith;
  f.fired = true;
  f.setup = p.setup.TestSetup;
  f.profile = p.setup.Profile;
  f.profileName = p.run.ProfileName;
  f.title = p.window.Caption(names::kLblTestTitle);
  f.model = p.run.AccelModel;
  f.serial = p.run.AccelSerial;
  f.reference = s.ReferencePulse;
  f.referenceAmplitude = p.run.ReferenceAmplitude;
  f.referenceAccel = p.live.ReferenceAccel;
  f.referenceVel = p.live.ReferenceVel;
  f.referenceDisp = p.live.ReferenceDisp;
  f.drive = s.DriveWaveform;
  f.driveLevelCode = p.card.DriveLevelCode;
  f.driveRange = p.card.DriveRange;
  f.sampleRateFactor = p.run.SampleRateFactor;

  ComputeSpectrum(p);
}

}  // namespace qtx::shock
