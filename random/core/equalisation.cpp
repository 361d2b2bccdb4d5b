// Control spectrum and equalisation: the control channels' averaged spectra
// reduced to the reference's analysis lines, and the drive spectrum reshaped
// line by line so that the control spectrum takes the reference's shape.
#include <algorithm>
#include <cmath>

#include "random/core/signal_chain.h"

namespace qtx::random {
namespace {

// One control channel's magnitude per block on analysis line j: summed line
// 2j weighted with its two neighbours (line 1 alone from summed line 2).
float ChannelLine(const std::array<float, kSpectrumLines + 1>& sum, int j, float loops) {
  if (j == 1) return sum[2] / loops;
  const auto k = static_cast<std::size_t>(2 * j);
  return (0.1f * sum[k - 1] + 0.8f * sum[k] + 0.1f * sum[k + 1]) / loops;
}

// The correction gain of lines 1..9 by correction rate; lines from 10 up keep
// the plain relative error.
float LowLineError(float error, float reference, int i, float rate, float plain) {
  if (rate == kSlowControl) return 2 * error / (reference * (1 + 0.1f * static_cast<float>(i)));
  if (rate == kNormalControl) return 4 * error / (reference * (1 + 0.3f * static_cast<float>(i)));
  if (rate == kFastControl) return 11 * error / (reference * static_cast<float>(i + 1));
  return plain;
}

}  // namespace

void ComputeControlSpectrum(RandomProgram& p) {
  const float loops = p.run.LoopCount;
  if (loops == 0) return;
  RandomSignals& s = p.signals;
  s.ControlSpectrum[0] = 0;
  const float mode = p.setup[ControlMode];
  if (mode != kAverageControl && mode != kExtremalControl) return;

  std::array<int, 4> channels{};
  const int n = ControlChannels(p.setup, channels);
  // The servo counts the control channels on every automatic tick; until it
  // has, the channels found here divide.
  const float divisor = s.ControlChannelCount > 0 ? static_cast<float>(s.ControlChannelCount)
                                                  : static_cast<float>(n);
  for (int j = 1; j <= 200; ++j) {
    float combined = 0;
    for (int k = 0; k < n; ++k) {
      const float v = ChannelLine(s.ResponseSum[static_cast<std::size_t>(channels[static_cast<std::size_t>(k)])], j, loops);
      combined = mode == kAverageControl ? combined + v : std::max(combined, v);
    }
    s.ControlSpectrum[static_cast<std::size_t>(j)] = mode == kAverageControl ? combined / divisor : combined;
  }
}

void EqualizeDriveSpectrum(RandomProgram& p) {
  RandomSignals& s = p.signals;
  float driveSum = 0, controlSum = 0, referenceSum = 0;
  for (int i = 1; i <= 199; ++i) {
    driveSum += s.DriveSpectrum[static_cast<std::size_t>(i)];
    controlSum += s.ControlSpectrum[static_cast<std::size_t>(i)];
    referenceSum += s.ReferenceSpectrum[static_cast<std::size_t>(i)];
  }
  s.ReferenceSum = referenceSum;
  // A control spectrum of all zeros says nothing about the shape: correcting
  // against it would only push every line up.
  if (!(controlSum > 0)) return;
  const float controlFactor = referenceSum / controlSum;
  const float driveFactor = driveSum > 0 ? referenceSum / driveSum : 1.0f;
  const float rate = p.setup[ControlRate];

  for (int i = 1; i <= 199; ++i) {
    const auto k = static_cast<std::size_t>(i);
    s.ControlSpectrum[k] *= controlFactor;
    s.DriveSpectrum[k] *= driveFactor;
    const float reference = s.ReferenceSpectrum[k];
    const float error = reference - s.ControlSpectrum[k];
    s.ErrorSpectrum[k] = error;
    float e = error / reference;
    if (i <= 9) e = LowLineError(error, reference, i, rate, e);
    e = std::isnan(e) ? 0.0f : std::clamp(e, -2.5f, 2.5f);
    s.DriveSpectrum[k] = std::clamp(s.DriveSpectrum[k] * (1 + 0.5f * e), 0.01f, 300.0f);
  }

  if ((p.run.LoopCount & 31) == 31) {
    // In place and upwards, so each line averages the already smoothed line
    // below it; 0.33 rather than a third.
    for (std::size_t i = 20; i <= 199; ++i) {
      s.DriveSpectrum[i] = (s.DriveSpectrum[i - 1] + s.DriveSpectrum[i] + s.DriveSpectrum[i + 1]) * 0.33f;
    }
  }
}

}  // namespace qtx::random
