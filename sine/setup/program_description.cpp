#include "sine/core/menu_commands.h"
#include "sine/setup/sine_setup.h"

namespace qtx::sine {

const SetupDescription<SineProgram>& SineSetupDescription() {
  static const SetupDescription<SineProgram> description{
      .commands = RegisterSetupCommands,
      .help = kSineHelp,
      .profileChecks = SineProfileChecks,
  };
  return description;
}

}  // namespace qtx::sine
