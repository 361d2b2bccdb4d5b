#include "shock/core/shock_core.h"
#include "shared/core/numbers.h"

namespace qtx::shock {

namespace {

struct ClockCode {
  float sampleRate;
  std::int16_t code;
};

// Register 6 by sampling frequency: 1.28, 2.56, 5.12, 10.24 kHz.
constexpr ClockCode kSampleClockCodes[] = {{1, 59}, {2, 51}, {3, 43}, {4, 35}};

// Bus-check input (channel 4) must read mid-scale 2048 within 20 codes.
constexpr std::int16_t kBusLow = 2027;
constexpr std::int16_t kBusHigh = 2069;

constexpr std::int32_t kDriveFullScale = 4000;
constexpr std::int32_t kInitialGain = 400;
// SHOCKTEST's set-up for pulses: no clock code, the 8-bit drive's mid code.
constexpr std::int32_t kPulseDriveMid = 128;

constexpr const char* kBusMessage =
    "Buss not active; check address setting\r\n"
    "Demo mode has been activated\r\n"
    "De-select Test Setup-Demo Mode to re-attempt buss-check\r\n";

struct CurrentBit {
  int slot;
  float weight;
};
constexpr CurrentBit kCurrentBits[] = {{Ch1Current, 16}, {Ch2Current, 32}, {Ch3Current, 64}, {Ch4Current, 128}};

bool InDemo(const ShockProgram& p) { return p.run.DemoMode == 1.0f; }

std::int32_t Reg(const ShockProgram& p) { return p.card.CardBaseAddress + 1; }

void MarkDemo(ShockProgram& p) { p.window.Check(names::kTestDemo, InDemo(p)); }

}  // namespace

bool BusReadingPasses(std::int16_t sample) { return sample > kBusLow && sample < kBusHigh; }

void InitializeCard(ShockProgram& p) {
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
  p.run.DemoMode = 0;
  MarkDemo(p);
  UpdateStatusPanel(p);
}

void CheckCardBus(ShockProgram& p) {
  if (InDemo(p)) return;
  p.run.DemoMode = 0;
  MarkDemo(p);
  std::int16_t sample = 0;
  if (p.io.card) p.io.card->NEWINPUT(p.card.CardBaseAddress, 4, sample, p.card.DigitalInputWord);
  if (BusReadingPasses(sample)) return;
  if (p.io.dialogs) p.io.dialogs->MessageBox(kBusMessage + PlainNumber(sample), MsgButtons::Ok);
  p.run.DemoMode = 1.0f;
  MarkDemo(p);
}

void SetInputCurrentBits(ShockProgram& p) {
  double bits = 0;
  for (const CurrentBit& b : kCurrentBits) {
    if (p.setup[b.slot] < 1) p.setup[b.slot] = 1;
    bits += (p.setup[b.slot] - 1) * static_cast<double>(b.weight);
  }
  p.card.CurrentSourceBits = RoundToInt16(bits);
}

void SetSampleClock(ShockProgram& p) {
  for (const ClockCode& c : kSampleClockCodes) {
    if (p.setup[SampleRate] == c.sampleRate) p.card.SampleClockCode = c.code;
  }
  if (p.io.card) p.io.card->PORTOUT(Reg(p), 6, p.card.SampleClockCode);
}

void WriteCardRegisters(ShockProgram& p) {
  if (InDemo(p) || !p.io.card) return;
  CardDriver& card = *p.io.card;
  const CardWords& w = p.card;
  card.PORTOUT(Reg(p), 2, w.CurrentSourceBits);
  card.LOADMAX532(Reg(p), 5, w.InputGainWord[1], w.InputGainWord[2]);
  card.LOADMAX532(Reg(p), 4, w.InputGainWord[3], w.InputGainWord[4]);
  card.LOADMAX532(Reg(p), 3, RoundToInt32(static_cast<double>(kDriveFullScale) / w.DriveRange), w.DriveLevelCode);
  card.LOADMAX532(Reg(p), 2, 0, 0);
}

}  // namespace qtx::shock
