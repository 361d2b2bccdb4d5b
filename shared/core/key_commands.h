#pragma once
// The key commands of a main window, as tables: one compared as typed (keys
// whose case matters, such as the zoom keys X and x), then one compared in
// upper case, so that both cases of a letter act alike.
#include <cctype>
#include <cstdint>
#include <span>

#include "shared/core/controller_program.h"
#include "shared/core/run_roads.h"
#include "shared/core/test_run.h"

namespace qtx {

template <class Program>
struct KeyCommand {
  char key;
  void (*run)(Program&);
  // What the key does to a test under way (run_roads.h).
  RoadOf<Program> road;
  // The command fires pulses (a pulse program's E and P): the window runs
  // it as the timers' work, never inside a pulse nor a pulse behind it.
  bool firesPulses = false;
};

// The command of a key's character code, looked up as typed first; nothing
// for a code outside 1 to 255 or a key that has no command.
template <ControllerProgram Program>
const KeyCommand<Program>* FindKeyCommand(std::int16_t keyCode, std::span<const KeyCommand<Program>> asTyped,
                                          std::span<const KeyCommand<Program>> upperCased) {
  if (keyCode <= 0 || keyCode > 255) return nullptr;
  const char key = static_cast<char>(keyCode);
  for (const KeyCommand<Program>& k : asTyped) {
    if (k.key == key) return &k;
  }
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
  for (const KeyCommand<Program>& k : upperCased) {
    if (k.key == upper) return &k;
  }
  return nullptr;
}

// Runs a key's command under its road (RunUnderRoad).
template <ControllerProgram Program>
void RunKey(Program& p, const KeyCommand<Program>& command) {
  const char name[] = {command.key, '\0'};
  RunUnderRoad(p, command.road, std::string_view(name, 1), command.run);
}

// Runs the command of a key, if it has one.
template <ControllerProgram Program>
void RunKeyCommand(Program& p, std::int16_t keyCode, std::span<const KeyCommand<Program>> asTyped,
                   std::span<const KeyCommand<Program>> upperCased) {
  const KeyCommand<Program>* command = FindKeyCommand<Program>(keyCode, asTyped, upperCased);
  if (!command) return;
  RunKey(p, *command);
}

// A program's key tables, as its HandleKeyCommand reads them: compared as
// typed, then in upper case.
template <class Program>
struct KeyTables {
  std::span<const KeyCommand<Program>> asTyped;
  std::span<const KeyCommand<Program>> upperCased;
};

}  // namespace qtx
