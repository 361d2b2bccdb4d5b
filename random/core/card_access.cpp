#include "random/core/random_core.h"
#include "card/card_registers.h"
#include "shared/core/card_bus.h"
#include "shared/core/numbers.h"

namespace qtx::random {

namespace {

struct ClockCode {
  float range;
  std::int16_t code;
};

// The sample-clock code by frequency range; range 0 samples at range 1's
// clock and keeps every other sample.
constexpr ClockCode kSampleClockCodes[] = {{0, 187}, {1, 187}, {2, 179}, {3, 171}, {4, 163}};

// The card prepared at its base address, the drive at rest on the sine
// pair's full-scale range as the sine program starts it.
constexpr CardStart CardStartAt(std::int32_t base) {
  return {.initializeAddress = base,
          .shockTest = std::nullopt,
          .convertersAddress = base,
          .converters = {.gainsCh1Ch2 = BothGains(kInitialInputGain),
                         .gainsCh3Ch4 = BothGains(kInitialInputGain),
                         .waveformDrive = {0, 0},
                         .sineDrive = {kDriveFullScale, 1}}};
}

std::int32_t RegisterAddressOf(const RandomProgram& p) { return RegisterAddress(p.card.CardBaseAddress); }

}  // namespace

DemoCard RandomDemoCard(RandomProgram& p) { return DriveCodeDemoCard(p, names::kTestDemo, 2); }

void SetSampleClock(RandomProgram& p) {
  for (const ClockCode& c : kSampleClockCodes) {
    if (p.setup[FrequencyRange] == c.range) p.card.SampleClockCode = c.code;
  }
  if (p.io.card) WriteRegister(*p.io.card, RegisterAddressOf(p), CardRegister::SampleClock, p.card.SampleClockCode);
}

void SetInputCurrentBits(RandomProgram& p) {
  const RandomSetup& s = p.setup;
  p.card.CurrentSourceBits = CurrentSourceBits({s[Ch1Current], s[Ch2Current], s[Ch3Current], s[Ch4Current]});
  if (p.io.card) {
    WriteRegister(*p.io.card, RegisterAddressOf(p), CardRegister::CurrentSources, p.card.CurrentSourceBits);
  }
}

void WriteCardRegisters(RandomProgram& p) {
  if (InDemo(p) || !p.io.card) return;
  const CardWords& w = p.card;
  WriteRegisterWords(*p.io.card, RegisterAddressOf(p), w.CurrentSourceBits,
                     ShockTestWords{w.SampleClockCode, w.DriveClipCode},
                     GainAndWaveformWords(p, {kDriveFullScale, w.DriveLevelCode}));
}

void StartAcquisition(RandomProgram& p) {
  if (InDemo(p) || !p.io.card) return;
  p.io.card->NEWINPUTSET(p.card.CardBaseAddress, p.signals.AcquisitionBuffer.data(), kBlockPoints,
                         p.card.ChannelCount, p.card.DigitalInputWord);
}

// The run has stopped on the card it drove before the address moves (Base
// Address's road): the drive the servo learned there (or on the demo's
// simulated plant) must never reach another card.
void SetUpCardAt(RandomProgram& p, std::int32_t address) {
  p.card.CardBaseAddress = address;
  InitializeCard(p);
  CheckCardBus(p);
}

void InitializeCard(RandomProgram& p) {
  LeaveDemoMode(RandomCoreDescription().demoCard(p));
  if (!p.io.card) return;
  CardDriver& card = *p.io.card;
  const std::int32_t base = p.card.CardBaseAddress;
  StartCard(card, p.card.DllVersion, p.card.SampleClockCode, CardStartAt(base));
  card.LOADFILTER(base, p.signals.DriveFilterCoefficients.data(), kFilterLoadCount);
  StartAcquisition(p);
}

void CheckCardBus(RandomProgram& p) { qtx::CheckCardBus(RandomCoreDescription().demoCard(p)); }

void EnterDemoMode(RandomProgram& p) { qtx::EnterDemoMode(RandomCoreDescription().demoCard(p)); }

}  // namespace qtx::random
