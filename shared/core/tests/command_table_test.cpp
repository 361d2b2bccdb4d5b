/*
 * Tests how command tables are built and clicks are dispatched. A Program's ProgramCommands is
 * built from the view and core registrations, plus whatever its SetupCommands wires in from a
 * SetupDescription. HandleCommand runs a click through them, and each handler records itself in
 * Program::ran. The global registrations counter shows how often a table was built: once while the
 * wired setup stays the same, and again after it changes. RunCommand is also tested with a
 * RoadRunner that receives each command and its road.
 */
#include "shared/core/command_table.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace qtx {
namespace {
// Declared early so that the SetupDescription specialization below can name Program before Program
// is defined.
struct Program;
}  // namespace

// A setup as the test describes it: its registration alone.
template <>
struct SetupDescription<Program> {
  // The description's only content; Wired's function calls it to fill a table.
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

// Serves as the program's RunEnd; Closed is passed to EndsRun and EndsRunOnChange below.
enum class End { None, Closed };
struct Moved {};

// Supplies the RunEnd and RunChange types and the ran log that every handler appends to.
struct Program {
  using RunEnd = End;
  using RunChange = std::variant<Moved>;
  std::vector<std::string> ran;
  // Registered in the order view, then core; the first test shows that core still wins over a
  // wired setup.
  ProgramCommands<Program> commands{AddView, AddCore};
  SetupCommands<Program> setupCommands;
};

// The click as HandleCommand runs it.
void HandleCommand(Program& p, const char* control) { p.commands.Run(p, control, p.setupCommands); }

void AddView(CommandTable<Program>& table) {
  ++registrations;
  table.Add("mnuView", [](Program& p) { p.ran.push_back("view"); }, kNeedsNothing);
  table.Add("cmdStart", [](Program& p) { p.ran.push_back("view start"); }, kNeedsNothing);
}
void AddCore(CommandTable<Program>& table) {
  ++registrations;
  table.Add("cmdStart", [](Program& p) { p.ran.push_back("core start"); }, kNeedsNothing);
}
void AddSetup(CommandTable<Program>& table) {
  ++registrations;
  table.Add("mnuSetup", [](Program& p) { p.ran.push_back("setup"); }, kNeedsNothing);
  table.Add("mnuView", [](Program& p) { p.ran.push_back("setup view"); }, kNeedsNothing);
  table.Add("cmdStart", [](Program& p) { p.ran.push_back("setup start"); }, kNeedsNothing);
}
void AddOtherSetup(CommandTable<Program>& table) {
  ++registrations;
  table.Add("mnuSetup", [](Program& p) { p.ran.push_back("other setup"); }, kNeedsNothing);
}

// The two descriptions differ only in their registration, so switching between them shows whether
// the table is rebuilt.
const SetupDescription<Program> kSetup{AddSetup};
const SetupDescription<Program> kOtherSetup{AddOtherSetup};

// Pairs the description's address with a function that runs its add on the table being built.
SetupCommands<Program> Wired(const SetupDescription<Program>& d) {
  return {&d, [](CommandTable<Program>& table, const SetupDescription<Program>& setup) { setup.add(table); }};
}

TEST(ProgramCommands, BuiltOnceLaterSubsystemsWinAndTheCoreLast) {
  registrations = 0;
  Program p;
  p.setupCommands = Wired(kSetup);
  // mnuNone has no handler, so it adds nothing to ran.
  for (const char* click : {"mnuView", "cmdStart", "mnuSetup", "mnuNone"}) HandleCommand(p, click);
  // mnuView resolves to setup's handler over view's, and cmdStart resolves to core's over both
  // setup's and view's.
  EXPECT_EQ(p.ran, (std::vector<std::string>{"setup view", "core start", "setup"}));
  // 3 means view, core and setup each registered once across all four clicks: the table was built
  // once.
  EXPECT_EQ(registrations, 3);
}

// The runner is given each command with its road and its control's name,
// and the handler is run only through it.
TEST(ProgramCommands, TheRunnerTakesEachCommandWithItsRoad) {
  CommandTable<Program> table;
  // EndsRun gives a road whose EndsAtClick is true. EndsRunOnChange gives one where only Ends is
  // true, as the runner's labels show.
  table.Add("mnuClose", [](Program& p) { p.ran.push_back("close"); }, EndsRun(End::Closed));
  table.Add("mnuOpen", [](Program& p) { p.ran.push_back("open"); }, EndsRunOnChange(End::Closed));
  table.Add("mnuView", [](Program& p) { p.ran.push_back("view"); }, kNeedsNothing);
  Program p;
  const RoadRunner<Program> runner = [](Program& q, std::string_view control, const TableCommand<Program>& command) {
    const RoadOf<Program>& road = command.road;
    q.ran.push_back(std::string(control) + (road.EndsAtClick() ? " ends" : road.Ends() ? " ends on change" : ""));
    command.run(q);
  };
  for (const char* click : {"mnuClose", "mnuOpen", "mnuView"}) EXPECT_TRUE(RunCommand(table, p, click, runner));
  // An unknown control returns false and never reaches the runner.
  EXPECT_FALSE(RunCommand(table, p, "mnuNone", runner));
  EXPECT_EQ(p.ran, (std::vector<std::string>{"mnuClose ends", "close", "mnuOpen ends on change", "open", "mnuView",
                                             "view"}));
}

TEST(ProgramCommands, BuiltAgainWhenTheSetupIsWiredAfterAClick) {
  registrations = 0;
  Program p;
  // With no setup wired, mnuSetup has no handler; the build still registers view and core, 2
  // calls.
  HandleCommand(p, "mnuSetup");
  EXPECT_TRUE(p.ran.empty());
  p.setupCommands = Wired(kSetup);
  HandleCommand(p, "mnuSetup");
  p.setupCommands = Wired(kOtherSetup);
  HandleCommand(p, "mnuSetup");
  HandleCommand(p, "mnuSetup");
  EXPECT_EQ(p.ran, (std::vector<std::string>{"setup", "other setup", "other setup"}));
  // 2 for the first build, 3 after kSetup is wired, 3 after kOtherSetup; the fourth click reuses
  // the table.
  EXPECT_EQ(registrations, 2 + 3 + 3);
}

}  // namespace
}  // namespace qtx
