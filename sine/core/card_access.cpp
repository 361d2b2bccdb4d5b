#include <cmath>

#include "card/card_registers.h"
#include "shared/core/card_bus.h"
#include "shared/core/numbers.h"
#include "sine/core/sine_core.h"
#include "sine/core/window_names.h"

namespace qtx::sine {

namespace {

struct RangeWords {
  float range;
  float wordPerHz;  // the drive oscillator's frequency word per hertz
  std::int16_t clockCode;
  // The range's name: the highest frequency its word is made for. The 6250
  // and 10000 Hz tops fill the word's 16 bits; 2000 Hz in the 1250 Hz range
  // would be a word of 83,888.
  float topHz;
};

constexpr RangeWords kFrequencyRanges[] = {
    {0, 10.486f, 171, 6250}, {1, 5.243f, 170, 10000}, {2, 41.944f, 173, 1250}};

// The amplitude detector's zero: readings are counts above it.
constexpr std::int16_t kDetectorZero = 2047;

// The card prepared at the handle, the drive at rest on its full-scale
// range; the waveform drive of the other programs stays at zero.
constexpr CardStart CardStartAt(std::int32_t handle) {
  return {.initializeAddress = handle,
          .shockTest = std::nullopt,
          .convertersAddress = handle,
          .converters = {.gainsCh1Ch2 = BothGains(kInitialInputGain),
                         .gainsCh3Ch4 = BothGains(kInitialInputGain),
                         .waveformDrive = {0, 0},
                         .sineDrive = {kDriveFullScale, 1}}};
}

}  // namespace

// The sine program keeps base + 1 as its card handle. A card left for demo
// mode gets drive 0 first, since demo mode writes no drive.
DemoCard SineDemoCard(SineProgram& p) {
  return {.card = p.io.card,
          .dialogs = p.io.dialogs,
          .window = &p.window,
          .demoItem = names::kRunDemo,
          .demoMode = &p.run.DemoMode,
          .digitalInputWord = &p.card.DigitalInputWord,
          .address = {p.card.CardHandle, kRegisterAddressOffset},
          .busReads = 2,
          .beforeDemo = [&p] {
            if (p.io.card) LoadConverterPair(*p.io.card, p.card.CardHandle, ConverterPair::SineDrive, {0, 0});
          }};
}

namespace {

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
  return {kDriveFullScale, RoundToInt16(level * 4095.0)};
}

std::optional<float> FrequencyRangeTop(float rangeCode) {
  for (const RangeWords& r : kFrequencyRanges) {
    if (rangeCode == r.range) return r.topHz;
  }
  return std::nullopt;
}

void SetSampleClock(SineProgram& p) {
  for (const RangeWords& r : kFrequencyRanges) {
    if (p.setup[FrequencyRange] == r.range) p.card.SampleClockCode = r.clockCode;
  }
  // Written in demo mode too: the clock register is not one of the converters.
  if (p.io.card) WriteRegister(*p.io.card, p.card.CardHandle, CardRegister::SampleClock, p.card.SampleClockCode);
}

void SetInputCurrentBits(SineProgram& p) {
  const SineSetup& s = p.setup;
  p.card.CurrentSourceBits = qtx::CurrentSourceBits({s[Ch1Current], s[Ch2Current], s[Ch3Current], s[Ch4Current]});
}

void WriteDriveFrequency(SineProgram& p) {
  for (const RangeWords& r : kFrequencyRanges) {
    if (p.setup[FrequencyRange] == r.range) p.card.FrequencyWord = p.run.DriveFrequency * r.wordPerHz;
  }
  if (!InDemo(p) && p.io.card) p.io.card->FREQOUT(p.card.CardHandle, p.card.FrequencyWord);
}

void WriteCardRegisters(SineProgram& p) {
  if (InDemo(p) || !p.io.card) return;
  const DriveCode drive = DriveAmplitudeCode(p.run.DriveLevel);
  // The waveform drive of the other programs stays at zero.
  WriteRegisterWords(*p.io.card, p.card.CardHandle, p.card.CurrentSourceBits, std::nullopt,
                     {.gainsCh1Ch2 = {GainCode(p, 1), GainCode(p, 2)},
                      .gainsCh3Ch4 = {GainCode(p, 3), GainCode(p, 4)},
                      .waveformDrive = {0, 0},
                      .sineDrive = {drive.range, drive.level}});
}

void ReadInputChannels(SineProgram& p) {
  if (InDemo(p) || !p.io.card) return;
  CardDriver& card = *p.io.card;
  // NEWINPUT takes the base address itself, one below the handle.
  const std::int32_t address = BaseAddressBelow(p.card.CardHandle);
  std::int16_t reading = 0;
  // The detector's first conversion after a change is discarded.
  card.NEWINPUT(address, 0, reading, p.card.DigitalInputWord);
  for (int c = 1; c <= kChannels; ++c) {
    card.NEWINPUT(address, c - 1, reading, p.card.DigitalInputWord);
    p.card.InputReadings[static_cast<std::size_t>(c)] = static_cast<std::int16_t>(reading - kDetectorZero);
  }
}

void InitializeCard(SineProgram& p) {
  p.card.InputGainWord = kRestingInputGainWords;
  if (p.io.card) {
    const std::int32_t h = p.card.CardHandle;
    p.io.card->CONFIGIN(h, p.card.ConfigWord, p.card.SerialNumber);
    StartCard(*p.io.card, p.run.DllVersion, p.card.SampleClockCode, CardStartAt(h));
  }
  LeaveDemoMode(SineCoreDescription().demoCard(p));
}

void CheckCardBus(SineProgram& p) { qtx::CheckCardBus(SineCoreDescription().demoCard(p)); }

void EnterDemoMode(SineProgram& p) { qtx::EnterDemoMode(SineCoreDescription().demoCard(p)); }

// Into demo mode or back onto the card, the drive and the levels of a test
// under way belong to the card left: its road has ended it.
void DemoRoutine(SineProgram& p) {
  ToggleDemoRoutine(SineCoreDescription().demoCard(p));
}

}  // namespace qtx::sine
