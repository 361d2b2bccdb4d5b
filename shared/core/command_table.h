#pragma once
// A main window's commands by control name: each subsystem of a program adds
// its handlers to one table (menu items, buttons, images, timers' events),
// and the window's click runs the handler of the control's name. A program
// lists its own commands as a NamedCommand table. Every command carries its
// road (run_roads.h): what it does to a test under way.
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shared/core/run_roads.h"

namespace qtx {

template <class Program>
using Command = std::function<void(Program&)>;

template <class Program>
struct TableCommand {
  Command<Program> run;
  RoadOf<Program> road;
};

// The commands by control name. A name added again replaces what it held.
template <class Program>
class CommandTable {
 public:
  using Map = std::map<std::string, TableCommand<Program>, std::less<>>;
  // `road`: the program's Road, or a declaration of one (run_roads.h).
  template <class Declared>
  void Add(std::string control, Command<Program> run, const Declared& road) {
    commands_.insert_or_assign(std::move(control), TableCommand<Program>{std::move(run), RoadOf<Program>(road)});
  }
  const TableCommand<Program>* Find(std::string_view control) const {
    const auto it = commands_.find(control);
    return it == commands_.end() ? nullptr : &it->second;
  }
  bool Contains(std::string_view control) const { return Find(control) != nullptr; }
  typename Map::const_iterator begin() const { return commands_.begin(); }
  typename Map::const_iterator end() const { return commands_.end(); }
  std::size_t size() const { return commands_.size(); }

 private:
  Map commands_;
};

template <class Program>
struct NamedCommand {
  const char* name;
  void (*run)(Program&);
  RoadOf<Program> road;
};

// A command held with its control's name; unlike NamedCommand it may carry
// state, such as the name of the item it serves.
template <class Program>
struct ControlCommand {
  const char* control;
  Command<Program> run;
  RoadOf<Program> road;
};

// A command that is told the name of its own control, for the items that
// share one handler (the items of a radio menu).
template <class Program>
ControlCommand<Program> OwnNameCommand(const char* control, void (*run)(Program&, const char*),
                                       const RoadOf<Program>& road) {
  return {control, [control, run](Program& p) { run(p, control); }, road};
}

template <class Program>
void AddCommands(CommandTable<Program>& table, std::vector<ControlCommand<Program>> commands) {
  for (ControlCommand<Program>& c : commands) table.Add(c.control, std::move(c.run), c.road);
}

// Adds the commands, replacing what the table held under their names.
template <class Program>
void AddCommands(CommandTable<Program>& table, std::span<const NamedCommand<Program>> commands) {
  for (const NamedCommand<Program>& c : commands) table.Add(c.name, c.run, c.road);
}

// What runs a command's handler under its road (RunUnderRoad,
// test_run.h).
template <class Program>
using RoadRunner = void (*)(Program&, std::string_view control, const TableCommand<Program>&);

// Runs the handler of `controlName` through `runner` (when given; else
// alone); false when the table has none, so that an unknown name does
// nothing.
template <class Program>
bool RunCommand(const CommandTable<Program>& table, Program& program, std::string_view controlName,
                RoadRunner<Program> runner = nullptr) {
  const TableCommand<Program>* command = table.Find(controlName);
  if (!command || !command->run) return false;
  // The handler may replace the table (a setup wired anew): run a copy.
  const TableCommand<Program> copy = *command;
  if (runner) {
    runner(program, controlName, copy);
  } else {
    copy.run(program);
  }
  return true;
}

// Adds one subsystem's handlers to a program's table.
template <class Program>
using RegisterCommands = void (*)(CommandTable<Program>&);

template <class Program>
struct SetupDescription;  // shared/setup/program_description.h

// The setup's part of a program's command table: the setup's description,
// which the program carries, and what makes its commands of it
// (AddSetupCommands, shared/setup). Empty for a program built without its
// setup.
template <class Program>
struct SetupCommands {
  const SetupDescription<Program>* description = nullptr;
  void (*add)(CommandTable<Program>&, const SetupDescription<Program>&) = nullptr;

  void AddTo(CommandTable<Program>& table) const {
    if (description && add) add(table, *description);
  }
  bool operator==(const SetupCommands&) const = default;
};

// A program's whole table: the view's handlers, the setup's (when the
// program is built with them), then the core's. The core's go last: a run
// command always does what the run buttons do, whatever another table
// registered under its name.
template <class Program>
CommandTable<Program> BuildCommandTable(RegisterCommands<Program> view, const SetupCommands<Program>& setup,
                                        RegisterCommands<Program> core) {
  CommandTable<Program> table;
  if (view) view(table);
  setup.AddTo(table);
  if (core) core(table);
  return table;
}

// A program's commands by control name, built on its first command and kept,
// so that a click only looks its handler up. The view's and core's handlers
// are the program's own; the setup's are wired by whoever builds the program
// (its main, or a test), so the table is built again should they change.
template <class Program>
class ProgramCommands {
 public:
  ProgramCommands(RegisterCommands<Program> view, RegisterCommands<Program> core) : view_(view), core_(core) {}

  // Runs the handler of `controlName` through `runner`; false when there
  // is none.
  bool Run(Program& program, std::string_view controlName, const SetupCommands<Program>& setup,
           RoadRunner<Program> runner = nullptr) {
    return RunCommand(Table(setup), program, controlName, runner);
  }
  const CommandTable<Program>& Table(const SetupCommands<Program>& setup) {
    if (!built_ || setup != builtWithSetup_) {
      table_ = BuildCommandTable(view_, setup, core_);
      builtWithSetup_ = setup;
      built_ = true;
    }
    return table_;
  }

 private:
  RegisterCommands<Program> view_;
  RegisterCommands<Program> core_;
  SetupCommands<Program> builtWithSetup_;
  bool built_ = false;
  CommandTable<Program> table_;
};

}  // namespace qtx
