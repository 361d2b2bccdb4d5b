#include "shock/core/menu_commands.h"
#include "shock/setup/shock_setup.h"

namespace qtx::shock {

const SetupDescription<ShockProgram>& ShockSetupDescription() {
  static const SetupDescription<ShockProgram> description{
      .commands = RegisterSetupCommands,
      .help = kShockHelp,
      .profileChecks = ShockProfileChecks,
  };
  return description;
}

}  // namespace qtx::shock
