#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace qtx {

// The card driver library's routines as the controllers call them. The
// programs bind the real library (or our stand-in) through LoadCardLibrary;
// tests use a recording fake. Method names are the routine names.
class CardDriver {
 public:
  virtual ~CardDriver() = default;
  virtual void PORTOUT(std::int32_t address, std::int32_t reg, std::int32_t value) = 0;
  virtual void CONFIGIN(std::int32_t address, std::int16_t& configWord, std::int16_t& serialNumber) = 0;
  virtual void INITIALIZECARD(std::int32_t address, std::int32_t sampleClockCode) = 0;
  virtual void DLLDATE(float& version) = 0;
  virtual void LOADMAX532(std::int32_t address, std::int32_t chip, std::int32_t a, std::int32_t b) = 0;
  virtual void NEWINPUT(std::int32_t address, std::int32_t channel, std::int16_t& sample,
                        std::int16_t& digitalWord) = 0;
  virtual void NEWINPUTSET(std::int32_t address, std::int16_t* buffer, std::int32_t n,
                           std::int32_t channels, std::int16_t& digitalWord) = 0;
  virtual void LOADFILTER(std::int32_t address, const std::int16_t* coefficients, std::int32_t count) = 0;
  virtual void SHOCKTEST(std::int32_t address, std::int32_t code, std::int32_t level) = 0;
  virtual void SHOCKSAMPLE(std::int32_t address, std::int16_t* buffer, std::int32_t n,
                           std::int32_t channels, std::int16_t& scratch) = 0;
  virtual void TBFFTDLL(float* re, float* im, std::int32_t n, std::int32_t direction) = 0;
  virtual void FREQOUT(std::int32_t address, float frequencyWord) = 0;
};

// A missing library or routine: the message names the file and the routine.
class CardLibraryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The library file's name, loaded from the program's own folder.
inline constexpr const char* kCardLibraryFile = "QTX32DLL.so";

// Binds every routine by name from `directory`/QTX32DLL.so (never through a
// search path). Throws CardLibraryError naming the file and the routine.
std::unique_ptr<CardDriver> LoadCardLibrary(const std::string& directory);

}  // namespace qtx
