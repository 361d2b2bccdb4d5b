/*
 * Binds the card driver routines by name from a shared library and serves them through the
 * CardDriver interface. LoadCardLibrary builds the file's path, opens it with dlopen and passes
 * the handle to BoundCardLibrary. That constructor hands the handle to a LibraryHandle first, then
 * resolves every routine with Bind. Each override forwards its arguments to the bound routine,
 * passing the address of each reference parameter. A failed open or a missing routine throws
 * CardLibraryError carrying the dynamic loader's message.
 */
#include <dlfcn.h>

#include <string>
#include <utility>

#include "card/card_driver.h"
#include "card/qtx32dll.h"

namespace qtx {

namespace {

// dlerror returns null when no error is pending, so a fixed phrase stands in and the message
// always ends with some detail.
std::string LastDlError() {
  const char* e = dlerror();
  return e ? std::string(e) : std::string("no further detail");
}

// Owns the dlopen() handle; closed when the last user of the driver goes.
class LibraryHandle {
 public:
  // Takes sole ownership of the handle; a null handle is allowed and is never closed.
  explicit LibraryHandle(void* h) : handle_(h) {}
  ~LibraryHandle() {
    if (handle_ != nullptr) dlclose(handle_);
  }
  // Copying is deleted so that two owners can never both dlclose the same handle.
  LibraryHandle(const LibraryHandle&) = delete;
  LibraryHandle& operator=(const LibraryHandle&) = delete;
  void* get() const { return handle_; }

 private:
  void* handle_;
};

// Clears any pending loader error first, so the message thrown for this routine cannot carry one
// left over from an earlier call.
template <typename Fn>
Fn Bind(const LibraryHandle& lib, const std::string& path, const char* routine) {
  dlerror();
  void* p = dlsym(lib.get(), routine);
  if (p == nullptr) {
    throw CardLibraryError("The card driver library " + path + " has no routine " + routine + " (" +
                           LastDlError() + ")");
  }
  return reinterpret_cast<Fn>(p);
}

// The initialiser list binds every routine, so a constructed object never holds an unresolved
// routine.
class BoundCardLibrary : public CardDriver {
 public:
  BoundCardLibrary(void* handle, const std::string& path)
      : lib_(handle),
        portout_(Bind<PORTOUT_fn>(lib_, path, "PORTOUT")),
        configin_(Bind<CONFIGIN_fn>(lib_, path, "CONFIGIN")),
        initializecard_(Bind<INITIALIZECARD_fn>(lib_, path, "INITIALIZECARD")),
        dlldate_(Bind<DLLDATE_fn>(lib_, path, "DLLDATE")),
        loadmax532_(Bind<LOADMAX532_fn>(lib_, path, "LOADMAX532")),
        newinput_(Bind<NEWINPUT_fn>(lib_, path, "NEWINPUT")),
        newinputset_(Bind<NEWINPUTSET_fn>(lib_, path, "NEWINPUTSET")),
        loadfilter_(Bind<LOADFILTER_fn>(lib_, path, "LOADFILTER")),
        shocktest_(Bind<SHOCKTEST_fn>(lib_, path, "SHOCKTEST")),
        shocksample_(Bind<SHOCKSAMPLE_fn>(lib_, path, "SHOCKSAMPLE")),
        tbfftdll_(Bind<TBFFTDLL_fn>(lib_, path, "TBFFTDLL")),
        freqout_(Bind<FREQOUT_fn>(lib_, path, "FREQOUT")) {}

  void PORTOUT(std::int32_t address, std::int32_t reg, std::int32_t value) override {
    portout_(address, reg, value);
  }
  // The output words are passed by address, so the routine writes straight into the caller's
  // variables.
  void CONFIGIN(std::int32_t address, std::int16_t& configWord, std::int16_t& serialNumber) override {
    configin_(address, &configWord, &serialNumber);
  }
  void INITIALIZECARD(std::int32_t address, std::int32_t sampleClockCode) override {
    initializecard_(address, sampleClockCode);
  }
  void DLLDATE(float& version) override { dlldate_(&version); }
  void LOADMAX532(std::int32_t address, std::int32_t chip, std::int32_t a, std::int32_t b) override {
    loadmax532_(address, chip, a, b);
  }
  void NEWINPUT(std::int32_t address, std::int32_t channel, std::int16_t& sample,
                std::int16_t& digitalWord) override {
    newinput_(address, channel, &sample, &digitalWord);
  }
  void NEWINPUTSET(std::int32_t address, std::int16_t* buffer, std::int32_t n, std::int32_t channels,
                   std::int16_t& digitalWord) override {
    newinputset_(address, buffer, n, channels, &digitalWord);
  }
  void LOADFILTER(std::int32_t address, const std::int16_t* coefficients, std::int32_t count) override {
    loadfilter_(address, coefficients, count);
  }
  void SHOCKTEST(std::int32_t address, std::int32_t code, std::int32_t level) override {
    shocktest_(address, code, level);
  }
  void SHOCKSAMPLE(std::int32_t address, std::int16_t* buffer, std::int32_t n, std::int32_t channels,
                   std::int16_t& scratch) override {
    shocksample_(address, buffer, n, channels, &scratch);
  }
  void TBFFTDLL(float* re, float* im, std::int32_t n, std::int32_t direction) override {
    tbfftdll_(re, im, n, direction);
  }
  void FREQOUT(std::int32_t address, float frequencyWord) override { freqout_(address, frequencyWord); }

 private:
  // Must stay the first member: members are built in declaration order, so the handle is owned
  // before any Bind can throw, and its destructor then closes it.
  LibraryHandle lib_;
  PORTOUT_fn portout_;
  CONFIGIN_fn configin_;
  INITIALIZECARD_fn initializecard_;
  DLLDATE_fn dlldate_;
  LOADMAX532_fn loadmax532_;
  NEWINPUT_fn newinput_;
  NEWINPUTSET_fn newinputset_;
  LOADFILTER_fn loadfilter_;
  SHOCKTEST_fn shocktest_;
  SHOCKSAMPLE_fn shocksample_;
  TBFFTDLL_fn tbfftdll_;
  FREQOUT_fn freqout_;
};

}  // namespace

std::unique_ptr<CardDriver> LoadCardLibrary(const std::string& directory) {
  // A path with a slash is opened as it stands: the dynamic loader's search
  // path is never consulted, so no other library of that name can be bound.
  std::string dir = directory.empty() ? std::string(".") : directory;
  // An empty directory becomes ".", and a slash is added when missing, so "/opt/qtx" gives
  // "/opt/qtx/QTX32DLL.so".
  if (dir.back() != '/') dir += '/';
  const std::string path = dir + kCardLibraryFile;

  dlerror();
  // RTLD_NOW resolves all of the library's symbols at load time, so a broken library fails here
  // and not at its first call; RTLD_LOCAL keeps its symbols out of later lookups in other
  // libraries.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    throw CardLibraryError("Cannot load the card driver library " + path + " (" + LastDlError() + ")");
  }
  // The constructor takes the handle over first, so a missing routine closes it again.
  return std::make_unique<BoundCardLibrary>(handle, path);
}

}  // namespace qtx
