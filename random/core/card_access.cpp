#include "random/core/random_core.h"
#include "shared/core/card_bus.h"
#include "shared/core/numbers.h"

namespace qtx::random {

namespace {

struct ClockCode {
  float range;
  std::int16_t code;
};

// Register 6 by frequency range; range 0 samples at range 1's clock and
// keeps every other sample.
constexpr ClockCode kSampleClockCodes[] = {{0, 187}, {1, 187}, {2, 179}, {3, 171}, {4, 163}};

constexpr std::int16_t kInitialGain = 200;

std::int32_t Reg(const RandomProgram& p) { return p.card.CardBaseAddress + 1; }

}  // namespace

DemoCard RandomDemoCard(RandomProgram& p) { return DriveCodeDemoCard(p, names::kTestDemo, 2); }

void SetSampleClock(RandomProgram& p) {
  for (const ClockCode& c : kSampleClockCodes) {
    if (p.setup[FrequencyRange] == c.range) p.card.SampleClockCode = c.code;
  }
  if (p.io.card) p.io.card->PORTOUT(Reg(p), 6, p.card.SampleClockCode);
}

void SetInputCurrentBits(RandomProgram& p) {
  const RandomSetup& s = p.setup;
  p.card.CurrentSourceBits = CurrentSourceBits({s[Ch1Current], s[Ch2Current], s[Ch3Current], s[Ch4Current]});
  if (p.io.card) p.io.card->PORTOUT(Reg(p), 2, p.card.CurrentSourceBits);
}

void WriteCardRegisters(RandomProgram& p) {
  if (InDemo(p) || !p.io.card) return;
  CardDriver& card = *p.io.card;
  const CardWords& w = p.card;
  card.PORTOUT(Reg(p), 2, w.CurrentSourceBits);
  card.SHOCKTEST(Reg(p), w.SampleClockCode, w.DriveClipCode);
  card.LOADMAX532(Reg(p), 5, w.InputGainWord[1], w.InputGainWord[2]);
  card.LOADMAX532(Reg(p), 4, w.InputGainWord[3], w.InputGainWord[4]);
  card.LOADMAX532(Reg(p), 3, kDriveFullScale, w.DriveLevelCode);
  card.LOADMAX532(Reg(p), 2, 0, 0);
}

void StartAcquisition(RandomProgram& p) {
  if (InDemo(p) || !p.io.card) return;
  p.io.card->NEWINPUTSET(p.card.CardBaseAddress, p.signals.AcquisitionBuffer.data(), kBlockPoints,
                         p.card.ChannelCount, p.card.DigitalInputWord);
}

void InitializeCard(RandomProgram& p) {
  LeaveDemoMode(RandomCoreDescription().demoCard(p));
  if (!p.io.card) return;
  CardDriver& card = *p.io.card;
  const std::int32_t base = p.card.CardBaseAddress;
  card.DLLDATE(p.card.DllVersion);
  card.INITIALIZECARD(base, p.card.SampleClockCode);
  card.LOADMAX532(base, 5, kInitialGain, kInitialGain);
  card.LOADMAX532(base, 4, kInitialGain, kInitialGain);
  card.LOADMAX532(base, 3, 0, 0);
  card.LOADMAX532(base, 2, kDriveFullScale, 1);
  card.LOADFILTER(base, p.signals.DriveFilterCoefficients.data(), kBlockPoints);
  StartAcquisition(p);
}

void CheckCardBus(RandomProgram& p) { qtx::CheckCardBus(RandomCoreDescription().demoCard(p)); }

void EnterDemoMode(RandomProgram& p) { qtx::EnterDemoMode(RandomCoreDescription().demoCard(p)); }

}  // namespace qtx::random
