#include "shock/core/shock_core.h"
#include "shock/core/shock_program.h"

namespace qtx::shock {

// The product text of the window titles.
constexpr const char* kProduct = "QTX-4 CLASSICAL SHOCK CONTROLLER";

const CoreDescription<ShockProgram>& ShockCoreDescription() {
  static const CoreDescription<ShockProgram> description{
      .product = kProduct,
      .menuTree = MainMenuTree,
      .marks = MenuMarkTable,
      .viewCommands = RegisterViewCommands,
      .coreCommands = RegisterCoreCommands,
      .remote = kRemote,
      .files = setup::kShockFiles,
      .demoCard = ShockDemoCard,
  };
  return description;
}

}  // namespace qtx::shock
