#include "random/core/menu_commands.h"
#include "random/setup/random_setup.h"

namespace qtx::random {

const SetupDescription<RandomProgram>& RandomSetupDescription() {
  static const SetupDescription<RandomProgram> description{
      .commands = RegisterSetupCommands,
      .help = kRandomHelp,
      .profileChecks = RandomProfileChecks,
  };
  return description;
}

}  // namespace qtx::random
