#include "standin/simulated_card.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "card/card_registers.h"

namespace qtx::standin {

namespace {

constexpr std::int32_t kPowerUpClockCode = 171;

// Drive output stage: full scale of converter pair 3 and of the sine pair.
constexpr double kDriveFullScaleVolts = 10.0;
// Shaker table, acceleration per volt of drive in its flat band.
constexpr double kShakerGPerVolt = 30.0;
// Pulse output (velocity-mode amplifier): g per volt-per-second of drive slope.
constexpr double kPulseGPerVoltPerSecond = 0.127;

// Simulated accelerometers, 10 mV/g as the programs' power-on sensitivity,
// with slightly different mounting paths per channel.
constexpr double kSensorVoltsPerG = 0.010;
constexpr std::array<double, 4> kChannelPath = {1.0, 0.9, 1.1, 0.8};
constexpr double kSensorNoiseVolts = 0.0001;  // 0.01 g rms

// Input converters: the gain converter sets the converter's reference, so
// full scale (2048 codes either side of mid-scale) is gain code x 10 V / 4096.
constexpr double kCodesPerVoltTimesGain = 2048.0 * 4096.0 / kDriveFullScaleVolts;
constexpr int kMidScale = 2048;
constexpr int kMaxCode = 4095;
constexpr std::int16_t kFloatingBus = -1;  // what an empty address reads: all ones

constexpr std::int16_t kConfigWord = 4;  // four input channels
constexpr std::int16_t kSerialNumber = 1001;

constexpr std::int32_t kMaxBlockPoints = 8192;
constexpr std::int32_t kMaxBlockChannels = 8;
constexpr std::int32_t kMaxShockChannels = 4;

constexpr std::uint64_t kDriveSeed = 0x5eed0001;
constexpr std::uint64_t kSensorSeed = 0x5eed0002;
constexpr std::uint64_t kBusSeed = 0x5eed0003;

bool ParseInteger(const char* text, long& value) {
  if (text == nullptr || *text == '\0') return false;
  // Decimal, or hexadecimal with 0x; a leading zero does not make it octal.
  const bool hex = text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  char* end = nullptr;
  const long v = std::strtol(hex ? text + 2 : text, &end, hex ? 16 : 10);
  if (end == (hex ? text + 2 : text) || *end != '\0') return false;
  value = v;
  return true;
}

bool Flag(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr && std::string(v) == "1";
}

// The sine oscillator's frequency word per hertz depends on the clock range
// the sine program selected with the sample-clock code.
double FrequencyWordPerHz(std::int32_t clockCode) {
  switch (clockCode) {
    case 170:
      return 5.243;
    case 173:
      return 41.944;
    default:
      return 10.486;
  }
}

}  // namespace

CardEnvironment CardEnvironment::Read() {
  CardEnvironment env;
  long v = 0;
  if (ParseInteger(std::getenv("QTX_CARD_ADDRESS"), v)) env.baseAddress = static_cast<std::int32_t>(v);
  env.absent = Flag("QTX_CARD_ABSENT");
  env.openLoop = Flag("QTX_CARD_OPEN_LOOP");
  env.realtime = Flag("QTX_CARD_REALTIME");
  if (const char* g = std::getenv("QTX_CARD_SHAKER_GAIN")) {
    // from_chars, not strtod: the program's C locale may want a decimal comma.
    const std::string_view text(g);
    double gain = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), gain);
    if (ec == std::errc{} && end == text.data() + text.size() && std::isfinite(gain) && gain >= 0.0) {
      env.shakerGain = gain;
    }
  }
  if (ParseInteger(std::getenv("QTX_CARD_REMOTE_LINES"), v)) env.activeLines = static_cast<std::uint8_t>(v & 0xFF);
  return env;
}

double SampleRateOfClockCode(std::int32_t code) {
  const int low = std::clamp(code & 0x7F, 3, 115);
  return 1280.0 * std::exp2((59 - low) / 8.0);
}

SimulatedCard::SimulatedCard()
    : driveNoise_(kDriveSeed), sensorNoise_(kSensorSeed), busNoise_(kBusSeed), shaker_(true), pulseShaker_(true) {
  Reset();
}

void SimulatedCard::Reset() {
  currentSources_ = 0;
  pairA_.fill(0);
  pairB_.fill(0);
  taps_.fill(0.0);
  tapsRms_ = 0;
  clipCode_ = 0;
  frequencyWord_ = 0;
  driveNoise_.Seed(kDriveSeed);
  sensorNoise_.Seed(kSensorSeed);
  busNoise_.Seed(kBusSeed);
  noise_.assign(kFilterTaps - 1, 0.0);
  smoothing_ = DriveSmoothingFilter();
  shaker_.Clear();
  clockCode_ = -1;
  SetClock(kPowerUpClockCode);
}

