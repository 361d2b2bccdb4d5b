#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "shock/core/shock_core.h"
#include "shared/core/numbers.h"

namespace qtx::shock {

namespace {

// The lobes and the main half-sine use slightly different values of pi; the
// pulses have always been built with these.
constexpr double kLobePi = 3.14156;
constexpr double kMainPi = 3.14159;
constexpr double kThirdPi = 1.0472;    // a half-sine three pulse widths long
constexpr double kHalfPi = 1.57079;    // quarter-sine
constexpr double kTrapezoidRise = 3.33;  // rises over 0.3 T

// Samples per millisecond at 1.28 kHz.
constexpr double kBaseSamplesPerMs = 1.28;
// The main pulse ends five pulse widths into the record, after the four of
// its pre-pulse compensation.
constexpr float kWidthsToPulseEnd = 5;

// The drive: velocity-like integral plus a share of the pulse, scaled down on
// a 0.9 ladder until it fits the 8-bit converter around its mid code.
constexpr double kVelocityWeight = 1.4;
constexpr double kIntegralStep = 0.25;
constexpr double kLadderStep = 0.9;
constexpr double kDriveSwing = 128.0;
// Far more passes than any pulse of the menus' bounds takes (a sample of 100
// times the amplitude at 1.28 kHz takes about 120): a drive that still does
// not fit is no pulse the shaker can play.
constexpr int kMostDrivePasses = 400;
constexpr const char* kNoDriveText =
    "The pulse's drive does not fit the drive converter at any scale; the previous pulse is kept. "
    "Check the custom waveshape and the pulse settings.";


struct CompLimit {
  float shape;
  double limit;
};
constexpr CompLimit kAutoCompLimits[] = {
    {kHalfSine, 0.167}, {kQuarterSine, 0.167}, {kTrapezoid, 0.183}, {kParabolicCusp, 0.085}};
constexpr double kOtherAutoCompLimit = 0.131;

// Bounds of the record's parts in samples.
struct PulseBounds {
  double t;                  // pulse width T
  double t4, t5, t8, t9;     // single-precision products
  double t43, t45, t47;      // double-precision products
};

PulseBounds BoundsFor(float t) {
  PulseBounds b;
  b.t = t;
  b.t4 = static_cast<float>(4.0f * t);
  b.t5 = static_cast<float>(5.0f * t);
  b.t8 = static_cast<float>(8.0f * t);
  b.t9 = static_cast<float>(9.0f * t);
  b.t43 = 4.3 * static_cast<double>(t);
  b.t45 = 4.5 * static_cast<double>(t);
  b.t47 = 4.7 * static_cast<double>(t);
  return b;
}

double MainPulse(int shape, double i, const PulseBounds& b) {
  const double x = (i - b.t4) / b.t;
  const double y = (b.t5 - i) / b.t;
  switch (shape) {
    case kHalfSine:
      return std::sin((i - b.t4) * kMainPi / b.t);
    case kTerminalPeakSawtooth:
      return x;
    case kInitialPeakSawtooth:
      return y;
    case kTriangle:
      return i < b.t45 ? 2 * x : 2 * y;
    case kTrapezoid:
      if (i < b.t43) return (i - b.t4) * kTrapezoidRise / b.t;
      if (i < b.t47) return 1.0;
      return (b.t5 - i) * kTrapezoidRise / b.t;
    case kQuarterSine:
      return std::sin((i - b.t4) * kHalfPi / b.t);
    case kParabolicCusp:
      return i < b.t45 ? (2 * x) * (2 * x) : (2 * y) * (2 * y);
    default:
      return 0.0;  // no main pulse, the lobes alone
  }
}

double Clamp(double v, float mode, double automatic, double manual) {
  if (mode == kAutomaticCompensation) return std::clamp(v, -automatic, automatic);
  if (mode == kManualCompensation) return std::clamp(v, -manual, manual);
  return v;
}

// One sample of the reference pulse in units of the pulse peak.
double PulseSample(const ShockProgram& p, int index, const PulseBounds& b) {
  const auto& s = p.setup;
  const int shape = static_cast<int>(s[PulseShape]);
  const bool knownShape = s[PulseShape] == static_cast<float>(shape);
  const double i = index;
  if (knownShape && shape == kCustomShape) return p.signals.CustomWaveshape[static_cast<std::size_t>(index)];
  // A pulse of no width has no parts: nothing to divide by, a silent record.
  if (!(b.t > 0)) return 0.0;

  const double c = AutoCompLimit(s[PulseShape]);
  double v = 0;
  if (i >= 1 && i < b.t) v = std::sin(i * kLobePi / b.t);
  if (i >= b.t && i < b.t4) v = -std::sin((i - b.t) * kThirdPi / b.t);
  v = Clamp(v, s[CompensationMode], c, s[PrePulseComp] * 0.01);
  if (i >= b.t4 && i < b.t5) v = knownShape ? MainPulse(shape, i, b) : 0.0;
  if (i >= b.t5 && i < b.t8) v = -std::sin((i - b.t5) * kThirdPi / b.t);
  if (i >= b.t8 && i < b.t9) v = std::sin((i - b.t8) * kLobePi / b.t);
  if (i >= b.t5 && i < b.t9) v = Clamp(v, s[CompensationMode], c, s[PostPulseComp] * 0.01);
  if (knownShape && shape == kSineBurst) {
    v = (1 - std::cos(i * 0.25 * kMainPi / b.t)) * 0.5 * std::sin(i * 2 * kMainPi / b.t);
    if (i >= b.t8) v = 0;
  }
  if (i >= b.t9) v = 0;
  return v;
}

// One pass of the drive build at scale s; returns the largest |d|. The drive
// values stay doubles until the ladder is done, so a long pulse at a low
// sampling rate whose first passes overshoot any integer range still scales
// down instead of overflowing.
double DrivePass(const ShockProgram& p, const std::array<double, kRecordElements>& ref, double s, int loadTerm,
                 std::array<double, kRecordElements>& d) {
  const double integralStep = kIntegralStep * p.run.SampleRateFactor;
  double peak = 0;
  float velocity = 0;
  for (std::size_t i = 0; i < ref.size(); ++i) {
    d[i] = std::nearbyint(loadTerm * s * ref[i] + kVelocityWeight * s * velocity);
    velocity = static_cast<float>(velocity + ref[i] / integralStep);
    if (std::fabs(d[i]) > peak) peak = std::fabs(d[i]);
  }
  return peak;
}

// The card holds a record's last code until the next pulse, so every record
// ends at the mid code. The drive after the pulse fades out to it: the code
// the velocity term leaves once the reference is back at 0, or, where the
// record cuts the post-pulse compensation, what the record holds after the
// main pulse. The fade is given at least kWidthsToRest pulse widths, which
// keeps its steepest slope a tenth or more below the main pulse's: the
// velocity a half-sine leaves, brought to rest over a width and a quarter,
// falls at four fifths of the pulse's steepest slope (over one width, at all
// of it; a trapezoid's, having more area, somewhat above). A pulse whose
// main part leaves less of the record is refused (PulseFitProblem).
constexpr double kWidthsToRest = 1.25;
// A custom shape has no pulse width: one that runs to the record's end has
// this much of its tail faded.
constexpr int kCustomFadeSamples = 64;

// The pulse width T in samples as the build places it (single precision).
float PulseWidth(float durationMs, float rateFactor) {
  return static_cast<float>(durationMs * kBaseSamplesPerMs * rateFactor);
}

// Kept in doubles: a duration from a damaged profile may be no number or far
// beyond any int.
double FadeSamples(double t) { return std::ceil(kWidthsToRest * t); }

// The first sample after the main pulse.
double AfterMainPulse(const PulseBounds& b) { return std::ceil(b.t5); }

bool LeavesRoomToRest(float t) { return AfterMainPulse(BoundsFor(t)) + FadeSamples(t) <= kRecordElements; }

void FadeDriveToRest(bool custom, const PulseBounds& b, const std::array<double, kRecordElements>& pulse,
                     std::array<double, kRecordElements>& drive) {
  // A pulse of no width is a silent record already.
  if (!custom && !(b.t > 0)) return;
  int quiet = kRecordElements;
  while (quiet > 0 && pulse[static_cast<std::size_t>(quiet - 1)] == 0) --quiet;
  const double length = custom ? kCustomFadeSamples : FadeSamples(b.t);
  const double earliest = custom ? 0 : AfterMainPulse(b);
  const double start = std::max(earliest, std::min<double>(quiet, kRecordElements - length));
  if (!(start < kRecordElements)) return;
  const int from = static_cast<int>(start);
  const double span = kRecordElements - from;
  for (int i = from; i < kRecordElements; ++i) {
    drive[static_cast<std::size_t>(i)] *= 0.5 * (1 + std::cos(kMainPi * (i - from + 1) / span));
  }
}

}  // namespace

double AutoCompLimit(float pulseShape) {
  for (const CompLimit& c : kAutoCompLimits) {
    if (c.shape == pulseShape) return c.limit;
  }
  return kOtherAutoCompLimit;
}

namespace {

// What the words of a pulse that does not fit its record name.
struct MisFit {
  std::string duration;  // "18 ms"
  std::string rate;      // "10.24 kHz"
  double recordMs;
  std::string longest;   // "16.6 ms"
};

std::optional<MisFit> MisFitOf(float durationMs, float sampleRate) {
  const float rateFactor = static_cast<float>(std::pow(2.0, sampleRate - 1));
  if (LeavesRoomToRest(PulseWidth(durationMs, rateFactor))) return std::nullopt;
  const double samplesPerMs = kBaseSamplesPerMs * rateFactor;
  const double recordMs = kRecordPoints / samplesPerMs;
  // Shown to a tenth: the longest that fits, walked down from the end of
  // the record, where the main pulse alone would end.
  double longest = std::floor(recordMs / kWidthsToPulseEnd * 10 + 1e-6) / 10;
  while (longest > 0 && !LeavesRoomToRest(PulseWidth(static_cast<float>(longest), rateFactor))) {
    longest = std::round(longest * 10 - 1) / 10;
  }
  // A duration from the Hertz box (1000 / 24 Hz) is named to a tenth, as
  // the panel's WIDTH shows it; rounded up, so that a pulse just too long is
  // not named as the longest that fits.
  const double namedMs = std::ceil(static_cast<double>(durationMs) * 10 - 1e-4) / 10;
  return MisFit{PlainNumber(namedMs) + " ms", PlainNumber(samplesPerMs) + " kHz", recordMs, PlainNumber(longest) + " ms"};
}

}  // namespace

std::optional<std::string> PulseFitProblem(float durationMs, float sampleRate) {
  const auto misfit = MisFitOf(durationMs, sampleRate);
  if (!misfit) return std::nullopt;
  const auto tenth = [](double ms) { return PlainNumber(std::round(ms * 10) / 10); };
  return "a pulse of " + misfit->duration + " does not fit the " + PlainNumber(misfit->recordMs) + " ms record at " +
         misfit->rate + ": after its pre-pulse compensation it ends five pulse widths into the record, at " +
         tenth(static_cast<double>(kWidthsToPulseEnd) * durationMs) +
         " ms, and its drive needs a pulse width and a quarter more to come to rest. At " + misfit->rate +
         " a pulse lasts at most " + misfit->longest;
}

std::optional<std::string> PulseFitInShort(float durationMs, float sampleRate) {
  const auto misfit = MisFitOf(durationMs, sampleRate);
  if (!misfit) return std::nullopt;
  if (const auto rate = FittingSampleRate(durationMs, sampleRate)) {
    return misfit->duration + " fits at " + *rate + ", not at " + misfit->rate + " (at most " + misfit->longest + " there)";
  }
  return misfit->duration + " fits at no sampling frequency (at most " + misfit->longest + " at " + misfit->rate + ")";
}

std::optional<std::string> FittingSampleRate(float durationMs, float sampleRate) {
  for (float code = std::ceil(sampleRate) - 1; code >= 1; --code) {
    if (MisFitOf(durationMs, code)) continue;
    return PlainNumber(kBaseSamplesPerMs * std::pow(2.0, code - 1)) + " kHz";
  }
  return std::nullopt;
}

bool BuildPulseAndDrive(ShockProgram& p) {
  RunState& run = p.run;
  const float rateFactor = static_cast<float>(std::pow(2.0, p.setup[SampleRate] - 1));
  const float t = PulseWidth(p.setup[PulseDuration], rateFactor);
  const float previousRateFactor = run.SampleRateFactor;
  run.SampleRateFactor = rateFactor;
  const PulseBounds bounds = BoundsFor(t);
  std::array<double, kRecordElements> pulse{};
  for (int i = 0; i < kRecordElements; ++i) {
    pulse[static_cast<std::size_t>(i)] = PulseSample(p, i, bounds) * kPulsePeakValue;
  }

  const std::int16_t loadTerm = RoundToInt16(static_cast<float>(p.setup[LoadCompensation] * 0.5f));
  std::array<double, kRecordElements> drive{};
  double s = 1;
  int passes = 1;
  double peak = DrivePass(p, pulse, s, loadTerm, drive);
  while (std::isfinite(peak) && peak >= kDriveSwing && passes < kMostDrivePasses) {
    s *= kLadderStep;
    ++passes;
    peak = DrivePass(p, pulse, s, loadTerm, drive);
  }
  if (!(peak < kDriveSwing)) {
    // No scale of the ladder fits: the pulse and drive built last stay.
    run.SampleRateFactor = previousRateFactor;
    if (p.io.dialogs) p.io.dialogs->MessageBox(kNoDriveText, MsgButtons::Ok, MsgIcon::Warning);
    return false;
  }
  run.PulseWidthSamples = t;
  run.LoadCompTerm = loadTerm;
  p.signals.ReferencePulse = pulse;
  p.signals.DriveBuildPasses = passes;
  FadeDriveToRest(p.setup[PulseShape] == static_cast<float>(kCustomShape), bounds, pulse, drive);
  const bool negative = p.setup[PulsePolarity] == kNegativePolarity;
  for (std::size_t i = 0; i < drive.size(); ++i) {
    const double code = negative ? kDriveMidCode + drive[i] : kDriveMidCode - drive[i];
    p.signals.DriveWaveform[i] = RoundToInt16(code);
  }
  AnalyseReference(p);
  return true;
}

}  // namespace qtx::shock
