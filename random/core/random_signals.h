#pragma once
// The signal arrays of the random controller's chain (acquisition, reference,
// equalisation, drive filter), allocated once with the program: every array
// is a fixed-size member, so a control tick allocates nothing.
//
// Arrays keep the element numbering of the chain's formulas (lower bound 0,
// some element 0 unused): a line, point or channel number is its index.
//
// Loop counts: the blocks taken since Clear Averages are counted per channel.
// Channel 1's count is RunState::LoopCount, the one value the servo, the
// schedule and the plot read as "LoopCount"; channels 2 to 4 are counted in
// RandomSignals::OtherChannelLoopCount. Read or write any channel's count
// through ChannelLoopCount(p, c), never one of the two stores directly, so
// that channel 1's count and LoopCount cannot drift apart.
#include <array>
#include <cstdint>

namespace qtx::random {

struct RandomProgram;

inline constexpr int kBlockPoints = 1024;        // points of one analysed block
inline constexpr int kSpectrumLines = 512;       // summed-spectrum lines 0..512
inline constexpr int kAnalysisLines = 256;       // reference/drive lines 0..256
inline constexpr int kFilterTaps = 256;          // drive filter taps loaded
inline constexpr int kAcquisitionElements = 8193;

struct RandomSignals {
  // Analysis window, elements 1..1024 (element 0 unused).
  std::array<float, kBlockPoints + 1> WindowTable{};
  // One acquired block, channel c's sample k at (c-1) x N + k; after a block
  // from the card elements 0..1023 hold channel 1's 1024 kept samples.
  std::array<std::int16_t, kAcquisitionElements> AcquisitionBuffer{};
  // Kept samples 0..1023 of channels 2, 3, 4 (raw codes) for the waveform views.
  std::array<std::int16_t, kBlockPoints + 1> WaveCh2{};
  std::array<std::int16_t, kBlockPoints + 1> WaveCh3{};
  std::array<std::int16_t, kBlockPoints + 1> WaveCh4{};
  // Transform work arrays: point j at element j + 1, element 0 not a point.
  std::array<float, kBlockPoints + 1> FftReal{};
  std::array<float, kBlockPoints + 1> FftImag{};

  // ResponseSum[c][j]: channel c (1..4), line j (0..512), the summed
  // magnitude spectra since Clear Averages. Row 0 is unused.
  std::array<std::array<float, kSpectrumLines + 1>, 5> ResponseSum{};
  // Blocks taken by channels 2..4 (elements 0 and 1 unused: channel 1's
  // count is RunState::LoopCount). Use ChannelLoopCount(p, c).
  std::array<int, 5> OtherChannelLoopCount{};
  // Sum of the per-block rms estimates since Clear Averages, channels 1..4.
  std::array<float, 5> ChannelRmsTotal{};
  float Ch1MagnitudeTotal = 1;
  float Ch1MeanMagnitude = 1;
  // Manual control clears the averages before every block, and an abort or
  // a level click clears them again: the last block a Manual test measured
  // is kept here for the export until the next start or setup change.
  std::array<std::array<float, kSpectrumLines + 1>, 5> ManualBlockSum{};
  bool ManualBlockHeld = false;

  // Line spacing factor of the frequency range: line i at i x 2.5 x FreqScale Hz.
  float FreqScale = 1;
  // 100 x sqrt(ASD) per analysis line 0..256.
  std::array<float, kAnalysisLines + 1> ReferenceSpectrum{};
  float ReferenceSum = 0;
  // Drive amplitude per line; lines 200..256 stay 0.
  std::array<float, kAnalysisLines + 1> DriveSpectrum{};
  // Control channels' magnitude per block and line (normalised after a pass).
  std::array<float, kAnalysisLines + 1> ControlSpectrum{};
  std::array<float, kAnalysisLines + 1> ErrorSpectrum{};
  // Taps 0..255 loaded into the card, each within -24000..24000.
  std::array<std::int16_t, kFilterTaps + 1> DriveFilterCoefficients{};
  // Channels whose control setting is exactly 2.0, counted by the servo on
  // every automatic tick; the equalisation reads the previous tick's count.
  std::int16_t ControlChannelCount = 0;

  // State of the demo path's pseudo-random numbers. Never seeded, so the
  // simulated sequence repeats at every program start.
  std::uint32_t DemoRandomState = 1;
};

// Blocks taken by channel c (1..4) since Clear Averages; channel 1's count
// is RunState::LoopCount itself.
int& ChannelLoopCount(RandomProgram& p, int c);

}  // namespace qtx::random
