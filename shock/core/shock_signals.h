#pragma once
// The signal arrays of one shock pulse, allocated once with the program.
// Arrays keep the element numbering of the formulas (lower bound 0).
#include <array>
#include <cstdint>
#include <string>

namespace qtx::shock {

inline constexpr int kRecordPoints = 1024;          // samples per channel of one capture
inline constexpr int kRecordElements = kRecordPoints + 1;
inline constexpr int kIoElements = 2 * kRecordPoints + 1;
// ReferencePulse value of the pulse peak.
inline constexpr double kPulsePeakValue = 80.0;
// Drive codes are 8-bit around this mid code.
inline constexpr int kDriveMidCode = 128;
// ReferencePulse units to G at an amplitude of 1 G (1 / kPulsePeakValue).
inline constexpr double kGPerReferenceUnit = 0.0125;
// The 12-bit input converter's counts: its top, and its reading with no signal.
inline constexpr double kInputFullScale = 4095;
inline constexpr std::int16_t kInputMidScale = 2048;
// Its counts to G: 4.8 per count at full gain, per mV/g of sensitivity.
inline constexpr double kGPerCountTimesSensitivity = 4.8;
// The input gain converters' top code: a channel loaded with code c reads full
// scale at c / 4095 V of signal, and never below one step.
inline constexpr double kGainFullScale = 4095;
inline constexpr double GainLevelFraction(std::int16_t gainCode) {
  return (gainCode > 1 ? gainCode : 1) / kGainFullScale;
}
// The drive level converter: 400 codes per volt of full swing in the
// coarse range (range 1, up to 10 V at its 4000), a tenth of that per code
// in the fine range (range 10). A code alone says nothing of the drive.
inline constexpr double kDriveCodesPerVolt = 400;
inline constexpr double kDriveFullSwingVolts = 10;
inline constexpr double DriveVolts(std::int16_t code, std::int16_t range) {
  return code / (kDriveCodesPerVolt * (range > 1 ? range : 1));
}
// The share of the drive's full swing in percent: a coarse range code's, and
// a code's of `range`.
inline constexpr double kDrivePercentPerCode = 100 / (kDriveCodesPerVolt * kDriveFullSwingVolts);
inline constexpr double DrivePercent(std::int16_t code, std::int16_t range) {
  return code * kDrivePercentPerCode / (range > 1 ? range : 1);
}

struct ShockSignals {
  // The synthesised pulse, 80 = the pulse peak.
  std::array<double, kRecordElements> ReferencePulse{};
  // The custom shape in units of the pulse peak (elements 0..1023; 1024 stays 0).
  std::array<double, kRecordElements> CustomWaveshape{};
  // Drive codes centred on 128.
  std::array<std::int16_t, kRecordElements> DriveWaveform{};
  // Drive codes out in 0..1024; Ch#1 back in 1..1024, Ch#2 in 1025..2048.
  std::array<std::int16_t, kIoElements> IoBuffer{};
  // Zero line of the Ch#1 record in converter counts: the mean of the last capture.
  std::int16_t ResponseZero = 0;
  std::array<float, kRecordElements> FftReal{};
  std::array<float, kRecordElements> FftImag{};
  // The drawn surface's size in its own units: 32 bits, since a maximised
  // picture on a large screen is wider than 32767 twips.
  std::int32_t PlotWidth = 0;
  std::int32_t PlotHeight = 0;
  std::string ViewTitle;
  // Passes of the last drive build's scale ladder.
  int DriveBuildPasses = 0;
  // State of the demo path's pseudo-random numbers. Never seeded, so the
  // simulated noise repeats at every program start.
  std::uint32_t DemoRandomState = 1;
};

}  // namespace qtx::shock
