#pragma once
// The stand-in card library for closed-loop tests of any controller.
#include <memory>
#include <string>

#include "card/card_driver.h"

namespace qtx {

// Binds the stand-in QTX32DLL.so from `folder` (the test program's own, as
// the programs bind it) and puts its card and shaker back to power-up: the
// library keeps them between the tests of one process. Throws
// CardLibraryError when the library or its reset routine is missing.
std::unique_ptr<CardDriver> LoadFreshStandInCard(const std::string& folder);

}  // namespace qtx
