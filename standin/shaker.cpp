#include "standin/shaker.h"

#include <cmath>
#include <complex>
#include <numbers>

namespace qtx::standin {

namespace {

enum class Kind { HighPass, LowPass, Peak };

struct Section {
  Kind kind;
  double frequencyHz;
  double q;
  double gainDb;  // Peak only
  bool suspension;
};

// The table's response. The resonance and the dip are moderate on purpose: a
// controller that equalises line by line meets both inside the 10-2000 Hz
// range, and neither is so sharp that its lines fall to the drive floor.
constexpr Section kSections[] = {
    {Kind::HighPass, 5.0, 0.707, 0.0, true},    // suspension
    {Kind::Peak, 300.0, 3.0, -6.0, false},      // anti-resonance dip
    {Kind::Peak, 800.0, 4.0, 6.0, false},       // armature resonance
    {Kind::LowPass, 5000.0, 0.707, 0.0, false}, // amplifier roll-off
};

Biquad Digitise(const Section& s, double fs) {
  const double w0 = 2.0 * std::numbers::pi * s.frequencyHz / fs;
  const double c = std::cos(w0);
  const double alpha = std::sin(w0) / (2.0 * s.q);
  double b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
  switch (s.kind) {
    case Kind::HighPass:
      b0 = (1 + c) / 2;
      b1 = -(1 + c);
      b2 = (1 + c) / 2;
      a0 = 1 + alpha;
      a1 = -2 * c;
      a2 = 1 - alpha;
      break;
    case Kind::LowPass:
      b0 = (1 - c) / 2;
      b1 = 1 - c;
      b2 = (1 - c) / 2;
      a0 = 1 + alpha;
      a1 = -2 * c;
      a2 = 1 - alpha;
      break;
    case Kind::Peak: {
      const double a = std::pow(10.0, s.gainDb / 40.0);
      b0 = 1 + alpha * a;
      b1 = -2 * c;
      b2 = 1 - alpha * a;
      a0 = 1 + alpha / a;
      a1 = -2 * c;
      a2 = 1 - alpha / a;
      break;
    }
  }
  Biquad q;
  q.b0 = b0 / a0;
  q.b1 = b1 / a0;
  q.b2 = b2 / a0;
  q.a1 = a1 / a0;
  q.a2 = a2 / a0;
  return q;
}

std::complex<double> Analog(const Section& s, double f) {
  const std::complex<double> p(0.0, f / s.frequencyHz);
  const std::complex<double> den = p * p + p / s.q + 1.0;
  switch (s.kind) {
    case Kind::HighPass:
      return p * p / den;
    case Kind::LowPass:
      return 1.0 / den;
    case Kind::Peak: {
      const double a = std::pow(10.0, s.gainDb / 40.0);
      return (p * p + p * (a / s.q) + 1.0) / (p * p + p / (a * s.q) + 1.0);
    }
  }
  return 1.0;
}

constexpr double kSmoothingCornerFraction = 700.0 / 5120.0;

}  // namespace

// The corner tracks the clock, so the digital filter is the same at every rate.
Biquad DriveSmoothingFilter() {
  const double k = std::tan(std::numbers::pi * kSmoothingCornerFraction);
  Biquad q;
  q.b0 = k / (1 + k);
  q.b1 = k / (1 + k);
  q.a1 = (k - 1) / (k + 1);
  return q;
}

void Shaker::Design(double sampleRate) {
  sections_.clear();
  for (const Section& s : kSections) {
    if (s.suspension && !withSuspension_) continue;
    if (s.frequencyHz >= 0.45 * sampleRate) continue;
    sections_.push_back(Digitise(s, sampleRate));
  }
}

void Shaker::Clear() {
  for (Biquad& b : sections_) b.Clear();
}

double Shaker::Step(double x) {
  for (Biquad& b : sections_) x = b.Process(x);
  return x;
}

double Shaker::Magnitude(double frequencyHz) const {
  if (frequencyHz <= 0.0) return 0.0;
  std::complex<double> h = 1.0;
  for (const Section& s : kSections) {
    if (s.suspension && !withSuspension_) continue;
    h *= Analog(s, frequencyHz);
  }
  return std::abs(h);
}

}  // namespace qtx::standin
