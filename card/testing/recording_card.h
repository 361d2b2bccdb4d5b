#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "card/card_driver.h"

namespace qtx {

// One routine call as the recording card saw it.
//
//   routine         args (in call order)             number           data
//   PORTOUT         address, reg, value
//   CONFIGIN        address
//   INITIALIZECARD  address, sampleClockCode
//   DLLDATE         (none)
//   LOADMAX532      address, chip, a, b
//   NEWINPUT        address, channel
//   NEWINPUTSET     address, n, channels
//   LOADFILTER      address, count                                    taps 0..255
//   SHOCKTEST       address, code, level
//   SHOCKSAMPLE     address, n, channels                              drive codes 0..n as passed
//   TBFFTDLL        n, direction
//   FREQOUT         address                          frequency word
struct CardCall {
  std::string routine;
  std::vector<std::int32_t> args;
  float number = 0;
  std::vector<std::int16_t> data;
};

// A CardDriver for tests: records every call and answers from a script.
//
// Answers when nothing is scripted (a card that is present and idle):
//   NEWINPUT     channel 4 (bus check) 2048, channels 0..3 2047 (no sine
//                amplitude), any other channel 2048; digital word 0x00FF
//                (all eight lines idle high).
//   NEWINPUTSET  exactly channels * n elements of 2048; the digital word.
//   SHOCKSAMPLE  2048 in elements 1..channels * n (element 0 untouched).
//   CONFIGIN     config word 4, serial number 1001.   DLLDATE  4.2.
//   TBFFTDLL     the real transform of the stand-in library (card/fft.h):
//                forward unscaled, inverse divided by n, elements 1..n.
// PORTOUT, INITIALIZECARD, LOADMAX532, LOADFILTER, SHOCKTEST and FREQOUT
// only record. A block or shock call with n or channels below 1 writes
// nothing.
//
// Example:
//   RecordingCard card;
//   card.SetSample(4, 3000);                  // the bus check will fail
//   ... run the code under test with `card` ...
//   ASSERT_EQ(card.Count("LOADMAX532"), 4u);
//   EXPECT_EQ(card.Calls("LOADMAX532")[2].args, (std::vector<int32_t>{25089, 3, 4000, 0}));
//   EXPECT_THAT(card.Routines(), testing::ElementsAre("DLLDATE", "INITIALIZECARD", ...));
class RecordingCard : public CardDriver {
 public:
  // Fills buffer[0 .. channels * n - 1] for NEWINPUTSET.
  using BlockSource = std::function<void(std::int16_t* buffer, std::int32_t n, std::int32_t channels)>;
  // Answers NEWINPUT's sample.
  using SampleSource = std::function<std::int16_t(std::int32_t address, std::int32_t channel)>;
  // Gets SHOCKSAMPLE's buffer from element 0 (drive codes in 0..n) and
  // writes the response into elements 1..channels * n.
  using ShockSource = std::function<void(std::int16_t* buffer, std::int32_t n, std::int32_t channels)>;

  RecordingCard();

  // --- Script -----------------------------------------------------------
  void SetSample(std::int32_t channel, std::int16_t sample);  // NEWINPUT, channels 0..7
  void SetSampleSource(SampleSource source);                   // overrides SetSample; empty = off
  void SetDigitalWord(std::int16_t word);                      // NEWINPUT and NEWINPUTSET
  void SetBlock(std::vector<std::int16_t> samples);            // copied into each block, 2048 past its end
  void SetBlockSource(BlockSource source);                     // overrides SetBlock; empty = off
  void SetShockSource(ShockSource source);                     // empty = the 2048 default
  void SetVersion(float version);
  void SetConfig(std::int16_t configWord, std::int16_t serialNumber);

  // --- Record -----------------------------------------------------------
  const std::vector<CardCall>& Calls() const { return calls_; }
  std::vector<CardCall> Calls(std::string_view routine) const;  // that routine's calls, in order
  std::size_t Count(std::string_view routine) const;
  const CardCall* Last(std::string_view routine) const;         // nullptr when never called
  std::vector<std::string> Routines() const;                    // every call's routine name, in order
  void ClearCalls();

  // --- CardDriver -------------------------------------------------------
  void PORTOUT(std::int32_t address, std::int32_t reg, std::int32_t value) override;
  void CONFIGIN(std::int32_t address, std::int16_t& configWord, std::int16_t& serialNumber) override;
  void INITIALIZECARD(std::int32_t address, std::int32_t sampleClockCode) override;
  void DLLDATE(float& version) override;
  void LOADMAX532(std::int32_t address, std::int32_t chip, std::int32_t a, std::int32_t b) override;
  void NEWINPUT(std::int32_t address, std::int32_t channel, std::int16_t& sample,
                std::int16_t& digitalWord) override;
  void NEWINPUTSET(std::int32_t address, std::int16_t* buffer, std::int32_t n, std::int32_t channels,
                   std::int16_t& digitalWord) override;
  void LOADFILTER(std::int32_t address, const std::int16_t* coefficients, std::int32_t count) override;
  void SHOCKTEST(std::int32_t address, std::int32_t code, std::int32_t level) override;
  void SHOCKSAMPLE(std::int32_t address, std::int16_t* buffer, std::int32_t n, std::int32_t channels,
                   std::int16_t& scratch) override;
  void TBFFTDLL(float* re, float* im, std::int32_t n, std::int32_t direction) override;
  void FREQOUT(std::int32_t address, float frequencyWord) override;

 private:
  CardCall& Record(const char* routine, std::vector<std::int32_t> args);

  std::vector<CardCall> calls_;
  std::int16_t samples_[8];
  SampleSource sampleSource_;
  std::int16_t digitalWord_ = 0x00FF;
  std::vector<std::int16_t> block_;
  BlockSource blockSource_;
  ShockSource shockSource_;
  float version_ = 4.2f;
  std::int16_t configWord_ = 4;
  std::int16_t serialNumber_ = 1001;
};

}  // namespace qtx