bool SimulatedCard::Answers(std::int32_t address, const CardEnvironment& env) const {
  return !env.absent && (address == env.baseAddress || address == env.baseAddress + 1);
}

void SimulatedCard::SetClock(std::int32_t code) {
  const double rate = SampleRateOfClockCode(code);
  clockCode_ = code;
  if (rate == sampleRate_) return;
  sampleRate_ = rate;
  shaker_.Design(rate);
  pulseShaker_.Design(rate);
}

std::int32_t SimulatedCard::GainCode(int input) const {
  constexpr auto kCh12 = static_cast<std::size_t>(Number(ConverterPair::GainsCh1Ch2));
  constexpr auto kCh34 = static_cast<std::size_t>(Number(ConverterPair::GainsCh3Ch4));
  const std::int32_t code =
      input == 0 ? pairA_[kCh12] : input == 1 ? pairB_[kCh12] : input == 2 ? pairA_[kCh34] : pairB_[kCh34];
  // A zero reference would make every input read full scale; the converter
  // never goes below one step.
  return std::max<std::int32_t>(code, 1);
}

double SimulatedCard::RandomDriveVolts() const {
  constexpr auto kPair = static_cast<std::size_t>(Number(ConverterPair::WaveformDrive));
  return kDriveFullScaleVolts * (pairA_[kPair] / double{kDriveFullScale}) * (pairB_[kPair] / double{kDriveFullScale});
}

std::int16_t SimulatedCard::InputCode(int input, double accelG) {
  const double volts = accelG * kSensorVoltsPerG * kChannelPath[input] + kSensorNoiseVolts * sensorNoise_.Gaussian();
  const double code = kMidScale + std::nearbyint(volts * kCodesPerVoltTimesGain / GainCode(input));
  return static_cast<std::int16_t>(std::clamp(code, 0.0, static_cast<double>(kMaxCode)));
}

std::int16_t SimulatedCard::QuietCode(double noiseCodes) {
  const double code = kMidScale + std::nearbyint(noiseCodes * sensorNoise_.Gaussian());
  return static_cast<std::int16_t>(std::clamp(code, 0.0, static_cast<double>(kMaxCode)));
}

std::int16_t SimulatedCard::DigitalWord(const CardEnvironment& env) const {
  // Idle lines are pulled high; an active line reads 0.
  return static_cast<std::int16_t>(0x00FF & ~env.activeLines);
}

void SimulatedCard::PortOut(std::int32_t address, std::int32_t reg, std::int32_t value) {
  if (!Answers(address, CardEnvironment::Read())) return;
  if (reg == Number(CardRegister::CurrentSources)) currentSources_ = value & 0xFF;
  if (reg == Number(CardRegister::SampleClock)) SetClock(value);
}

void SimulatedCard::ConfigIn(std::int32_t address, std::int16_t* configWord, std::int16_t* serialNumber) {
  const bool card = Answers(address, CardEnvironment::Read());
  if (configWord != nullptr) *configWord = card ? kConfigWord : kFloatingBus;
  if (serialNumber != nullptr) *serialNumber = card ? kSerialNumber : kFloatingBus;
}

void SimulatedCard::InitializeCard(std::int32_t address, std::int32_t sampleClockCode) {
  if (!Answers(address, CardEnvironment::Read())) return;
  SetClock(sampleClockCode);
  // A freshly prepared card drives nothing until its drive pairs are loaded.
  for (ConverterPair drive : {ConverterPair::SineDrive, ConverterPair::WaveformDrive}) {
    pairA_[static_cast<std::size_t>(Number(drive))] = pairB_[static_cast<std::size_t>(Number(drive))] = 0;
  }
  smoothing_.Clear();
  shaker_.Clear();
}

void SimulatedCard::LoadMax532(std::int32_t address, std::int32_t chip, std::int32_t a, std::int32_t b) {
  if (!Answers(address, CardEnvironment::Read())) return;
  if (chip < Number(ConverterPair::SineDrive) || chip > Number(ConverterPair::GainsCh1Ch2)) return;
  // Twelve-bit converters: a value beyond their range saturates.
  pairA_[chip] = std::clamp(a, 0, kMaxCode);
  pairB_[chip] = std::clamp(b, 0, kMaxCode);
}

