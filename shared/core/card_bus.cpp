/*
 * Runs the bus check and demo mode over a DemoCard, whose pointers reach the program's flag,
 * window, dialogs and card, and writes the card's start and register sequences. CheckCardBus does
 * nothing in demo mode, so ToggleDemoRoutine leaves demo mode before calling it; a failed check
 * shows a message and enters demo mode again through EnterDemoMode. EnterDemoMode runs beforeDemo
 * only on the switch from off to on. StartCard and WriteRegisterWords both end with
 * LoadConverterPairs, so the four pairs always go out in the same order. Every function that takes
 * a DemoCard dereferences demoMode, so it must be set.
 */
#include "shared/core/card_bus.h"

#include "shared/core/numbers.h"

namespace qtx {

namespace {

// Bounds are exclusive: 2028 to 2068 pass, so the tests' sample 2048 passes while 0 and 3000 fail.
constexpr std::int16_t kBusLow = 2027;
constexpr std::int16_t kBusHigh = 2069;

constexpr const char* kBusMessage =
    "Buss not active; check address setting\r\n"
    "Demo mode has been activated\r\n"
    "De-select Test Setup-Demo Mode to re-attempt buss-check\r\n";

constexpr float kCurrentWeights[4] = {16, 32, 64, 128};

// The flag always follows `on`; the check mark follows only when both a window and an item name
// are given.
void SetDemo(const DemoCard& d, bool on) {
  *d.demoMode = on;
  if (d.window && d.demoItem) d.window->Check(d.demoItem, on);
}

}  // namespace

bool BusReadingPasses(std::int16_t sample) { return sample > kBusLow && sample < kBusHigh; }

// The flag is tested before SetDemo changes it, so beforeDemo runs once per entry; entering again
// while already in demo mode skips it.
void EnterDemoMode(const DemoCard& d) {
  if (!*d.demoMode && d.beforeDemo) d.beforeDemo();
  SetDemo(d, true);
}

void LeaveDemoMode(const DemoCard& d) { SetDemo(d, false); }

bool CheckCardBus(const DemoCard& d) {
  if (*d.demoMode) return false;
  // The flag is already off here; this call also takes the Demo Routine mark off before the card
  // is read.
  LeaveDemoMode(d);
  std::int16_t sample = 0;
  std::int16_t word = 0;
  // With no digital word given, a local stands in, so NEWINPUT always has a target.
  std::int16_t& digital = d.digitalInputWord ? *d.digitalInputWord : word;
  // Only the last of busReads readings is kept. With no card, or busReads 0, the loop does not
  // run, sample stays 0 and the check fails.
  for (int read = 0; read < d.busReads && d.card; ++read) {
    d.card->NEWINPUT(d.address.Base(), kBusCheckChannel, sample, digital);
  }
  // The message carries the failing reading, and is shown before demo mode is entered, so
  // beforeDemo runs after the operator has seen it.
  if (BusReadingPasses(sample)) return true;
  if (d.dialogs) d.dialogs->MessageBox(kBusMessage + PlainNumber(sample), MsgButtons::Ok);
  EnterDemoMode(d);
  return false;
}

void ToggleDemoRoutine(const DemoCard& d) {
  if (!*d.demoMode) {
    EnterDemoMode(d);
  } else {
    LeaveDemoMode(d);
    CheckCardBus(d);
  }
}

void LoadConverterPairs(CardDriver& card, std::int32_t address, const ConverterWords& words) {
  LoadConverterPair(card, address, ConverterPair::GainsCh1Ch2, words.gainsCh1Ch2);
  LoadConverterPair(card, address, ConverterPair::GainsCh3Ch4, words.gainsCh3Ch4);
  LoadConverterPair(card, address, ConverterPair::WaveformDrive, words.waveformDrive);
  LoadConverterPair(card, address, ConverterPair::SineDrive, words.sineDrive);
}

// DLLDATE comes first, so dllVersion is filled even when a later call fails.
void StartCard(CardDriver& card, float& dllVersion, std::int32_t sampleClockCode, const CardStart& start) {
  card.DLLDATE(dllVersion);
  card.INITIALIZECARD(start.initializeAddress, sampleClockCode);
  if (start.shockTest) card.SHOCKTEST(start.initializeAddress, start.shockTest->code, start.shockTest->level);
  LoadConverterPairs(card, start.convertersAddress, start.converters);
}

void WriteRegisterWords(CardDriver& card, std::int32_t registerAddress, std::int32_t currentSourceBits,
                        const std::optional<ShockTestWords>& shockTest, const ConverterWords& words) {
  WriteRegister(card, registerAddress, CardRegister::CurrentSources, currentSourceBits);
  if (shockTest) card.SHOCKTEST(registerAddress, shockTest->code, shockTest->level);
  LoadConverterPairs(card, registerAddress, words);
}

// Worked example: codes {1, 1, 2, 1} give 64 x (2 - 1) = 64, the Ch#3 bit; all four at 2 give 16 +
// 32 + 64 + 128 = 240.
std::int16_t CurrentSourceBits(const std::array<float, 4>& currentCodes) {
  double bits = 0;
  for (std::size_t c = 0; c < currentCodes.size(); ++c) bits += kCurrentWeights[c] * (currentCodes[c] - 1.0);
  return RoundToInt16(bits);
}

}  // namespace qtx
