#include "shock/core/run_display.h"
#include "shock/core/shock_core.h"
#include "shared/core/card_bus.h"
#include "shared/core/numbers.h"

namespace qtx::shock {

namespace {

struct ClockCode {
  float sampleRate;
  std::int16_t code;
};

// Register 6 by sampling frequency: 1.28, 2.56, 5.12, 10.24 kHz.
constexpr ClockCode kSampleClockCodes[] = {{1, 59}, {2, 51}, {3, 43}, {4, 35}};

constexpr std::int32_t kInitialGain = 400;
// SHOCKTEST's set-up for pulses: no clock code, the 8-bit drive's mid code.
constexpr std::int32_t kPulseDriveMid = 128;

constexpr int kCurrentSlots[] = {Ch1Current, Ch2Current, Ch3Current, Ch4Current};

std::int32_t Reg(const ShockProgram& p) { return p.card.CardBaseAddress + 1; }

constexpr const char* kCardSetUp = "BASE ADDRESS ENTERED";

}  // namespace

// The shock program reads the bus once.
DemoCard ShockDemoCard(ShockProgram& p) { return DriveCodeDemoCard(p, names::kTestDemo, 1); }

void SetUpCardAt(ShockProgram& p, std::int32_t address) {
  // The run stops on the card it drove, before the address moves.
  EndRunFor(p, RunEnd::BaseAddress, kCardSetUp);
  p.card.CardBaseAddress = address;
  InitializeCard(p);
  CheckCardBus(p);
}

void InitializeCard(ShockProgram& p) {
  // The gain an equalisation found belongs to the demo table or to the card
  // before: the next run equalises on this card first, as at power-on.
  p.run.Equalized = kFlagOff;
  if (p.io.card) {
    CardDriver& card = *p.io.card;
    const std::int32_t base = p.card.CardBaseAddress;
    card.DLLDATE(p.card.DllVersion);
    card.INITIALIZECARD(base + 1, p.card.SampleClockCode);
    card.SHOCKTEST(base + 1, 0, kPulseDriveMid);
    card.LOADMAX532(base, 5, kInitialGain, kInitialGain);
    card.LOADMAX532(base, 4, kInitialGain, kInitialGain);
    card.LOADMAX532(base, 3, kDriveFullScale, p.card.DriveLevelCode);
    card.LOADMAX532(base, 2, 0, 1);
  }
  LeaveDemoMode(ShockCoreDescription().demoCard(p));
  UpdateStatusPanel(p);
}

void CheckCardBus(ShockProgram& p) { qtx::CheckCardBus(ShockCoreDescription().demoCard(p)); }

void SetInputCurrentBits(ShockProgram& p) {
  // A profile may hold 0 for any channel: below 1 counts as off.
  std::array<float, 4> codes{};
  for (std::size_t c = 0; c < codes.size(); ++c) {
    float& code = p.setup[kCurrentSlots[c]];
    if (code < 1) code = 1;
    codes[c] = code;
  }
  p.card.CurrentSourceBits = CurrentSourceBits(codes);
}

void SetSampleClock(ShockProgram& p) {
  for (const ClockCode& c : kSampleClockCodes) {
    if (p.setup[SampleRate] == c.sampleRate) p.card.SampleClockCode = c.code;
  }
  if (p.io.card) p.io.card->PORTOUT(Reg(p), 6, p.card.SampleClockCode);
}

void WriteCardRegisters(ShockProgram& p) { WriteCardRegisters(p, p.card.DriveLevelCode); }

void WriteCardRegisters(ShockProgram& p, std::int16_t driveLevelCode) {
  if (InDemo(p) || !p.io.card) return;
  CardDriver& card = *p.io.card;
  const CardWords& w = p.card;
  card.PORTOUT(Reg(p), 2, w.CurrentSourceBits);
  card.LOADMAX532(Reg(p), 5, w.InputGainWord[1], w.InputGainWord[2]);
  card.LOADMAX532(Reg(p), 4, w.InputGainWord[3], w.InputGainWord[4]);
  card.LOADMAX532(Reg(p), 3, RoundToInt32(static_cast<double>(kDriveFullScale) / w.DriveRange), driveLevelCode);
  card.LOADMAX532(Reg(p), 2, 0, 0);
}

}  // namespace qtx::shock
