#pragma once
#include <vector>

namespace qtx::standin {

// One second-order section in direct form II transposed.
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double z1 = 0, z2 = 0;

  double Process(double x) {
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
  void Clear() { z1 = z2 = 0; }
};

// The smoothing filter after the card's random drive converter: first order,
// its corner a fixed fraction of the sample clock (700 Hz at 5.12 kHz), so
// that it sits on the same analysis line in every frequency range.
Biquad DriveSmoothingFilter();

// The simulated shaker table: acceleration in g per volt of drive, shaped by
// a suspension high-pass, one armature resonance, one anti-resonance dip and
// the amplifier's roll-off. The shape is defined in continuous time (for the
// sine drive, which is evaluated at its exact frequency) and digitised per
// sample rate by the bilinear transform, each section pre-warped at its own
// frequency; a section at or above 0.45 of the sample rate is left out of the
// digital model (it lies beyond what that rate can represent).
class Shaker {
 public:
  // `withSuspension` false leaves the suspension high-pass out.
  explicit Shaker(bool withSuspension = true) : withSuspension_(withSuspension) {}

  // Rebuilds the digital model for `sampleRate` and clears its state.
  void Design(double sampleRate);
  void Clear();
  // One sample: input in volts, output relative to the flat gain.
  double Step(double x);

  // |H(f)| of the continuous-time model, relative to the flat gain.
  double Magnitude(double frequencyHz) const;

 private:
  bool withSuspension_;
  std::vector<Biquad> sections_;
};

}  // namespace qtx::standin
