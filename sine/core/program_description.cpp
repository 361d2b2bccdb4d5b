#include "sine/core/sine_core.h"
#include "sine/core/sine_program.h"

namespace qtx::sine {

const CoreDescription<SineProgram>& SineCoreDescription() {
  static const CoreDescription<SineProgram> description{
      .product = kProduct,
      .menuTree = MainMenuTree,
      .marks = MenuMarkTable,
      .viewCommands = RegisterViewCommands,
      .coreCommands = RegisterCoreCommands,
      .remote = kRemote,
      .files = setup::kSineFiles,
      .demoCard = SineDemoCard,
  };
  return description;
}

}  // namespace qtx::sine
