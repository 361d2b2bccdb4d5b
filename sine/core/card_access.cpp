#include <cmath>

#include "shared/core/numbers.h"
#include "sine/core/sine_core.h"
#include "sine/core/window_names.h"

namespace qtx::sine {

namespace {

struct RangeWords {
  float range;
  float wordPerHz;  // the drive oscillator's frequency word per hertz
  std::int16_t clockCode;
};

constexpr RangeWords kFrequencyRanges[] = {{0, 10.486f, 171}, {1, 5.243f, 170}, {2, 41.944f, 173}};

// The amplitude detector's zero: readings are counts above it.
constexpr std::int16_t kDetectorZero = 2047;

constexpr int kCurrentRegister = 2;
constexpr int kClockRegister = 6;
constexpr int kGainPair12 = 5;
constexpr int kGainPair34 = 4;
constexpr int kWaveformPair = 3;
constexpr int kSinePair = 2;

// Bus-check input (channel 4) must read mid-scale 2048 within 20 codes.
constexpr std::int16_t kBusLow = 2027;
constexpr std::int16_t kBusHigh = 2069;
constexpr std::int32_t kBusCheckChannel = 4;

constexpr const char* kBusMessage =
    "Buss not active; check address setting\r\n"
    "Demo mode has been activated\r\n"
    "De-select Test Setup-Demo Mode to re-attempt buss-check\r\n";

// Input ranges and drive the card is prepared with.
constexpr float kInitialInputWords[kChannels + 1] = {0, 1000, 1000, 0, 1000};
constexpr std::int32_t kInitialGain = 200;

bool InDemo(const SineProgram& p) { return p.run.DemoMode == 1.0f; }

void MarkDemo(SineProgram& p) { p.window.Check(names::kRunDemo, InDemo(p)); }

std::int32_t GainCode(const SineProgram& p, int c) {
  return RoundToInt32(std::floor(p.card.InputGainWord[static_cast<std::size_t>(c)]));
}

}  // namespace

DriveCode DriveAmplitudeCode(float driveLevel) {
  // Three ranges keep small drives at a usable resolution.
  // The product is taken in double precision, as the level code always was.
  const double level = driveLevel;
  if (driveLevel < 0.01f) return {40, RoundToInt16(level * 409500.0)};
  if (driveLevel < 0.1f) return {400, RoundToInt16(level * 40950.0)};
  return {4000, RoundToInt16(level * 4095.0)};
}

void SetSampleClock(SineProgram& p) {
  for (const RangeWords& r : kFrequencyRanges) {
    if (p.setup[FrequencyRange] == r.range) p.card.SampleClockCode = r.clockCode;
  }
  // Written in demo mode too: the clock register is not one of the converters.
  if (p.io.card) p.io.card->PORTOUT(p.card.CardHandle, kClockRegister, p.card.SampleClockCode);
}

void SetInputCurrentBits(SineProgram& p) {
  const SineSetup& s = p.setup;
  const double bits = 16.0 * (s[Ch1Current] - 1) + 32.0 * (s[Ch2Current] - 1) + 64.0 * (s[Ch3Current] - 1) +
                      128.0 * (s[Ch4Current] - 1);
  p.card.CurrentSourceBits = RoundToInt16(bits);
}

void WriteDriveFrequency(SineProgram& p) {
  for (const RangeWords& r : kFrequencyRanges) {
    if (p.setup[FrequencyRange] == r.range) p.card.FrequencyWord = p.run.DriveFrequency * r.wordPerHz;
  }
  if (!InDemo(p) && p.io.card) p.io.card->FREQOUT(p.card.CardHandle, p.card.FrequencyWord);
}

void WriteCardRegisters(SineProgram& p) {
  if (InDemo(p) || !p.io.card) return;
  CardDriver& card = *p.io.card;
  const std::int32_t h = p.card.CardHandle;
  card.PORTOUT(h, kCurrentRegister, p.card.CurrentSourceBits);
  card.LOADMAX532(h, kGainPair12, GainCode(p, 1), GainCode(p, 2));
  card.LOADMAX532(h, kGainPair34, GainCode(p, 3), GainCode(p, 4));
  // The waveform drive of the other programs stays at zero.
  card.LOADMAX532(h, kWaveformPair, 0, 0);
  const DriveCode drive = DriveAmplitudeCode(p.run.DriveLevel);
  card.LOADMAX532(h, kSinePair, drive.range, drive.level);
}

void ReadInputChannels(SineProgram& p) {
  if (InDemo(p) || !p.io.card) return;
  CardDriver& card = *p.io.card;
  // NEWINPUT takes the base address itself, one below the handle.
  const std::int32_t address = p.card.CardHandle - 1;
  std::int16_t reading = 0;
  // The detector's first conversion after a change is discarded.
  card.NEWINPUT(address, 0, reading, p.card.DigitalInputWord);
  for (int c = 1; c <= kChannels; ++c) {
    card.NEWINPUT(address, c - 1, reading, p.card.DigitalInputWord);
    p.card.InputReadings[static_cast<std::size_t>(c)] = static_cast<std::int16_t>(reading - kDetectorZero);
  }
}

void InitializeCard(SineProgram& p) {
  for (int c = 1; c <= kChannels; ++c) p.card.InputGainWord[static_cast<std::size_t>(c)] = kInitialInputWords[c];
  if (p.io.card) {
    CardDriver& card = *p.io.card;
    const std::int32_t h = p.card.CardHandle;
    card.CONFIGIN(h, p.card.ConfigWord, p.card.SerialNumber);
    card.DLLDATE(p.run.DllVersion);
    card.INITIALIZECARD(h, p.card.SampleClockCode);
    card.LOADMAX532(h, kGainPair12, kInitialGain, kInitialGain);
    card.LOADMAX532(h, kGainPair34, kInitialGain, kInitialGain);
    card.LOADMAX532(h, kWaveformPair, 0, 0);
    card.LOADMAX532(h, kSinePair, 4000, 1);
  }
  p.run.DemoMode = 0;
  MarkDemo(p);
}

bool BusReadingPasses(std::int16_t sample) { return sample > kBusLow && sample < kBusHigh; }

void CheckCardBus(SineProgram& p) {
  if (InDemo(p)) return;
  MarkDemo(p);
  std::int16_t reading = 0;
  if (p.io.card) {
    for (int read = 0; read < 2; ++read) {
      p.io.card->NEWINPUT(p.card.CardHandle - 1, kBusCheckChannel, reading, p.card.DigitalInputWord);
    }
  }
  if (BusReadingPasses(reading)) return;
  if (p.io.dialogs) p.io.dialogs->MessageBox(kBusMessage + PlainNumber(reading), MsgButtons::Ok);
  EnterDemoMode(p);
}

void EnterDemoMode(SineProgram& p) {
  // Demo mode leaves the converters alone, so a card that was driving would
  // go on driving with nothing watching it: its drive goes to zero first.
  if (!InDemo(p) && p.io.card) p.io.card->LOADMAX532(p.card.CardHandle, kSinePair, 0, 0);
  p.run.DemoMode = 1.0f;
  MarkDemo(p);
}

void DemoRoutine(SineProgram& p) {
  WindowModel& w = p.window;
  w.Check(names::kRunDemo, !w.Checked(names::kRunDemo));
  if (w.Checked(names::kRunDemo)) {
    EnterDemoMode(p);
  } else {
    p.run.DemoMode = 0;
    CheckCardBus(p);
  }
}

}  // namespace qtx::sine
