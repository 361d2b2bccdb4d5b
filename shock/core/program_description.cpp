#include "shock/core/shock_core.h"
#include "shock/core/shock_program.h"

namespace qtx::shock {

// The product text of the window titles.
constexpr const char* kProduct = "QTX-4 CLASSICAL SHOCK CONTROLLER";

// remote_control.cpp
extern const RemoteProgram<ShockProgram> kRemote;

const CoreDescription<ShockProgram>& ShockCoreDescription() {
  static const CoreDescription<ShockProgram> description{
      kProduct, MainMenuTree, ShockMenuMarks, RegisterViewCommands, RegisterCoreCommands, kRemote, setup::kShockFiles, ShockDemoCard};
  return description;
}

}  // namespace qtx::shock
