#include "shock/core/shock_core.h"
#include "shock/core/test_run.h"
#include "card/card_registers.h"
#include "shared/core/card_bus.h"
#include "shared/core/numbers.h"

namespace qtx::shock {

namespace {

struct ClockCode {
  float sampleRate;
  std::int16_t code;
};

// The sample-clock code by sampling frequency: 1.28, 2.56, 5.12, 10.24 kHz.
constexpr ClockCode kSampleClockCodes[] = {{1, 59}, {2, 51}, {3, 43}, {4, 35}};

// The input gain code the shock program prepares the card with, about a
// tenth of the gain converter's full scale.
constexpr std::int32_t kPulseInitialInputGain = 400;
// SHOCKTEST's set-up for pulses: no clock code, the 8-bit drive's mid code.
constexpr ShockTestWords kPulseSetUp{.code = 0, .level = 128};

// The card starts with no drive: only a pulse loads a level.
constexpr std::int16_t kDriveAtRest = 0;

constexpr int kCurrentSlots[] = {Ch1Current, Ch2Current, Ch3Current, Ch4Current};

std::int32_t RegisterAddressOf(const ShockProgram& p) { return RegisterAddress(p.card.CardBaseAddress); }

}  // namespace

// The shock program reads the bus once.
DemoCard ShockDemoCard(ShockProgram& p) { return DriveCodeDemoCard(p, names::kTestDemo, 1); }

// The run has stopped on the card it drove before the address moves (Base
// Address's road).
void SetUpCardAt(ShockProgram& p, std::int32_t address) {
  p.card.CardBaseAddress = address;
  InitializeCard(p);
  CheckCardBus(p);
}

void InitializeCard(ShockProgram& p) {
  // The gain an equalisation found belongs to the demo table or to the card
  // before: the next run equalises on this card first, as at power-on.
  ForgetEqualization(p);
  if (p.io.card) {
    // Prepared at the register address, the converters loaded at the base.
    const CardStart start{.initializeAddress = RegisterAddressOf(p),
                          .shockTest = kPulseSetUp,
                          .convertersAddress = p.card.CardBaseAddress,
                          .converters = {.gainsCh1Ch2 = BothGains(kPulseInitialInputGain),
                                         .gainsCh3Ch4 = BothGains(kPulseInitialInputGain),
                                         .waveformDrive = {kDriveFullScale, kDriveAtRest},
                                         .sineDrive = {0, 1}}};
    StartCard(*p.io.card, p.card.DllVersion, p.card.SampleClockCode, start);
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
  if (p.io.card) WriteRegister(*p.io.card, RegisterAddressOf(p), CardRegister::SampleClock, p.card.SampleClockCode);
}

void WriteCardRegisters(ShockProgram& p) {
  // Between the pulses of a run the card keeps the run's level; out of a
  // run it holds none, whatever level the panel still shows.
  const ShockRun run = p.run.Run.phase.run;
  const bool pulseRun = run == ShockRun::Pretest || run == ShockRun::FullLevel;
  WriteCardRegisters(p, pulseRun ? p.card.DriveLevelCode : kDriveAtRest);
}

void WriteCardRegisters(ShockProgram& p, std::int16_t driveLevelCode) {
  if (InDemo(p) || !p.io.card) return;
  const CardWords& w = p.card;
  const std::int32_t driveRange = RoundToInt32(static_cast<double>(kDriveFullScale) / w.DriveRange);
  WriteRegisterWords(*p.io.card, RegisterAddressOf(p), w.CurrentSourceBits, std::nullopt,
                     GainAndWaveformWords(p, {driveRange, driveLevelCode}));
}

}  // namespace qtx::shock
