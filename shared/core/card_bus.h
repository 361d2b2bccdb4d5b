#pragma once
// The card's bus check, demo mode, current-source byte and register
// sequences, alike in the three controller programs.
//
// Demo mode: DemoMode on runs every test without the card (inputs
// simulated, no drive or gain value written), mirrored by the check mark of
// the program's "Demo Routine" item. It is on from power-on, off when the
// card is initialised, and on again when the bus check finds no card or the
// operator turns Demo Routine on.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "shared/core/program_codes.h"

#include "card/card_driver.h"
#include "card/card_registers.h"
#include "shared/core/controller_program.h"
#include "shared/core/operator_dialogs.h"
#include "shared/core/window_model.h"

namespace qtx {

// How a program holds the card's address. The card answers at its base
// address and at base + 1; a program keeps either the base (offset 0) or
// base + 1 as its handle (offset 1).
struct CardAddress {
  std::int32_t stored = 0;
  std::int32_t offset = 0;
  std::int32_t Base() const { return stored - offset; }
};

// The four converter pairs, loaded together and always in this order.
struct ConverterWords {
  PairWords gainsCh1Ch2;
  PairWords gainsCh3Ch4;
  PairWords waveformDrive;
  PairWords sineDrive;
};

// The same gain code on all four inputs.
constexpr PairWords BothGains(std::int32_t gain) { return {gain, gain}; }

// SHOCKTEST's two words: a clock and drive clip code, or a pulse set-up,
// as the program uses the routine.
struct ShockTestWords {
  std::int32_t code = 0;
  std::int32_t level = 0;
};

// How a program prepares the card, beside its sample-clock code.
struct CardStart {
  std::int32_t initializeAddress = 0;  // INITIALIZECARD's and SHOCKTEST's
  std::optional<ShockTestWords> shockTest;
  std::int32_t convertersAddress = 0;
  ConverterWords converters;
};

// The four pairs of `words` at `address`.
void LoadConverterPairs(CardDriver& card, std::int32_t address, const ConverterWords& words);

// The card prepared: the library's version into `dllVersion`, INITIALIZECARD
// with the sample clock, the SHOCKTEST words when the program has them, then
// the four converter pairs.
void StartCard(CardDriver& card, float& dllVersion, std::int32_t sampleClockCode, const CardStart& start);

// The words written before a drive, all at `registerAddress`: the current
// sources, the SHOCKTEST words when the program has them, then the four
// converter pairs.
void WriteRegisterWords(CardDriver& card, std::int32_t registerAddress, std::int32_t currentSourceBits,
                        const std::optional<ShockTestWords>& shockTest, const ConverterWords& words);

// The converter words of a program that holds 16-bit gain words in
// `p.card.InputGainWord` (Ch#1 to Ch#4 at 1..4) and drives by the waveform
// pair: its gains, `waveformDrive`, and the sine pair at zero.
template <ControllerProgram Program>
ConverterWords GainAndWaveformWords(const Program& p, PairWords waveformDrive) {
  const auto& g = p.card.InputGainWord;
  return {.gainsCh1Ch2 = {g[1], g[2]}, .gainsCh3Ch4 = {g[3], g[4]}, .waveformDrive = waveformDrive, .sineDrive = {}};
}

// The accelerometer current sources switched off, the byte with them, in
// demo mode too, since the card keeps them on otherwise. For the programs
// that keep the card's base address in `p.card.CardBaseAddress`.
template <ProgramWithCardWords Program>
void SwitchOffCurrentSources(Program& p) {
  p.card.CurrentSourceBits = 0;
  if (p.io.card) WriteRegister(*p.io.card, RegisterAddress(p.card.CardBaseAddress), CardRegister::CurrentSources, 0);
}

// A program's card and demo state, as the bus check and the Demo Routine
// item reach them.
struct DemoCard {
  CardDriver* card = nullptr;  // none: the check reads 0 and fails
  OperatorDialogs* dialogs = nullptr;
  WindowModel* window = nullptr;
  const char* demoItem = nullptr;  // the Demo Routine item's control name
  bool* demoMode = nullptr;
  std::int16_t* digitalInputWord = nullptr;
  CardAddress address;
  // Channel 4 is read this often and the last reading kept (twice or once,
  // by program).
  int busReads = 2;
  // Runs when demo mode begins while the card is in use, before any drive
  // stops being written (a program may bring the drive to 0 first).
  std::function<void()> beforeDemo;
};

// The DemoCard of a program that keeps a drive code: services in
// `p.io` (card, dialogs), `p.window`, `p.run.DemoMode`, and in `p.card` the
// base address, the digital word and a 16-bit `DriveLevelCode` that
// `WriteCardRegisters(p)` puts on the card. A card left for demo mode gets
// drive level 0 first, so the shaker is never left driven with nothing
// watching it.
template <ProgramWithCardWords Program>
DemoCard DriveCodeDemoCard(Program& p, const char* demoItem, int busReads) {
  return {.card = p.io.card,
          .dialogs = p.io.dialogs,
          .window = &p.window,
          .demoItem = demoItem,
          .demoMode = &p.run.DemoMode,
          .digitalInputWord = &p.card.DigitalInputWord,
          .address = {p.card.CardBaseAddress, 0},
          .busReads = busReads,
          .beforeDemo = [&p] {
            if (p.card.DriveLevelCode == 0) return;
            p.card.DriveLevelCode = 0;
            p.Procedures().WriteCardRegisters(p);
          }};
}

// Whether a program runs without the card: its run state's DemoMode switch.
template <ControllerProgram Program>
bool InDemo(const Program& p) {
  return p.run.DemoMode;
}

// Bus-check readings that pass: mid-scale 2048 within 20 codes, that is
// above 2027 and below 2069.
bool BusReadingPasses(std::int16_t sample);

// Demo mode on (beforeDemo first, when the card was in use) or off, with
// the Demo Routine mark.
void EnterDemoMode(const DemoCard& d);
void LeaveDemoMode(const DemoCard& d);

// The bus check: nothing at all in demo mode. Otherwise demo mode is left,
// channel 4 read at the base address; a failing reading shows "Buss not
// active; ..." with the reading (OK, no title) and returns to demo mode.
// True when the card answered.
bool CheckCardBus(const DemoCard& d);

// The Demo Routine item: demo mode turns over, its mark following; leaving
// it runs the bus check (which may enter it again).
void ToggleDemoRoutine(const DemoCard& d);

// The accelerometer current-source byte: 16, 32, 64, 128 for Ch#1 to Ch#4,
// from each channel's code (2 on, 1 off): the sum of weight x (code - 1),
// rounded half to even.
std::int16_t CurrentSourceBits(const std::array<float, 4>& currentCodes);

}  // namespace qtx
