#pragma once
// A card that passes every call to another (the stand-in library) and keeps
// a log of the converter loads and pulses, for closed-loop tests that assert
// on what the card was given as well as on what the shaker did.
#include <cstdint>
#include <vector>

#include "card/card_driver.h"
#include "card/card_registers.h"
#include "card/testing/recording_card.h"

namespace qtx {

class LoggedCard : public CardDriver {
 public:
  explicit LoggedCard(CardDriver& card) : card_(card) {}

  // LOADMAX532 (address, chip, a, b) and SHOCKSAMPLE (address, n, channels,
  // with the drive codes 0..n as passed), in call order.
  const std::vector<CardCall>& Log() const { return log_; }
  void ClearLog() { log_.clear(); }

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
    card_.PORTOUT(address, reg, value);
  }
  void CONFIGIN(std::int32_t address, std::int16_t& configWord, std::int16_t& serialNumber) override {
    card_.CONFIGIN(address, configWord, serialNumber);
  }
  void INITIALIZECARD(std::int32_t address, std::int32_t sampleClockCode) override {
    card_.INITIALIZECARD(address, sampleClockCode);
  }
  void DLLDATE(float& version) override { card_.DLLDATE(version); }
  void LOADMAX532(std::int32_t address, std::int32_t chip, std::int32_t a, std::int32_t b) override {
    log_.push_back({"LOADMAX532", {address, chip, a, b}, 0, {}});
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
    card_.LOADFILTER(address, coefficients, count);
  }
  void SHOCKTEST(std::int32_t address, std::int32_t code, std::int32_t level) override {
    card_.SHOCKTEST(address, code, level);
  }
  void SHOCKSAMPLE(std::int32_t address, std::int16_t* buffer, std::int32_t n, std::int32_t channels,
                   std::int16_t& scratch) override {
    log_.push_back({"SHOCKSAMPLE", {address, n, channels}, 0, std::vector<std::int16_t>(buffer, buffer + n + 1)});
    card_.SHOCKSAMPLE(address, buffer, n, channels, scratch);
  }
  void TBFFTDLL(float* re, float* im, std::int32_t n, std::int32_t direction) override {
    card_.TBFFTDLL(re, im, n, direction);
  }
  void FREQOUT(std::int32_t address, float frequencyWord) override { card_.FREQOUT(address, frequencyWord); }

 private:
  CardDriver& card_;
  std::vector<CardCall> log_;
};

}  // namespace qtx
