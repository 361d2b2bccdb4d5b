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
