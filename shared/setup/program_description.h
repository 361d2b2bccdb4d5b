#pragma once
// A controller program as one description: the tables and procedures that
// the shared glue reads, gathered in one place per program. The core's part
// is read by the core (commands, menus, marks, remote control, files); the
// setup's part by the setup menus (their handlers, help rows, profile
// checks). The program's `main` joins both with its report and setup windows
// (`ControllerDescription`, shared/qt/controller_main.h). The commands the
// shared glue makes of the setup's part are in common_setup_commands.h.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "shared/core/card_bus.h"
#include "shared/core/command_table.h"
#include "shared/core/key_commands.h"
#include "shared/core/menu_marks.h"
#include "shared/core/menu_tree.h"
#include "shared/core/program_base.h"
#include "shared/core/remote_control.h"
#include "shared/setup/file_commands.h"
#include "shared/setup/help_texts.h"
#include "shared/setup/number_item.h"
#include "shared/setup/profile_commands.h"
#include "shared/setup/profile_file.h"
#include "shared/setup/report_picture.h"
#include "shared/setup/units.h"

namespace qtx {

// What a program's core gives the shared glue.
template <class Program>
struct CoreDescription {
  // The program's name ("QTX..."): the application's name and the title of
  // boxes that have none of their own.
  const char* title;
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
  // The keys (HandleKeyCommand), each with its road.
  KeyTables<Program> (*keys)();
  // The remote lines' run commands and the remote-command file's layout
  // (PollRemoteControlFile, PollRemoteLinesOnCard).
  const RemoteProgram<Program>& remote;
  // The file masks by the program's letter.
  setup::ProgramFiles files;
  // The card bus check and demo mode on the program's fields (CheckCardBus,
  // EnterDemoMode, LeaveDemoMode, ToggleDemoRoutine).
  DemoCard (*demoCard)(Program&);
  // The program's start-up once the splash form is unloaded; it shows the
  // main window.
  void (*startController)(Program&);
  // The procedures the shared glue calls on the program (ProgramBase,
  // ControllerProgram), each named here once.
  ProgramProcedures<Program> procedures;
};

// What a program's setup menus give the shared glue.
template <class Program>
struct SetupDescription {
  // The core's part, whose files the setup's dialogs read.
  const CoreDescription<Program>& (*core)();
  // The setup menus' own handlers: all but the number-entry items' and the
  // items alike in every program (common, report picture and Help items).
  std::vector<ControlCommand<Program>> (*handlers)();
  // Every number-entry item: a command each, and the bounds a profile's
  // slots must meet.
  const setup::NumberItems<Program>& (*numberItems)();
  // Where the program keeps its units code and its system limits (the
  // boxes' units, the Units items).
  setup::UnitsLayout units;
  // About, Keyboard, What's New and Online Help.
  const setup::HelpMenu& help;
  // How Save Report asks (its title, the printing suggestion, its filter).
  setup::ReportSaveDialog saveReport;
  // Update Calibration File: the question first, then the program's block
  // of the calibration file.
  const char* calibrationQuestion;
  int calibrationBlock;
  // Test Setup > Title keeps this many characters (a profile's title may
  // have no more).
  std::size_t titleLength;
  // Whether the accelerometer's model and serial boxes show the text they
  // replace (false: they open empty).
  bool accelBoxesPreset;
  // The card library's version, which the About box shows.
  float (*dllVersion)(const Program&);
  // What a profile file must hold before it replaces the program's profile.
  const setup::ProfileChecks& (*profileChecks)();
  // Open and Save Profile: the title its files carry, and what follows an opened profile.
  setup::ProfileFileHooks<Program> profileFile;
  // The profile editor's Update, in a program that has the editor: what it
  // does to a test under way, carried out by the glue as every road is
  // (RunEditorUpdate); none without the editor.
  std::optional<RoadOf<Program>> profileEditorUpdate = std::nullopt;
};

}  // namespace qtx
