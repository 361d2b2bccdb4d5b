#include "card/testing/standin_card.h"

#include <dlfcn.h>

#include "standin/qtxsim.h"

namespace qtx {

std::unique_ptr<CardDriver> LoadFreshStandInCard(const std::string& folder) {
  std::unique_ptr<CardDriver> card = LoadCardLibrary(folder);
  const std::string file = folder + "/" + kCardLibraryFile;
  // Already loaded by the binding: this only finds it again.
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (!handle) throw CardLibraryError(file + ": not loaded");
  auto reset = reinterpret_cast<QTXSIM_RESET_fn>(dlsym(handle, "QTXSIM_RESET"));
  if (reset) reset();
  dlclose(handle);
  if (!reset) throw CardLibraryError(file + ": no QTXSIM_RESET (not the stand-in library)");
  return card;
}

}  // namespace qtx