void SimulatedCard::LoadFilter(std::int32_t address, const std::int16_t* coefficients, std::int32_t) {
  if (!Answers(address, CardEnvironment::Read()) || coefficients == nullptr) return;
  // The 256 taps are one half of a linear-phase filter: tap i sits i samples
  // either side of the centre, h[255 - i] = h[255 + i] = c[i] / 32768.
  double sumSquares = 0;
  for (int i = 0; i < kHalfTaps; ++i) {
    taps_[i] = coefficients[i] / 32768.0;
    sumSquares += (i == 0 ? 1.0 : 2.0) * taps_[i] * taps_[i];
  }
  tapsRms_ = std::sqrt(sumSquares);
}

void SimulatedCard::ShockTest(std::int32_t address, std::int32_t code, std::int32_t level) {
  if (!Answers(address, CardEnvironment::Read())) return;
  if (code > 0) SetClock(code);
  clipCode_ = level;
}

void SimulatedCard::FreqOut(std::int32_t address, float frequencyWord) {
  if (!Answers(address, CardEnvironment::Read())) return;
  frequencyWord_ = frequencyWord;
}

// The drive filter's output for the n noise samples from `centre` on, each
// with kHalfTaps - 1 samples on either side (GenerateAcceleration sizes the
// noise so). Its half a million loads a block were most of a closed-loop
// random test's time while the sanitizers checked each one. Four outputs
// are summed side by side, each in the same order as alone, so that the
// sums do not wait on one another and come out the same.
__attribute__((no_sanitize("address", "undefined"))) void SimulatedCard::Filter(const double* taps,
                                                                                const double* centre, double* out,
                                                                                std::int32_t n) {
  constexpr int kSide = 4;
  std::int32_t k = 0;
  for (; k + kSide <= n; k += kSide) {
    const double* c = centre + k;
    double y[kSide];
    for (int j = 0; j < kSide; ++j) y[j] = taps[0] * c[j];
    for (int i = 1; i < kHalfTaps; ++i) {
      for (int j = 0; j < kSide; ++j) y[j] += taps[i] * (c[j - i] + c[j + i]);
    }
    for (int j = 0; j < kSide; ++j) out[k + j] = y[j];
  }
  for (; k < n; ++k) {
    const double* c = centre + k;
    double y = taps[0] * c[0];
    for (int i = 1; i < kHalfTaps; ++i) y += taps[i] * (c[-i] + c[i]);
    out[k] = y;
  }
}

void SimulatedCard::GenerateAcceleration(std::int32_t n, const CardEnvironment& env) {
  // Drive noise runs on whether or not it reaches the shaker, so a block's
  // noise does not depend on the drive settings of earlier blocks.
  const std::size_t history = kFilterTaps - 1;
  noise_.resize(history + static_cast<std::size_t>(n));
  for (std::int32_t k = 0; k < n; ++k) noise_[history + k] = driveNoise_.Gaussian();
  // Filter reads noise_[k] to noise_[k + history] for output k: all inside
  // what was just sized.

  const double volts = RandomDriveVolts();
  // Clip code c clips the drive at (128 - c) / 25 times its rms; 128 and
  // above (or 0) leave it unclipped.
  const double clipRatio = (clipCode_ > 0 && clipCode_ < 128) ? (128 - clipCode_) / 25.0 : 0.0;
  const double clipAt = clipRatio * tapsRms_;
  const double gain = kShakerGPerVolt * env.shakerGain;

  accel_.assign(static_cast<std::size_t>(n), 0.0);
  const bool driven = volts > 0 && tapsRms_ > 0;
  if (driven) Filter(taps_.data(), &noise_[kHalfTaps - 1], accel_.data(), n);
  for (std::int32_t k = 0; k < n; ++k) {
    double y = 0;
    if (driven) {
      y = accel_[k];
      if (clipAt > 0) y = std::clamp(y, -clipAt, clipAt);
    }
    accel_[k] = gain * shaker_.Step(smoothing_.Process(y * volts));
  }
  std::copy(noise_.end() - static_cast<std::ptrdiff_t>(history), noise_.end(), noise_.begin());
  noise_.resize(history);
}

void SimulatedCard::NewInputSet(std::int32_t address, std::int16_t* buffer, std::int32_t n, std::int32_t channels,
                                std::int16_t* digitalWord) {
  const CardEnvironment env = CardEnvironment::Read();
  const bool card = Answers(address, env);
  if (digitalWord != nullptr) *digitalWord = card ? DigitalWord(env) : kFloatingBus;
  if (buffer == nullptr || n < 1 || n > kMaxBlockPoints || channels < 1 || channels > kMaxBlockChannels) return;
  const std::size_t total = static_cast<std::size_t>(n) * static_cast<std::size_t>(channels);
  if (!card) {
    std::fill(buffer, buffer + total, static_cast<std::int16_t>(kMaxCode));
    return;
  }

  GenerateAcceleration(n, env);
  for (std::int32_t c = 0; c < channels; ++c) {
    std::int16_t* out = buffer + static_cast<std::size_t>(c) * static_cast<std::size_t>(n);
    for (std::int32_t k = 0; k < n; ++k) {
      if (c < 4) {
        out[k] = InputCode(c, env.openLoop ? 0.0 : accel_[k]);
      } else {
        out[k] = QuietCode(c == 4 ? 1.0 : 0.5);  // bus-check input, then unconnected inputs
      }
    }
  }
  if (env.realtime) std::this_thread::sleep_for(std::chrono::duration<double>(n / sampleRate_));
}

