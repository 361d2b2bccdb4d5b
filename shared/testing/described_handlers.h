#pragma once
// What a program's description gives its command table: the names that
// HandleCommand's table holds a handler for, built from the description's
// view, setup and core commands as the running program builds it.
#include <string>
#include <vector>

#include "shared/core/command_table.h"
#include "shared/setup/common_setup_commands.h"
#include "shared/setup/program_description.h"

namespace qtx::testing_support {

template <class Program>
std::vector<std::string> DescribedHandlers(const CoreDescription<Program>& core,
                                           const SetupDescription<Program>& setup) {
  std::vector<std::string> handlers;
  for (const auto& [name, run] : BuildCommandTable(core.viewCommands, SetupCommandsOf(setup), core.coreCommands)) {
    if (run) handlers.push_back(name);
  }
  return handlers;
}

}  // namespace qtx::testing_support
