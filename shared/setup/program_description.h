#pragma once
// A controller program as one description: the tables and procedures that
// the shared glue reads, gathered in one place per program. The core's part
// is read by the core (commands, menus, marks, remote control, files); the
// setup's part by the setup menus (their handlers, help rows, profile
// checks). The program's `main` joins both with its report and setup windows
// (`ControllerDescription`, shared/qt/controller_main.h).
#include "shared/core/card_bus.h"
#include "shared/core/command_table.h"
#include "shared/core/menu_marks.h"
#include "shared/core/menu_tree.h"
#include "shared/core/remote_control.h"
#include "shared/setup/file_commands.h"
#include "shared/setup/help_texts.h"
#include "shared/setup/profile_file.h"

namespace qtx {

// What a program's core gives the shared glue.
template <class Program>
struct CoreDescription {
  // The product text of the window titles and the start title
  // (EditionWindowTitle, EditionStartTitle).
  const char* product;
  // The menu bar, built on first use (LoadDesignedMenus, BuildMenus).
  const MenuTree& (*menuTree)();
  // The settings shown as check marks (SyncMarks, ClickMark, CodesOfMenus).
  MarkTable (*marks)();
  // The live plot's handlers and the core's own (HandleCommand; the core's
  // go last).
  RegisterCommands<Program> viewCommands;
  RegisterCommands<Program> coreCommands;
  // The remote lines' run commands and the remote-command file's layout
  // (PollRemoteControlFile, PollRemoteLinesOnCard).
  const RemoteProgram<Program>& remote;
  // The file masks by the program's letter.
  setup::ProgramFiles files;
  // The card bus check and demo mode on the program's fields (CheckCardBus,
  // EnterDemoMode, LeaveDemoMode, ToggleDemoRoutine).
  DemoCard (*demoCard)(Program&);
};

// What a program's setup menus give the shared glue.
template <class Program>
struct SetupDescription {
  // The setup menus' handlers with their number-entry items (HandleCommand,
  // between the view's and the core's).
  RegisterCommands<Program> commands;
  // About, Keyboard, What's New and Online Help.
  const setup::HelpMenu& help;
  // What a profile file must hold before it replaces the program's profile.
  const setup::ProfileChecks& (*profileChecks)();
};

}  // namespace qtx
