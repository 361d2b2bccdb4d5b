#pragma once
// A random program at power-on with its setup handlers registered, a
// recording card, scripted dialogs, a fake picture and clock, and its files
// in a fresh folder.
#include <string>

#include "random/core/tests/random_core_fixture.h"
#include "random/setup/random_setup.h"
#include "shared/testing/temp_folder.h"

namespace qtx::random {

struct SetupProgram : CoreProgram {
  testing_support::TempFolder folder;
  int editorOpened = 0;
  int editorRefilled = 0;

  SetupProgram() {
    folder.PlaceProgramFiles(p.io.paths);
    p.io.registerSetupCommands = SetupCommandsOf(RandomSetupDescription());
    p.io.openProfileEditor = [this] { ++editorOpened; };
    p.io.refreshProfileEditor = [this] { ++editorRefilled; };
    StartSettled();
  }

  void Click(const char* control) { HandleCommand(p, control); }
  std::string File(const std::string& name) const { return folder.File(name); }
  const std::string& Title() { return Caption(names::kLblTestTitle); }
};

}  // namespace qtx::random
