#pragma once
// A controller program as one description: the tables and procedures that
// the shared glue reads, gathered in one place per program. The core's part
// is read by the core (commands, menus, marks, remote control, files); the
// setup's part by the setup menus (their handlers, help rows, profile
// checks). The program's `main` joins both with its report and setup windows
// (`ControllerDescription`, shared/qt/controller_main.h).
#include <cstddef>
#include <string>
#include <vector>

#include "shared/core/card_bus.h"
#include "shared/core/command_table.h"
#include "shared/core/common_window_names.h"
#include "shared/core/menu_marks.h"
#include "shared/core/menu_tree.h"
#include "shared/core/operator_dialogs.h"
#include "shared/core/program_codes.h"
#include "shared/core/remote_control.h"
#include "shared/setup/base_address.h"
#include "shared/setup/calibration_file.h"
#include "shared/setup/file_commands.h"
#include "shared/setup/help_texts.h"
#include "shared/setup/number_entry.h"
#include "shared/setup/number_item.h"
#include "shared/setup/profile_commands.h"
#include "shared/setup/profile_file.h"
#include "shared/setup/report_picture.h"
#include "shared/setup/units.h"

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
  // The core's part, whose files the setup's dialogs read.
  const CoreDescription<Program>& (*core)();
  // The setup's whole registration, as HandleCommand takes it (between the
  // view's and the core's): RegisterSetupCommands on this description.
  RegisterCommands<Program> commands;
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
  // replace (the shock program's open empty).
  bool accelBoxesPreset;
  // The card library's version, which the About box shows.
  float (*dllVersion)(const Program&);
  // What a profile file must hold before it replaces the program's profile.
  const setup::ProfileChecks& (*profileChecks)();
  // Open and Save Profile: the title its files carry, and what follows an opened profile.
  setup::ProfileFileHooks<Program> profileFile;
};

// The Help menu's commands from the description's HelpMenu. Without a window
// every box answers as if cancelled.
template <class Program>
void AddHelpCommands(CommandTable<Program>& table, const SetupDescription<Program>& d) {
  const auto dialogs = [](Program& p) -> OperatorDialogs& { return DialogsOrNone(p.io.dialogs); };
  table[common_names::kHelpAboutSoftware] = [&d, dialogs](Program& p) {
    setup::ShowAbout(dialogs(p), d.help, p.run.EditionCode, d.dllVersion(p));
  };
  table[common_names::kHelpKeyboard] = [&d, dialogs](Program& p) { setup::ShowKeyboard(dialogs(p), d.help); };
  if (d.help.newsItem) {
    table[d.help.newsItem] = [&d, dialogs](Program& p) { setup::ShowWhatsNew(dialogs(p), d.help); };
  }
  table[common_names::kHelpHelp] = [&d, dialogs](Program& p) {
    setup::ShowOnlineHelp(dialogs(p), d.help, p.io.paths.helpDir);
  };
}

// The profile editor's hooks, for a program that has the editor: opened, and
// filled again after the profile changed elsewhere (nothing while no
// editor window is attached).
template <class Program>
void OpenProfileEditor(Program& p) {
  if (p.io.openProfileEditor) p.io.openProfileEditor();
}

template <class Program>
void RefreshProfileEditor(Program& p) {
  if (p.io.refreshProfileEditor) p.io.refreshProfileEditor();
}

// The random and sine Abort Limits item: one band for the whole profile,
// copied into every point when it changes (the same value keeps the bands
// edited row by row in the editor); the plot (the program's RedrawPlot) and
// the editor show it.
template <class Program>
void CopyAbortBand(Program& p, int slot) {
  for (ProfilePoint& row : p.setup.Profile.rows) row.AbortDb = p.setup[slot];
  RedrawPlot(p);
  RefreshProfileEditor(p);
}

template <class Program, int Slot>
setup::NumberItem<Program> AbortBandItem(const char* control) {
  return {.control = control,
          .name = "Abort Limits",
          .calibration = false,
          .index = Slot,
          .entry = setup::AbortBandEntry(),
          .then = [](Program& p) { CopyAbortBand(p, Slot); },
          .thenOnlyOnChange = true};
}

