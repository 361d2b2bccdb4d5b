#pragma once
// The card's register map: the two addresses it answers at, the control
// registers PORTOUT writes, the converter pairs LOADMAX532 loads and the
// words the programs prepare them with. The programs write these names,
// never the numbers.
#include <cstdint>

#include "card/card_driver.h"

namespace qtx {

// The card answers at its base address, where the inputs are read, and one
// above it, where its registers and converters are written. The random and
// shock initialisations load their converters at the base itself, as they
// always have; the library takes both.
inline constexpr std::int32_t kRegisterAddressOffset = 1;

constexpr std::int32_t RegisterAddress(std::int32_t baseAddress) { return baseAddress + kRegisterAddressOffset; }
constexpr std::int32_t BaseAddressBelow(std::int32_t registerAddress) {
  return registerAddress - kRegisterAddressOffset;
}

// PORTOUT's control registers.
enum class CardRegister : std::int32_t {
  CurrentSources = 2,  // the accelerometer current-source byte
  SampleClock = 6,     // the sample-clock code
};

// LOADMAX532's pairs of 12-bit converters, each loaded with a value A and a
// value B.
enum class ConverterPair : std::int32_t {
  SineDrive = 2,      // the sine oscillator's drive: range (A), level (B)
  WaveformDrive = 3,  // the random and shock drive: range (A), level (B)
  GainsCh3Ch4 = 4,    // input gain codes of Ch#3 (A) and Ch#4 (B)
  GainsCh1Ch2 = 5,    // input gain codes of Ch#1 (A) and Ch#2 (B)
};

// The numbers the library takes.
constexpr std::int32_t Number(CardRegister reg) { return static_cast<std::int32_t>(reg); }
constexpr std::int32_t Number(ConverterPair pair) { return static_cast<std::int32_t>(pair); }

// The input that reads mid-scale when the card is on the bus: the bus check
// reads it, and the remote lines read it for the digital input word that
// comes with every reading.
inline constexpr std::int32_t kBusCheckChannel = 4;

// The drive level converter's full scale in codes: the range word a drive
// pair is loaded with at full range, and the top of a drive level code.
inline constexpr std::int32_t kDriveFullScale = 4000;

// The input gain code the random and sine programs prepare the card with.
inline constexpr std::int32_t kInitialInputGain = 200;

// LOADFILTER's count as the callers have always passed it; the card takes
// the 256 taps of a half filter whatever it is.
inline constexpr std::int32_t kFilterLoadCount = 1024;

// One converter pair's two values, A then B.
struct PairWords {
  std::int32_t a = 0;
  std::int32_t b = 0;
};

inline void WriteRegister(CardDriver& card, std::int32_t address, CardRegister reg, std::int32_t value) {
  card.PORTOUT(address, Number(reg), value);
}

inline void LoadConverterPair(CardDriver& card, std::int32_t address, ConverterPair pair, PairWords words) {
  card.LOADMAX532(address, Number(pair), words.a, words.b);
}

}  // namespace qtx
