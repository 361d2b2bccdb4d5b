#pragma once
// A card that passes every call to another (the stand-in library) and keeps
// a log of every call that writes to the card, for closed-loop tests that
// assert on what the card was given as well as on what the shaker did.
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "card/card_driver.h"
#include "card/card_registers.h"
#include "card/testing/recording_card.h"

namespace qtx {

class LoggedCard : public CardDriver {
 public:
  explicit LoggedCard(CardDriver& card) : card_(card) {}

  // Every write, in call order, as the recording card records it
  // (recording_card.h): PORTOUT (a register: the current sources, the gain
  // words, the sample clock...), INITIALIZECARD (the sample clock's code),
  // LOADMAX532 (a converter pair: the drive among them), LOADFILTER (the
  // taps), SHOCKTEST, SHOCKSAMPLE (a pulse fired, its drive codes 0..n as
  // passed) and FREQOUT (the frequency word). The reads are not kept. A
  // deque, so that a long run's log grows without moving what it holds.
  const std::deque<CardCall>& Log() const { return log_; }
  void ClearLog() { log_.clear(); }

  // What the card holds from the writes it was given, whatever was cleared
  // from the log: each register, converter pair, filter, the sample clock's
  // code and the frequency word, by Where, as last written.
  struct Held {
    std::vector<std::int32_t> args;
    float number = 0;
    std::vector<std::int16_t> data;
    bool operator==(const Held&) const = default;
  };
  const std::map<std::string, Held>& Holds() const { return held_; }
  // Where a write lands: its routine, with the register or pair it names.
  // A pulse fired (SHOCKSAMPLE) and a shock test have no place of their own
  // to hold.
  static std::string Where(const CardCall& c) {
    if (c.routine == "PORTOUT" || c.routine == "LOADMAX532") return c.routine + " " + std::to_string(c.args.at(1));
    return c.routine;
  }
  // Whether `call` changed what the card held before it (`before`, Holds()
  // at the time): every pulse fired does.
  static bool Changes(const CardCall& call, const std::map<std::string, Held>& before) {
    if (call.routine == "SHOCKSAMPLE" || call.routine == "SHOCKTEST") return true;
    const auto it = before.find(Where(call));
    return it == before.end() || it->second != HeldOf(call);
  }

  // The words (a, b) loaded into one converter pair, in call order.
  struct Load {
    std::int32_t a, b;
    bool operator==(const Load&) const = default;
  };
  std::vector<Load> Loads(ConverterPair pair) const {
    std::vector<Load> loads;
    for (const CardCall& c : log_) {
      if (c.routine == "LOADMAX532" && c.args.at(1) == Number(pair)) loads.push_back({c.args.at(2), c.args.at(3)});
    }
    return loads;
  }

  void PORTOUT(std::int32_t address, std::int32_t reg, std::int32_t value) override {
    Keep({"PORTOUT", {address, reg, value}, 0, {}});
    card_.PORTOUT(address, reg, value);
  }
  void CONFIGIN(std::int32_t address, std::int16_t& configWord, std::int16_t& serialNumber) override {
    card_.CONFIGIN(address, configWord, serialNumber);
  }
  void INITIALIZECARD(std::int32_t address, std::int32_t sampleClockCode) override {
    Keep({"INITIALIZECARD", {address, sampleClockCode}, 0, {}});
    card_.INITIALIZECARD(address, sampleClockCode);
  }
  void DLLDATE(float& version) override { card_.DLLDATE(version); }
  void LOADMAX532(std::int32_t address, std::int32_t chip, std::int32_t a, std::int32_t b) override {
    Keep({"LOADMAX532", {address, chip, a, b}, 0, {}});
    card_.LOADMAX532(address, chip, a, b);
  }
  void NEWINPUT(std::int32_t address, std::int32_t channel, std::int16_t& sample, std::int16_t& digitalWord) override {
    card_.NEWINPUT(address, channel, sample, digitalWord);
  }
  void NEWINPUTSET(std::int32_t address, std::int16_t* buffer, std::int32_t n, std::int32_t channels,
                   std::int16_t& digitalWord) override {
    card_.NEWINPUTSET(address, buffer, n, channels, digitalWord);
  }
  void LOADFILTER(std::int32_t address, const std::int16_t* coefficients, std::int32_t count) override {
    CardCall call{"LOADFILTER", {address, count}, 0, {}};
    // The card takes 256 taps whatever the count says.
    if (coefficients != nullptr) call.data.assign(coefficients, coefficients + 256);
    Keep(std::move(call));
    card_.LOADFILTER(address, coefficients, count);
  }
  void SHOCKTEST(std::int32_t address, std::int32_t code, std::int32_t level) override {
    Keep({"SHOCKTEST", {address, code, level}, 0, {}});
    card_.SHOCKTEST(address, code, level);
  }
  void SHOCKSAMPLE(std::int32_t address, std::int16_t* buffer, std::int32_t n, std::int32_t channels,
                   std::int16_t& scratch) override {
    Keep({"SHOCKSAMPLE", {address, n, channels}, 0, std::vector<std::int16_t>(buffer, buffer + n + 1)});
    card_.SHOCKSAMPLE(address, buffer, n, channels, scratch);
  }
  void TBFFTDLL(float* re, float* im, std::int32_t n, std::int32_t direction) override {
    card_.TBFFTDLL(re, im, n, direction);
  }
  void FREQOUT(std::int32_t address, float frequencyWord) override {
    Keep({"FREQOUT", {address}, frequencyWord, {}});
    card_.FREQOUT(address, frequencyWord);
  }

 private:
  static Held HeldOf(const CardCall& c) {
    // The address is where the card sits, not what it holds.
    return {std::vector<std::int32_t>(c.args.begin() + 1, c.args.end()), c.number, c.data};
  }
  // What the card holds is updated in place: a closed-loop test writes
  // most of its registers again at every tick.
  void Keep(CardCall call) {
    Held& held = held_[Where(call)];
    held.args.assign(call.args.begin() + 1, call.args.end());
    held.number = call.number;
    held.data.assign(call.data.begin(), call.data.end());
    log_.push_back(std::move(call));
  }

  CardDriver& card_;
  std::deque<CardCall> log_;
  std::map<std::string, Held> held_;
};

}  // namespace qtx