// The File, System, Inputs and Test Setup items alike in the three
// programs: Open and Save Profile, the InstaCal look-up of the base address,
// the calibration file's update, the accelerometer's model and serial
// number, and the test title.
template <class Program>
void AddCommonSetupCommands(CommandTable<Program>& table, const SetupDescription<Program>& d) {
  const auto dialogs = [](Program& p) -> OperatorDialogs& { return DialogsOrNone(p.io.dialogs); };
  table[common_names::kFileOpenProfile] = [&d](Program& p) {
    setup::OpenProfile(p, d.core().files, d.profileChecks(), d.profileFile);
  };
  table[common_names::kFileSaveProfile] = [&d](Program& p) { setup::SaveProfile(p, d.core().files, d.profileFile); };
  table[common_names::kSystemDetect] = [&d, dialogs](Program& p) {
    setup::AutoDetectBaseAddress(dialogs(p), p.io.paths.instaCalFile, d.core().files.DefaultProfileName());
  };
  table[common_names::kSystemCalUpdate] = [&d, dialogs](Program& p) {
    if (dialogs(p).MessageBox(d.calibrationQuestion, MsgButtons::YesNo, MsgIcon::Stop) != MsgAnswer::Yes) return;
    setup::WriteCalibrationFile(dialogs(p), p.io.paths.calibrationFile, p.setup.Calibration, d.calibrationBlock);
  };
  table[common_names::kInputsAccelModel] = [&d, dialogs](Program& p) {
    setup::EnterText(dialogs(p), "Enter the accelerometer model #", "Accelerometer Model #", p.run.AccelModel,
                     setup::kAccelTextLength, d.accelBoxesPreset);
  };
  table[common_names::kInputsAccelSerial] = [&d, dialogs](Program& p) {
    setup::EnterText(dialogs(p), "Enter the accelerometer serial #", "Accelerometer Serial #", p.run.AccelSerial,
                     setup::kAccelTextLength, d.accelBoxesPreset);
  };
  table[common_names::kTestTitle] = [&d, dialogs](Program& p) {
    const auto answer =
        dialogs(p).InputBox("Enter a new Test title", "Test Title", p.window.Caption(common_names::kLblTestTitle));
    if (!answer) return;
    // Texts are Latin-1, a byte a character.
    const std::string title = answer->substr(0, d.titleLength);
    if (!title.empty()) p.window.SetCaption(common_names::kLblTestTitle, title);
  };
}

// File > Open Report, Save Report and Printer Setup: the live plot's
// picture saved and opened again with the program's masks (an opened report
// takes the profile's place in the status panel), and the printer choice.
template <class Program>
void AddReportPictureCommands(CommandTable<Program>& table, const SetupDescription<Program>& d) {
  table[common_names::kFileOpenReport] = [&d](Program& p) {
    if (!p.io.picture) return;
    const auto path = setup::OpenReportPicture(DialogsOrNone(p.io.dialogs), *p.io.picture, d.core().files);
    if (!path) return;
    p.run.ProfileName = *path;
    p.run.ReportShown = kFlagOn;
  };
  table[common_names::kFileSaveReport] = [&d](Program& p) {
    if (!p.io.picture) return;
    const auto path =
        setup::SaveReportPicture(DialogsOrNone(p.io.dialogs), *p.io.picture, d.core().files, d.saveReport);
    if (path) p.run.ReportFileName = *path;
  };
  table[common_names::kFilePrinterSetup] = [](Program& p) { setup::ChoosePrinter(DialogsOrNone(p.io.dialogs)); };
}

// The setup's commands of the description `Describe` gives: its handlers,
// those alike in every program, its report pictures' and Help menu's, then a command for each number-entry item, which the
// item's row serves.
template <class Program, const SetupDescription<Program>& (*Describe)()>
void RegisterSetupCommands(CommandTable<Program>& table) {
  const SetupDescription<Program>& d = Describe();
  AddCommands(table, d.handlers());
  AddCommonSetupCommands(table, d);
  AddReportPictureCommands(table, d);
  AddHelpCommands(table, d);
  for (const setup::NumberItem<Program>& item : d.numberItems()) {
    table[item.control] = [&item, unitsSlot = d.units.unitsSlot](Program& p) {
      setup::EnterItemNumber(p, item, unitsSlot);
    };
  }
}

}  // namespace qtx
