#include <algorithm>
#include <cmath>

#include "shock/core/shock_core.h"
#include "shared/core/numbers.h"

namespace qtx::shock {

namespace {

constexpr float kAutomatic = 0;
constexpr float kManual = 1;

// Drive level converter: 0 to 4000 steps, 400 per volt of drive.
constexpr double kMaxDriveCode = 4000;
constexpr float kCodesPerVolt = 400;
// Below 10 units of level x gain the converter's fine range (x 10) is used.
constexpr float kCoarseRangeFrom = 10;
constexpr double kManualCodesPerUnit = 100;

// Gain converters: 12-bit codes, full scale at 1 V of expected signal.
constexpr double kMaxGainCode = 4095;
constexpr double kCh2GainPerMillivoltG = 4.095;

// Counts of the 12-bit input converter around mid-scale.
constexpr double kMidScale = 2048;
constexpr double kMaxSample = 4095;
// Demo response: counts per ReferencePulse unit at drive gain 1, and noise.
constexpr double kDemoCountsPerUnit = 7.5;
constexpr double kDemoPretestCountsPerUnit = 3.75;
constexpr double kDemoNoise = 10;
constexpr double kDemoPretestNoise = 20;

// Converter counts to G: 4.8 per count at full gain, per mV/g of sensitivity.
constexpr double kGPerCountTimesSensitivity = 4.8;
constexpr float kMinimumPeakG = 0.05f;

constexpr const char* kNoAmplitude = " NO PULSE: THE PULSE AMPLITUDE MUST BE ABOVE 0";
constexpr const char* kNoSensitivity = " NO PULSE: THE CH#1 SENSITIVITY MUST BE ABOVE 0";

float NextDemoRandom(std::uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return static_cast<float>(state >> 8) * (1.0f / 16777216.0f);  // [0, 1)
}

std::int16_t GainCode(double value) { return RoundToInt16(std::clamp(value, 0.0, kMaxGainCode)); }

std::int16_t DemoSample(double value) { return RoundToInt16(std::clamp(value, 0.0, kMaxSample)); }

void SimulateResponse(ShockProgram& p) {
  ShockSignals& s = p.signals;
  const bool pretest = p.window.Checked(names::kRunPretest);
  const double gain = p.setup[DriveGain];
  for (int k = 0; k < kRecordPoints; ++k) {
    const double pulse = s.ReferencePulse[static_cast<std::size_t>(k)];
    const float r = NextDemoRandom(s.DemoRandomState);
    std::int16_t sample = DemoSample(kMidScale + pulse * kDemoCountsPerUnit * gain + kDemoNoise * r - kDemoNoise / 2);
    if (pretest) {
      const float r2 = NextDemoRandom(s.DemoRandomState);
      sample = DemoSample(kMidScale + pulse * kDemoPretestCountsPerUnit * gain + kDemoPretestNoise * r2);
    }
    s.IoBuffer[static_cast<std::size_t>(k)] = sample;
  }
}

}  // namespace

std::string PulseRefusal(const ShockProgram& p) {
  if (!(p.run.ReferenceAmplitude > 0)) return kNoAmplitude;
  if (!(p.setup[Ch1Sensitivity] > 0)) return kNoSensitivity;
  return {};
}

void ComputeDriveLevels(ShockProgram& p) {
  RunState& run = p.run;
  CardWords& card = p.card;
  const float level = run.ReferenceAmplitude * run.PulseLevelFactor;
  run.InputLevelFraction = std::min(p.setup[Ch1Sensitivity] * run.ReferenceAmplitude * run.PulseLevelFactor / 1000.0f, 1.0f);

  // Codes stay floating point until they are inside the converter's range:
  // a large gain or amplitude limits the drive instead of wrapping it.
  double code = card.DriveLevelCode;
  if (p.setup[ControlMode] == kAutomatic) {
    const float a = run.PulseLevelFactor * run.ReferenceAmplitude * p.setup[DriveGain];
    if (a >= kCoarseRangeFrom) {
      code = static_cast<double>(run.PulseLevelFactor) * 10 * run.ReferenceAmplitude * p.setup[DriveGain];
      card.DriveRange = 1;
    } else {
      code = static_cast<double>(run.PulseLevelFactor) * 100 * run.ReferenceAmplitude * p.setup[DriveGain];
      card.DriveRange = 10;
    }
  } else if (p.setup[ControlMode] == kManual) {
    code = run.ManualLevel * kManualCodesPerUnit;
    card.DriveRange = 1;
  }
  const float maxDrive = p.setup[MaxDriveVolts] * kCodesPerVolt;
  if (maxDrive < code) code = maxDrive;
  card.DriveLevelCode = RoundToInt16(std::clamp(code, 0.0, kMaxDriveCode));

  card.InputGainWord[1] = GainCode(run.InputLevelFraction * kMaxGainCode);
  card.InputGainWord[2] = GainCode(p.setup[Ch2Sensitivity] * kCh2GainPerMillivoltG * level);
  card.InputGainWord[3] = card.InputGainWord[1];
  card.InputGainWord[4] = card.InputGainWord[1];
}

void FireShockAndSample(ShockProgram& p) {
  ComputeDriveLevels(p);
  WriteCardRegisters(p);
  ShockSignals& s = p.signals;
  std::copy(s.DriveWaveform.begin(), s.DriveWaveform.end(), s.IoBuffer.begin());
  if (p.run.DemoMode == 1.0f) SimulateResponse(p);
  p.card.ChannelCount = 2;
  if (p.run.DemoMode == 0 && p.io.card) {
    std::int16_t scratch = 0;
    p.io.card->SHOCKSAMPLE(p.card.CardBaseAddress, s.IoBuffer.data(), kRecordPoints, p.card.ChannelCount, scratch);
  }
  p.run.PulseCount += 1;
  AnalyseCapture(p);
}

void AnalyseCapture(ShockProgram& p) {
  ShockSignals& s = p.signals;
  p.live.MeasuredPeakG = 0;
  double sum = 0;
  int largest = 0;
  int smallest = static_cast<int>(kMaxSample);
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
  const float calibrated = RoundToInt16(deviation * p.setup.Calibration[CalibrationTable::kShockBlock]);

  const float sensitivity = p.setup[Ch1Sensitivity];
  float peak = 0;
  if (sensitivity > 0) {
    peak = static_cast<float>(p.run.InputLevelFraction * kGPerCountTimesSensitivity * calibrated / sensitivity);
  }
  p.live.MeasuredPeakG = peak >= kMinimumPeakG ? peak : kMinimumPeakG;
}

}  // namespace qtx::shock
