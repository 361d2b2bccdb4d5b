#include "random/core/random_core.h"
#include "random/core/random_program.h"

namespace qtx::random {

// The product text of the window titles; the form's designed caption is
// this with a trailing blank.
constexpr const char* kProduct = "QTX-4 DIGITAL RANDOM CONTROLLER";

const CoreDescription<RandomProgram>& RandomCoreDescription() {
  static const CoreDescription<RandomProgram> description{
      .product = kProduct,
      .menuTree = MainMenuTree,
      .marks = MenuMarkTable,
      .viewCommands = RegisterViewCommands,
      .coreCommands = RegisterCoreCommands,
      .remote = kRemote,
      .files = setup::kRandomFiles,
      .demoCard = RandomDemoCard,
  };
  return description;
}

}  // namespace qtx::random
