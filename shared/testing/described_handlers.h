#pragma once
// What a program's description gives its command table: the names that
// HandleCommand's table holds a handler for, built from the description's
// view, setup and core commands as the running program builds it.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "shared/core/command_table.h"
#include "shared/core/controller_program.h"
#include "shared/setup/common_setup_commands.h"
#include "shared/setup/program_description.h"
#include "shared/testing/handler_coverage.h"

namespace qtx::testing_support {

template <ControllerProgram Program>
std::vector<std::string> DescribedHandlers(const CoreDescription<Program>& core,
                                           const SetupDescription<Program>& setup) {
  std::vector<std::string> handlers;
  for (const auto& [name, command] : BuildCommandTable(core.viewCommands, SetupCommandsOf(setup), core.coreCommands)) {
    if (command.run) handlers.push_back(name);
  }
  return handlers;
}

// Every control of a program has a handler in the table its descriptions give,
// and every handler a control: the acting menu items, `others` (buttons,
// pictures, events) and both halves of each of `spins`; `inert` are shown
// with no command of their own.
template <ControllerProgram Program>
void ExpectEveryControlHandled(const CoreDescription<Program>& core, const SetupDescription<Program>& setup,
                               std::initializer_list<const char*> others, std::initializer_list<const char*> spins,
                               const std::vector<std::string>& inert = {}) {
  std::vector<std::string> controls = ActingMenuItems(core.menuTree());
  for (const char* other : others) controls.emplace_back(other);
  for (const char* spin : spins) {
    controls.push_back(std::string(spin) + "_SpinUp");
    controls.push_back(std::string(spin) + "_SpinDown");
  }
  const HandlerCoverage coverage = CheckHandlers(controls, DescribedHandlers(core, setup), inert);
  EXPECT_TRUE(coverage.Complete()) << coverage.Describe();
}

}  // namespace qtx::testing_support
