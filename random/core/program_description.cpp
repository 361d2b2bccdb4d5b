#include "random/core/random_core.h"
#include "random/core/random_program.h"

namespace qtx::random {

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
