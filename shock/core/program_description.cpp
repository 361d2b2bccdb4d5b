#include "shock/core/shock_core.h"
#include "shock/core/shock_program.h"

namespace qtx::shock {

// remote_control.cpp
extern const RemoteProgram<ShockProgram> kRemote;

const CoreDescription<ShockProgram>& ShockCoreDescription() {
  static const CoreDescription<ShockProgram> description{
      MainMenuTree, ShockMenuMarks, RegisterViewCommands, RegisterCoreCommands, kRemote, setup::kShockFiles};
  return description;
}

}  // namespace qtx::shock
