#pragma once
// A main window's commands by control name: each subsystem of a program adds
// its handlers to one table (menu items, buttons, images, timers' events),
// and the window's click runs the handler of the control's name. A program
// lists its own commands as a NamedCommand table.
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qtx {

template <class Program>
using Command = std::function<void(Program&)>;
template <class Program>
using CommandTable = std::map<std::string, Command<Program>>;

template <class Program>
struct NamedCommand {
  const char* name;
  void (*run)(Program&);
};

// A command held with its control's name; unlike NamedCommand it may carry
// state, such as the name of the item it serves.
template <class Program>
struct ControlCommand {
  const char* control;
  Command<Program> run;
};

// A command that is told the name of its own control, for the items that
// share one handler (the items of a radio menu).
template <class Program>
ControlCommand<Program> OwnNameCommand(const char* control, void (*run)(Program&, const char*)) {
  return {control, [control, run](Program& p) { run(p, control); }};
}

template <class Program>
void AddCommands(CommandTable<Program>& table, std::vector<ControlCommand<Program>> commands) {
  for (ControlCommand<Program>& c : commands) table[c.control] = std::move(c.run);
}

// Adds the commands, replacing what the table held under their names.
template <class Program>
void AddCommands(CommandTable<Program>& table, std::span<const NamedCommand<Program>> commands) {
  for (const NamedCommand<Program>& c : commands) table[c.name] = c.run;
}

// Runs the handler of `controlName`; false when the table has none, so that
// an unknown name does nothing.
template <class Program>
bool RunCommand(const CommandTable<Program>& table, Program& program, std::string_view controlName) {
  const auto it = table.find(std::string(controlName));
  if (it == table.end() || !it->second) return false;
  it->second(program);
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

  // Runs the handler of `controlName`; false when there is none.
  bool Run(Program& program, std::string_view controlName, const SetupCommands<Program>& setup) {
    if (!built_ || setup != builtWithSetup_) {
      table_ = BuildCommandTable(view_, setup, core_);
      builtWithSetup_ = setup;
      built_ = true;
    }
    return RunCommand(table_, program, controlName);
  }

 private:
  RegisterCommands<Program> view_;
  RegisterCommands<Program> core_;
  SetupCommands<Program> builtWithSetup_;
  bool built_ = false;
  CommandTable<Program> table_;
};

}  // namespace qtx
