/*
 * Implements the test card. Each routine first appends a CardCall to calls_ through Record, and
 * the reads then answer from the scripted values or sources. The Set methods only store what later
 * reads return, so a test can change the script between calls. The query methods scan calls_ in
 * call order. Apart from passing the address to a sample source, nothing here looks at the
 * address, so without one every address answers alike.
 */
#include "card/testing/recording_card.h"

#include <algorithm>
#include <utility>

#include "card/fft.h"

namespace qtx {

namespace {
constexpr std::int16_t kMidScale = 2048;
constexpr std::size_t kFilterTaps = 256;
}  // namespace

RecordingCard::RecordingCard() {
  std::fill(std::begin(samples_), std::end(samples_), kMidScale);
  // Channels 0 to 3 read 2047 rather than 2048, the idle answer recording_card.h lists for them.
  for (int c = 0; c < 4; ++c) samples_[c] = kMidScale - 1;
}

void RecordingCard::SetSample(std::int32_t channel, std::int16_t sample) {
  // A channel outside 0..7 is dropped without notice, and NEWINPUT answers mid-scale for it.
  if (channel >= 0 && channel < 8) samples_[channel] = sample;
}
void RecordingCard::SetSampleSource(SampleSource source) { sampleSource_ = std::move(source); }
void RecordingCard::SetDigitalWord(std::int16_t word) { digitalWord_ = word; }
void RecordingCard::SetBlock(std::vector<std::int16_t> samples) { block_ = std::move(samples); }
void RecordingCard::SetBlockSource(BlockSource source) { blockSource_ = std::move(source); }
void RecordingCard::SetShockSource(ShockSource source) { shockSource_ = std::move(source); }
void RecordingCard::SetVersion(float version) { version_ = version; }
void RecordingCard::SetConfig(std::int16_t configWord, std::int16_t serialNumber) {
  configWord_ = configWord;
  serialNumber_ = serialNumber;
}

std::vector<CardCall> RecordingCard::Calls(std::string_view routine) const {
  std::vector<CardCall> out;
  for (const CardCall& c : calls_) {
    if (c.routine == routine) out.push_back(c);
  }
  return out;
}

std::size_t RecordingCard::Count(std::string_view routine) const {
  return static_cast<std::size_t>(
      std::count_if(calls_.begin(), calls_.end(), [&](const CardCall& c) { return c.routine == routine; }));
}

// Scans from the back, so the most recent call of that routine is returned. The pointer is only
// good until the next call is recorded, since push_back can move the elements.
const CardCall* RecordingCard::Last(std::string_view routine) const {
  for (auto it = calls_.rbegin(); it != calls_.rend(); ++it) {
    if (it->routine == routine) return &*it;
  }
  return nullptr;
}

std::vector<std::string> RecordingCard::Routines() const {
  std::vector<std::string> out;
  out.reserve(calls_.size());
  for (const CardCall& c : calls_) out.push_back(c.routine);
  return out;
}

void RecordingCard::ClearCalls() { calls_.clear(); }

// The returned reference lets LOADFILTER, SHOCKSAMPLE and FREQOUT attach taps, drive codes or the
// frequency word. It must be used before the next Record, as a push_back can reallocate calls_.
CardCall& RecordingCard::Record(const char* routine, std::vector<std::int32_t> args) {
  CardCall call;
  call.routine = routine;
  call.args = std::move(args);
  calls_.push_back(std::move(call));
  return calls_.back();
}

void RecordingCard::PORTOUT(std::int32_t address, std::int32_t reg, std::int32_t value) {
  Record("PORTOUT", {address, reg, value});
}

void RecordingCard::CONFIGIN(std::int32_t address, std::int16_t& configWord, std::int16_t& serialNumber) {
  Record("CONFIGIN", {address});
  configWord = configWord_;
  serialNumber = serialNumber_;
}

void RecordingCard::INITIALIZECARD(std::int32_t address, std::int32_t sampleClockCode) {
  Record("INITIALIZECARD", {address, sampleClockCode});
}

void RecordingCard::DLLDATE(float& version) {
  Record("DLLDATE", {});
  version = version_;
}

void RecordingCard::LOADMAX532(std::int32_t address, std::int32_t chip, std::int32_t a, std::int32_t b) {
  Record("LOADMAX532", {address, chip, a, b});
}

void RecordingCard::NEWINPUT(std::int32_t address, std::int32_t channel, std::int16_t& sample,
                             std::int16_t& digitalWord) {
  Record("NEWINPUT", {address, channel});
  if (sampleSource_) {
    sample = sampleSource_(address, channel);
  } else {
    sample = (channel >= 0 && channel < 8) ? samples_[channel] : kMidScale;
  }
  digitalWord = digitalWord_;
}

void RecordingCard::NEWINPUTSET(std::int32_t address, std::int16_t* buffer, std::int32_t n, std::int32_t channels,
                                std::int16_t& digitalWord) {
  Record("NEWINPUTSET", {address, n, channels});
  // The digital word is set before the size check, so even a call with a null buffer or n = 0
  // returns it, and the call is recorded either way.
  digitalWord = digitalWord_;
  if (buffer == nullptr || n < 1 || channels < 1) return;
  const std::size_t total = static_cast<std::size_t>(n) * static_cast<std::size_t>(channels);
  // A block source replaces the preset block entirely and must fill all n * channels elements
  // itself.
  if (blockSource_) {
    blockSource_(buffer, n, channels);
    return;
  }
  // Example: a preset of 100 samples with n = 1024 and 2 channels copies those 100 and fills the
  // other 1948 of the 2048 with mid-scale. A preset longer than the block is cut to fit.
  const std::size_t preset = std::min(total, block_.size());
  std::copy(block_.begin(), block_.begin() + static_cast<std::ptrdiff_t>(preset), buffer);
  std::fill(buffer + preset, buffer + total, kMidScale);
}

void RecordingCard::LOADFILTER(std::int32_t address, const std::int16_t* coefficients, std::int32_t count) {
  CardCall& call = Record("LOADFILTER", {address, count});
  // Exactly 256 taps are copied whatever count says; the callers pass 1024.
  if (coefficients != nullptr) call.data.assign(coefficients, coefficients + kFilterTaps);
}

void RecordingCard::SHOCKTEST(std::int32_t address, std::int32_t code, std::int32_t level) {
  Record("SHOCKTEST", {address, code, level});
}

void RecordingCard::SHOCKSAMPLE(std::int32_t address, std::int16_t* buffer, std::int32_t n, std::int32_t channels,
                                std::int16_t& /*scratch*/) {
  CardCall& call = Record("SHOCKSAMPLE", {address, n, channels});
  if (buffer == nullptr || n < 1 || channels < 1) return;
  // The n + 1 drive codes are captured before the source or the default overwrites elements 1
  // onward, so the record holds them as they were passed.
  call.data.assign(buffer, buffer + n + 1);
  if (shockSource_) {
    shockSource_(buffer, n, channels);
    return;
  }
  const std::size_t total = static_cast<std::size_t>(n) * static_cast<std::size_t>(channels);
  // Example: n = 1024 and 2 channels fill elements 1..2048, and element 0 keeps its drive code.
  std::fill(buffer + 1, buffer + 1 + total, kMidScale);
}

void RecordingCard::TBFFTDLL(float* re, float* im, std::int32_t n, std::int32_t direction) {
  Record("TBFFTDLL", {n, direction});
  // TBFFTDLL takes no address, so none is recorded. A size or direction that CardTransform rejects
  // leaves the arrays untouched but is still recorded.
  CardTransform(re, im, n, direction);
}

void RecordingCard::FREQOUT(std::int32_t address, float frequencyWord) {
  // The frequency word goes into number, because the recorded args carry only the address.
  Record("FREQOUT", {address}).number = frequencyWord;
}

}  // namespace qtx
