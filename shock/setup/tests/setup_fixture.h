#pragma once
// A shock program at power-on with its setup handlers registered, a
// recording card, scripted dialogs, a fake picture and clock, and its files
// in a fresh folder.
#include <string>

#include "shock/core/tests/shock_core_fixture.h"
#include "shock/setup/shock_setup.h"
#include "shared/testing/temp_folder.h"

namespace qtx::shock {

struct SetupProgram : CoreProgram {
  testing_support::TempFolder folder;

  SetupProgram() {
    folder.PlaceProgramFiles(p.io.paths);
    p.io.registerSetupCommands = SetupCommandsOf(ShockSetupDescription());
    Start();
  }

  void Click(const char* control) { HandleCommand(p, control); }
  std::string File(const std::string& name) const { return folder.File(name); }
  void Write(const std::string& name, const std::string& bytes) const { folder.Write(File(name), bytes); }
  std::string Read(const std::string& name) const { return folder.Read(File(name)); }
  const std::string& Title() { return Caption(names::kLblTestTitle); }
  // The Open or Save dialog answers with this file of the folder.
  void Choose(const std::string& name) { dialogs.fileAnswers.push_back(File(name)); }
};

}  // namespace qtx::shock
