#include "shared/core/command_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qtx {
namespace {
struct Program;
}  // namespace

// A setup as the test describes it: its registration alone.
template <>
struct SetupDescription<Program> {
  RegisterCommands<Program> add;
};

namespace {

// Each subsystem's registration counts its calls and records, through its
// handlers, who ran for a click.
int registrations = 0;

void AddView(CommandTable<Program>& table);
void AddCore(CommandTable<Program>& table);
void AddSetup(CommandTable<Program>& table);
void AddOtherSetup(CommandTable<Program>& table);

struct Program {
  std::vector<std::string> ran;
  ProgramCommands<Program> commands{AddView, AddCore};
  SetupCommands<Program> setupCommands;
};

// The click as HandleCommand runs it.
void HandleCommand(Program& p, const char* control) { p.commands.Run(p, control, p.setupCommands); }

void AddView(CommandTable<Program>& table) {
  ++registrations;
  table["mnuView"] = [](Program& p) { p.ran.push_back("view"); };
  table["cmdStart"] = [](Program& p) { p.ran.push_back("view start"); };
}
void AddCore(CommandTable<Program>& table) {
  ++registrations;
  table["cmdStart"] = [](Program& p) { p.ran.push_back("core start"); };
}
void AddSetup(CommandTable<Program>& table) {
  ++registrations;
  table["mnuSetup"] = [](Program& p) { p.ran.push_back("setup"); };
  table["mnuView"] = [](Program& p) { p.ran.push_back("setup view"); };
  table["cmdStart"] = [](Program& p) { p.ran.push_back("setup start"); };
}
void AddOtherSetup(CommandTable<Program>& table) {
  ++registrations;
  table["mnuSetup"] = [](Program& p) { p.ran.push_back("other setup"); };
}

const SetupDescription<Program> kSetup{AddSetup};
const SetupDescription<Program> kOtherSetup{AddOtherSetup};

SetupCommands<Program> Wired(const SetupDescription<Program>& d) {
  return {&d, [](CommandTable<Program>& table, const SetupDescription<Program>& setup) { setup.add(table); }};
}

TEST(ProgramCommands, BuiltOnceLaterSubsystemsWinAndTheCoreLast) {
  registrations = 0;
  Program p;
  p.setupCommands = Wired(kSetup);
  for (const char* click : {"mnuView", "cmdStart", "mnuSetup", "mnuNone"}) HandleCommand(p, click);
  EXPECT_EQ(p.ran, (std::vector<std::string>{"setup view", "core start", "setup"}));
  EXPECT_EQ(registrations, 3);
}

TEST(ProgramCommands, BuiltAgainWhenTheSetupIsWiredAfterAClick) {
  registrations = 0;
  Program p;
  HandleCommand(p, "mnuSetup");
  EXPECT_TRUE(p.ran.empty());
  p.setupCommands = Wired(kSetup);
  HandleCommand(p, "mnuSetup");
  p.setupCommands = Wired(kOtherSetup);
  HandleCommand(p, "mnuSetup");
  HandleCommand(p, "mnuSetup");
  EXPECT_EQ(p.ran, (std::vector<std::string>{"setup", "other setup", "other setup"}));
  EXPECT_EQ(registrations, 2 + 3 + 3);
}

}  // namespace
}  // namespace qtx
