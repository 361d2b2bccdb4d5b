// The stand-in card driver library: the routines of card/qtx32dll.h over a
// simulated card (standin/simulated_card.h). Only these routines are
// exported; see README.md for what the simulation does.
#include <mutex>
#include <type_traits>

#include "card/fft.h"
#include "card/qtx32dll.h"
#include "standin/qtxsim.h"
#include "standin/simulated_card.h"

// extern "C" gives each routine its plain unmangled name, and default visibility keeps it visible
// from the shared library even when other symbols are built hidden.
#define QTX_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The one simulated card together with the mutex that every card call holds while it runs.
struct Card {
  std::mutex mutex;
  qtx::standin::SimulatedCard card;
};

// A function-local static is built on first use, and C++ makes that first construction
// thread-safe; every caller and every card address share this one card.
Card& TheCard() {
  static Card c;
  return c;
}

// Holds the lock for the whole call, so a block read on one thread and a register write on another
// never interleave on the card's state.
template <typename F>
void WithCard(F&& f) {
  Card& c = TheCard();
  const std::lock_guard<std::mutex> lock(c.mutex);
  f(c.card);
}

}  // namespace

QTX_EXPORT void PORTOUT(int32_t address, int32_t reg, int32_t value) {
  WithCard([&](auto& card) { card.PortOut(address, reg, value); });
}

QTX_EXPORT void CONFIGIN(int32_t address, int16_t* configWord, int16_t* serialNumber) {
  WithCard([&](auto& card) { card.ConfigIn(address, configWord, serialNumber); });
}

QTX_EXPORT void INITIALIZECARD(int32_t address, int32_t sampleClockCode) {
  WithCard([&](auto& card) { card.InitializeCard(address, sampleClockCode); });
}

// Reads no card state and so takes no lock; a null pointer is simply ignored.
QTX_EXPORT void DLLDATE(float* version) {
  if (version != nullptr) *version = 4.2f;
}

QTX_EXPORT void LOADMAX532(int32_t address, int32_t chip, int32_t valueA, int32_t valueB) {
  WithCard([&](auto& card) { card.LoadMax532(address, chip, valueA, valueB); });
}

QTX_EXPORT void NEWINPUT(int32_t address, int32_t channel, int16_t* sample, int16_t* digitalWord) {
  WithCard([&](auto& card) { card.NewInput(address, channel, sample, digitalWord); });
}

QTX_EXPORT void NEWINPUTSET(int32_t address, int16_t* buffer, int32_t n, int32_t channels, int16_t* digitalWord) {
  WithCard([&](auto& card) { card.NewInputSet(address, buffer, n, channels, digitalWord); });
}

QTX_EXPORT void LOADFILTER(int32_t address, const int16_t* coefficients, int32_t count) {
  WithCard([&](auto& card) { card.LoadFilter(address, coefficients, count); });
}

QTX_EXPORT void SHOCKTEST(int32_t address, int32_t code, int32_t level) {
  WithCard([&](auto& card) { card.ShockTest(address, code, level); });
}

QTX_EXPORT void SHOCKSAMPLE(int32_t address, int16_t* buffer, int32_t n, int32_t channels, int16_t* scratch) {
  WithCard([&](auto& card) { card.ShockSample(address, buffer, n, channels, scratch); });
}

// Runs the transform without taking the card's lock.
QTX_EXPORT void TBFFTDLL(float* re, float* im, int32_t n, int32_t direction) {
  qtx::CardTransform(re, im, n, direction);
}

QTX_EXPORT void FREQOUT(int32_t address, float frequencyWord) {
  WithCard([&](auto& card) { card.FreqOut(address, frequencyWord); });
}

// Taken under the same lock as every other card call, so a reset cannot land in the middle of a
// block read.
QTX_EXPORT void QTXSIM_RESET(void) {
  WithCard([](auto& card) { card.Reset(); });
}

// The exported routines must keep the signatures the binding casts them to.
static_assert(std::is_same_v<decltype(&PORTOUT), PORTOUT_fn>);
// Each assert compares a routine's type with the pointer typedef from the headers, so a changed
// parameter stops the build.
static_assert(std::is_same_v<decltype(&CONFIGIN), CONFIGIN_fn>);
static_assert(std::is_same_v<decltype(&INITIALIZECARD), INITIALIZECARD_fn>);
static_assert(std::is_same_v<decltype(&DLLDATE), DLLDATE_fn>);
static_assert(std::is_same_v<decltype(&LOADMAX532), LOADMAX532_fn>);
static_assert(std::is_same_v<decltype(&NEWINPUT), NEWINPUT_fn>);
static_assert(std::is_same_v<decltype(&NEWINPUTSET), NEWINPUTSET_fn>);
static_assert(std::is_same_v<decltype(&LOADFILTER), LOADFILTER_fn>);
static_assert(std::is_same_v<decltype(&SHOCKTEST), SHOCKTEST_fn>);
static_assert(std::is_same_v<decltype(&SHOCKSAMPLE), SHOCKSAMPLE_fn>);
static_assert(std::is_same_v<decltype(&TBFFTDLL), TBFFTDLL_fn>);
static_assert(std::is_same_v<decltype(&FREQOUT), FREQOUT_fn>);
static_assert(std::is_same_v<decltype(&QTXSIM_RESET), QTXSIM_RESET_fn>);