void SimulatedCard::NewInput(std::int32_t address, std::int32_t channel, std::int16_t* sample,
                             std::int16_t* digitalWord) {
  const CardEnvironment env = CardEnvironment::Read();
  const bool card = Answers(address, env);
  if (digitalWord != nullptr) *digitalWord = card ? DigitalWord(env) : kFloatingBus;
  if (sample == nullptr) return;
  if (!card) {
    *sample = kMaxCode;
    return;
  }
  if (channel == 4) {
    // The bus-check input sits on mid-scale within a few codes.
    *sample = static_cast<std::int16_t>(kMidScale - 3 + static_cast<int>(busNoise_.Uniform() * 7.0));
    return;
  }
  if (channel < 0 || channel > 3) {
    *sample = QuietCode(0.5);
    return;
  }
  // Channels 0 to 3 (Ch#1 to Ch#4) carry the card's sine amplitude detector:
  // the rectified mean of the input, 2/pi of its peak in codes above 2047.
  double peakCodes = 0;
  const double f = frequencyWord_ / FrequencyWordPerHz(clockCode_);
  if (!env.openLoop && f > 0) {
    constexpr auto kPair = static_cast<std::size_t>(Number(ConverterPair::SineDrive));
    const double driveVolts = kDriveFullScaleVolts * (pairA_[kPair] / double{kDriveFullScale}) * (pairB_[kPair] / 4095.0);
    const double accel = kShakerGPerVolt * env.shakerGain * shaker_.Magnitude(f) * driveVolts;
    peakCodes = accel * kSensorVoltsPerG * kChannelPath[channel] * kCodesPerVoltTimesGain / GainCode(channel);
  }
  const double detector = std::min(2.0 / std::numbers::pi * peakCodes, 2048.0) + std::abs(0.5 * sensorNoise_.Gaussian());
  *sample = static_cast<std::int16_t>(std::min(2047.0 + std::nearbyint(detector), static_cast<double>(kMaxCode)));
}

void SimulatedCard::ShockSample(std::int32_t address, std::int16_t* buffer, std::int32_t n, std::int32_t channels,
                                std::int16_t* scratch) {
  const CardEnvironment env = CardEnvironment::Read();
  if (buffer == nullptr || n < 1 || n > kMaxBlockPoints || channels < 1 || channels > kMaxShockChannels) return;
  const std::size_t total = static_cast<std::size_t>(n) * static_cast<std::size_t>(channels);
  if (!Answers(address, env)) {
    std::fill(buffer + 1, buffer + 1 + total, static_cast<std::int16_t>(kMaxCode));
    return;
  }
  if (scratch != nullptr) *scratch = 0;

  // Drive codes are 8-bit around 128; the amplifier inverts, so codes below
  // 128 push the table up. Pair 3 sets the volts of a full code swing.
  const double fullVolts = RandomDriveVolts();
  std::vector<double> drive(static_cast<std::size_t>(n) + 1);
  for (std::int32_t k = 0; k <= n; ++k) drive[k] = (128 - buffer[k]) / 128.0 * fullVolts;

  // Each pulse starts from a table at rest.
  pulseShaker_.Clear();
  const double gain = kPulseGPerVoltPerSecond * env.shakerGain;
  accel_.assign(static_cast<std::size_t>(n) + 1, 0.0);
  for (std::int32_t k = 1; k <= n; ++k) {
    accel_[k] = gain * pulseShaker_.Step((drive[k] - drive[k - 1]) * sampleRate_);
  }
  for (std::int32_t c = 0; c < channels; ++c) {
    std::int16_t* out = buffer + static_cast<std::size_t>(c) * static_cast<std::size_t>(n);
    for (std::int32_t k = 1; k <= n; ++k) out[k] = InputCode(c, env.openLoop ? 0.0 : accel_[k]);
  }
  if (env.realtime) std::this_thread::sleep_for(std::chrono::duration<double>(n / sampleRate_));
}

}  // namespace qtx::standin
