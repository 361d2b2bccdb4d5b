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

// A command for each item of a table, by the item's `control`, that runs
// `run` with its item; the items must outlive the command table (the
// program's static table of number entries).
template <class Program, class Item>
void AddItemCommands(CommandTable<Program>& table, const std::vector<Item>& items,
                     void (*run)(Program&, const Item&)) {
  for (const Item& item : items) table[item.control] = [&item, run](Program& p) { run(p, item); };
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

}  // namespace qtx
