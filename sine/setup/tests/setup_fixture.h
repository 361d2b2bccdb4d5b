#pragma once
// A sine program at power-on with its setup handlers registered, a
// recording card, scripted dialogs, a fake picture and clock, and its files
// in a fresh folder.
#include <string>

#include "shared/testing/temp_folder.h"
#include "sine/core/tests/sine_core_fixture.h"
#include "sine/setup/sine_setup.h"

namespace qtx::sine {

struct SetupProgram : CoreProgram {
  testing_support::TempFolder folder;
  int editorOpened = 0;
  int editorRefilled = 0;

  SetupProgram() {
    folder.PlaceProgramFiles(p.io.paths);
    p.io.registerSetupCommands = SetupCommandsOf(SineSetupDescription());
    p.io.openProfileEditor = [this] { ++editorOpened; };
    p.io.refreshProfileEditor = [this] { ++editorRefilled; };
    Start();
  }

  void Click(const char* control) { HandleCommand(p, control); }
  std::string File(const std::string& name) const { return folder.File(name); }
  const std::string& Title() { return Caption(names::kLblTestTitle); }
};

}  // namespace qtx::sine
