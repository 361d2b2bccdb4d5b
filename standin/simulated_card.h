#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "standin/noise_source.h"
#include "standin/shaker.h"

namespace qtx::standin {

// What the environment asks of the simulated card. It is read at every call,
// so a test may change a variable between two calls.
struct CardEnvironment {
  std::int32_t baseAddress = 0x6200;  // QTX_CARD_ADDRESS
  bool absent = false;                // QTX_CARD_ABSENT=1
  bool openLoop = false;              // QTX_CARD_OPEN_LOOP=1
  double shakerGain = 1.0;            // QTX_CARD_SHAKER_GAIN
  std::uint8_t activeLines = 0;       // QTX_CARD_REMOTE_LINES, bit n-1 = line n
  bool realtime = false;              // QTX_CARD_REALTIME=1

  static CardEnvironment Read();
};

// The sample rate that a sample-clock code selects: the low seven bits count
// eighths of an octave down from 1280 Hz at 59 (so 59, 51, 43, 35 give 1.28,
// 2.56, 5.12, 10.24 kHz); bit 7 does not change the rate.
double SampleRateOfClockCode(std::int32_t code);

// The card and the shaker behind it. Each method is one library routine.
class SimulatedCard {
 public:
  SimulatedCard();

  // Back to the state after power-up: registers, converters, filter, sine
  // oscillator, shaker at rest and every noise generator at its seed.
  void Reset();

  void PortOut(std::int32_t address, std::int32_t reg, std::int32_t value);
  void ConfigIn(std::int32_t address, std::int16_t* configWord, std::int16_t* serialNumber);
  void InitializeCard(std::int32_t address, std::int32_t sampleClockCode);
  void LoadMax532(std::int32_t address, std::int32_t chip, std::int32_t a, std::int32_t b);
  void NewInput(std::int32_t address, std::int32_t channel, std::int16_t* sample, std::int16_t* digitalWord);
  void NewInputSet(std::int32_t address, std::int16_t* buffer, std::int32_t n, std::int32_t channels,
                   std::int16_t* digitalWord);
  void LoadFilter(std::int32_t address, const std::int16_t* coefficients, std::int32_t count);
  void ShockTest(std::int32_t address, std::int32_t code, std::int32_t level);
  void ShockSample(std::int32_t address, std::int16_t* buffer, std::int32_t n, std::int32_t channels,
                   std::int16_t* scratch);
  void FreqOut(std::int32_t address, float frequencyWord);

 private:
  static constexpr int kHalfTaps = 256;
  static constexpr int kFilterTaps = 2 * kHalfTaps - 1;

  bool Answers(std::int32_t address, const CardEnvironment& env) const;
  void SetClock(std::int32_t code);
  std::int32_t GainCode(int input) const;
  double RandomDriveVolts() const;
  std::int16_t InputCode(int input, double accelG);
  std::int16_t QuietCode(double noiseCodes);
  std::int16_t DigitalWord(const CardEnvironment& env) const;
  void GenerateAcceleration(std::int32_t n, const CardEnvironment& env);
  static void Filter(const double* taps, const double* centre, double* out, std::int32_t n);

  std::int32_t clockCode_ = 0;
  double sampleRate_ = 0;
  std::int32_t currentSources_ = 0;
  std::array<std::int32_t, 6> pairA_{};
  std::array<std::int32_t, 6> pairB_{};
  std::array<double, kHalfTaps> taps_{};  // tap i: i samples either side of the centre
  double tapsRms_ = 0;
  std::int32_t clipCode_ = 0;
  float frequencyWord_ = 0;

  NoiseSource driveNoise_;
  NoiseSource sensorNoise_;
  NoiseSource busNoise_;
  std::vector<double> noise_;  // the last kFilterTaps - 1 drive noise samples, then the new block
  std::vector<double> accel_;
  Biquad smoothing_;
  Shaker shaker_;
  Shaker pulseShaker_;
};

}  // namespace qtx::standin
