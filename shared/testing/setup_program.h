#pragma once
// A program at power-on with its setup handlers registered, on its core test
// fixture (a recording card, scripted dialogs, a fake picture and clock), and
// its files in a fresh folder. The programs differ in how they are powered
// on (one waits its settling period out, another cancels the calibration
// box). Each program's setup tests name theirs:
//
//   using SetupProgram = testing_support::SetupProgramOf<CoreProgram, MySetupDescription, &CoreProgram::StartSettled>;
#include <gtest/gtest.h>

#include <string>

#include "shared/core/command_table.h"
#include "shared/core/common_window_names.h"
#include "shared/core/controller_program.h"
#include "shared/setup/common_setup_commands.h"
#include "shared/setup/number_item.h"
#include "shared/testing/temp_folder.h"

namespace qtx::testing_support {

// `Core` is the program's core fixture, with the program as `p`;
// `describeSetup` gives the program's setup description; `powerOn` is the
// fixture's start that the program's setup tests begin from.
template <class Core, auto describeSetup, void (Core::*powerOn)()>
  requires ControllerProgram<decltype(Core::p)>
struct SetupProgramOf : Core {
  TempFolder folder;
  // How often the program asked the profile editor to open and to show the
  // table again (the programs that have one).
  int editorOpened = 0;
  int editorRefilled = 0;

  SetupProgramOf() {
    folder.PlaceProgramFiles(this->p.io.paths);
    this->p.setupCommands = SetupCommandsOf(describeSetup());
    if constexpr (ProgramWithProfileEditor<decltype(Core::p)>) {
      this->p.io.openProfileEditor = [this] { ++editorOpened; };
      this->p.io.refreshProfileEditor = [this] { ++editorRefilled; };
    }
    (this->*powerOn)();
  }

  void Click(const char* control) { HandleCommand(this->p, control); }
  std::string File(const std::string& name) const { return folder.File(name); }
  void Write(const std::string& name, const std::string& bytes) const { folder.Write(File(name), bytes); }
  std::string Read(const std::string& name) const { return folder.Read(File(name)); }
  const std::string& Title() { return this->Caption(common_names::kLblTestTitle); }
  // The Open or Save dialog answers with this file of the folder.
  void Choose(const std::string& name) { this->dialogs.fileAnswers.push_back(File(name)); }
  // The setting the number-entry item `control` enters.
  float& Setting(const char* control) {
    for (const auto& item : describeSetup().numberItems()) {
      if (std::string(item.control) == control) return setup::SettingOf(this->p, item);
    }
    ADD_FAILURE() << "no item " << control;
    static float none;
    return none;
  }
};

}  // namespace qtx::testing_support
