// Analysis window and acquisition: one block per running tick, from the card
// or simulated from the reference in demo mode, windowed, transformed and
// added into the per-channel magnitude sums.
#include <cmath>
#include <cstdlib>

#include "random/core/random_core.h"
#include "random/core/signal_chain.h"
#include "random/core/window_names.h"
#include "shared/core/numbers.h"

namespace qtx::random {
namespace {

constexpr int kAdcMidScale = 2048;
constexpr float kLineFloor = 0.001f;

struct WindowCoefficients {
  double a, b, c;
};

// Filtering menu codes 1..4. A code from another program's profile falls back
// to Blackman, the window the status panel names for any unknown code.
WindowCoefficients WindowFor(float windowType) {
  if (windowType == kHammingWindow) return {0.54, 0.46, 0};
  if (windowType == kHanningWindow) return {0.5, 0.5, 0};
  if (windowType == kRectangularWindow) return {1, 0, 0};
  return {0.42, 0.5, 0.08};
}

// Channels 3 and 4 are acquired and processed when their response is shown
// or their average-response or control setting is on: a channel processed
// from a block that did not carry it would read stale samples.
bool ChannelWanted(const RandomProgram& p, int c) {
  if (c <= 2) return true;
  const auto i = static_cast<std::size_t>(c - 1);
  return ResponseShown(p, c) || MarkedBySetting(p, names::kViewAverage[i]) ||
         MarkedBySetting(p, names::kTestControlChannel[i]);
}

std::int16_t* WaveCopy(RandomSignals& s, int c) {
  switch (c) {
    case 2: return s.WaveCh2.data();
    case 3: return s.WaveCh3.data();
    case 4: return s.WaveCh4.data();
    default: return nullptr;
  }
}

float NextDemoRandom(std::uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return static_cast<float>(state >> 8) * (1.0f / 16777216.0f);  // [0, 1)
}

void ProcessCardChannel(RandomProgram& p, int c, int samplesPerChannel) {
  RandomSignals& s = p.signals;
  const float gainSetting = static_cast<float>(ChannelScaleSetting(p.setup, c));
  const float calibration = p.setup.Calibration[kCalibrationBlock - 1 + c];
  const int stride = samplesPerChannel == 2048 ? 2 : 1;
  const std::size_t start = static_cast<std::size_t>((c - 1) * samplesPerChannel);
  std::int16_t* wave = WaveCopy(s, c);
  // The block was taken at the gains the last tick set, for its range.
  const float divisor = 512.0f * gainSetting / p.card.InputRange;

  std::int32_t absoluteSum = 0;
  for (int k = 0; k < kBlockPoints; ++k) {
    const std::int16_t sample = s.AcquisitionBuffer[start + static_cast<std::size_t>(k * stride)];
    // Channel 1 is kept in place: its source element 2k is never below k.
    if (c == 1) {
      s.AcquisitionBuffer[static_cast<std::size_t>(k)] = sample;
    } else {
      wave[k] = sample;
    }
    const int centred = sample - kAdcMidScale;
    s.FftReal[static_cast<std::size_t>(k + 1)] =
        s.WindowTable[static_cast<std::size_t>(k + 1)] * static_cast<float>(centred) / divisor;
    s.FftImag[static_cast<std::size_t>(k + 1)] = 0;
    absoluteSum += std::abs(centred);
  }
  const float blockRms = calibration * 0.6f * static_cast<float>(absoluteSum) / divisor;

  p.io.card->TBFFTDLL(s.FftReal.data(), s.FftImag.data(), kBlockPoints, 1);

  auto& sum = s.ResponseSum[static_cast<std::size_t>(c)];
  sum[0] = sum[1] = kLineFloor;
  float blockTotal = 0;
  for (int j = 2; j <= 511; ++j) {
    const double re = s.FftReal[static_cast<std::size_t>(j + 1)];
    const double im = s.FftImag[static_cast<std::size_t>(j + 1)];
    const float magnitude = static_cast<float>(std::sqrt(re * re + im * im));
    sum[static_cast<std::size_t>(j)] += magnitude;
    blockTotal += magnitude;
  }
  if (c == 1) {
    s.Ch1MagnitudeTotal += blockTotal;
    s.Ch1MeanMagnitude = s.Ch1MagnitudeTotal / ChannelLoopCount(p, 1);
  }
  const auto ch = static_cast<std::size_t>(c);
  s.ChannelRmsTotal[ch] += blockRms;
  p.live.ChannelAccel[ch] = p.live.ProfileRms * 0.003f * s.ChannelRmsTotal[ch] / ChannelLoopCount(p, c);
  p.live.ChannelRms[ch] = p.live.ProfileRms * 0.003f * blockRms;
}

void AcquireFromCard(RandomProgram& p) {
  if (p.io.card == nullptr) return;
  const int samplesPerChannel = p.setup[FrequencyRange] == k250HzRange ? 2048 : 1024;
  p.card.ChannelCount = (ChannelWanted(p, 3) || ChannelWanted(p, 4)) ? 4 : 2;
  p.io.card->NEWINPUTSET(p.card.CardBaseAddress, p.signals.AcquisitionBuffer.data(), samplesPerChannel,
                         p.card.ChannelCount, p.card.DigitalInputWord);
  for (int c = 1; c <= 4; ++c) {
    if (ChannelWanted(p, c)) ProcessCardChannel(p, c, samplesPerChannel);
  }
}

// The simulated block follows the reference at the level ratio of the current
// target, and its level follows the drive level the servo sets.
void SimulateDemoBlock(RandomProgram& p) {
  RandomSignals& s = p.signals;
  auto& ch1 = s.ResponseSum[1];
  const float levelRatio = p.run.TargetRms / p.live.ProfileRms;
  float blockTotal = 0;
  for (int j = 2; j <= 511; ++j) {
    const float r = NextDemoRandom(s.DemoRandomState);
    const float v = (1 + r) * 0.5f * s.ReferenceSpectrum[static_cast<std::size_t>(j / 2)] * levelRatio;
    ch1[static_cast<std::size_t>(j)] += v;
    blockTotal += v;
    s.AcquisitionBuffer[static_cast<std::size_t>(j)] =
        RoundToInt16((std::sin(0.3 * j) + std::sin(static_cast<double>(j))) * 500 + 2000);
  }
  const float loops = ChannelLoopCount(p, 1);
  const float driveLevel = p.card.DriveLevelCode;
  s.Ch1MagnitudeTotal += blockTotal;
  s.Ch1MeanMagnitude = s.Ch1MagnitudeTotal / loops;
  s.ChannelRmsTotal[1] += driveLevel;
  p.live.ChannelAccel[1] = p.live.ProfileRms * 0.003f * s.ChannelRmsTotal[1] / loops;
  p.live.ChannelRms[1] = p.live.ProfileRms * 0.003f * driveLevel;

  static constexpr float kRatio[5] = {0, 1, 0.6f, 0.35f, 0.15f};
  for (int c = 2; c <= 4; ++c) {
    const float ratio = kRatio[c];
    auto& sum = s.ResponseSum[static_cast<std::size_t>(c)];
    std::int16_t* wave = WaveCopy(s, c);
    sum[1] = kLineFloor;
    for (int j = 2; j <= 511; ++j) {
      wave[j] = s.AcquisitionBuffer[static_cast<std::size_t>(j)];
      sum[static_cast<std::size_t>(j)] = ratio * ch1[static_cast<std::size_t>(j)];
    }
    const auto ch = static_cast<std::size_t>(c);
    p.live.ChannelAccel[ch] = ratio * p.live.ChannelAccel[1];
    p.live.ChannelRms[ch] = ratio * p.live.ChannelRms[1];
  }
}

}  // namespace

void BuildWindowTable(RandomProgram& p) {
  const WindowCoefficients w = WindowFor(p.setup[WindowType]);
  // The angle steps are the program's own constants, not 2 pi / 1024.
  for (int i = 1; i <= kBlockPoints; ++i) {
    p.signals.WindowTable[static_cast<std::size_t>(i)] =
        static_cast<float>(w.a - w.b * std::cos(0.00614 * i) + w.c * std::cos(0.01228 * i));
  }
}

void ReadInputBlock(RandomProgram& p) {
  // In Manual control every tick starts a fresh average, and its one block
  // is kept for the export, which the next tick's clearing would lose.
  const bool manual = p.setup[ControlMode] == kManualControl;
  if (manual) ClearAverages(p);
  AcquireInputSpectra(p);
  if (manual) {
    p.signals.ManualBlockSum = p.signals.ResponseSum;
    p.signals.ManualBlockHeld = true;
  }
}

void AcquireInputSpectra(RandomProgram& p) {
  p.signals.ResponseSum[1][1] = kLineFloor;
  // All four counters, whatever channels are processed, so every channel's
  // sum divides by the blocks since Clear Averages.
  for (int c = 1; c <= 4; ++c) ChannelLoopCount(p, c) += 1;
  if (!p.run.DemoMode) {
    AcquireFromCard(p);
  } else {
    SimulateDemoBlock(p);
  }
}

}  // namespace qtx::random
