#pragma once
// The setup commands that the shared glue makes of a program's setup
// description (program_description.h): the items alike in every program
// (System, Inputs, Test Setup, the report pictures, Help), a command for
// each number-entry item, and the registration HandleCommand takes.
#include <string>

#include "shared/core/command_table.h"
#include "shared/core/common_window_names.h"
#include "shared/core/controller_program.h"
#include "shared/core/operator_dialogs.h"
#include "shared/core/profile_table.h"
#include "shared/core/program_codes.h"
#include "shared/setup/base_address.h"
#include "shared/setup/calibration_file.h"
#include "shared/setup/number_entry.h"
#include "shared/setup/number_item.h"
#include "shared/setup/program_description.h"
#include "shared/setup/report_picture.h"

namespace qtx {

// The Help menu's commands from the description's HelpMenu. Without a window
// every box answers as if cancelled.
template <ControllerProgram Program>
void AddHelpCommands(CommandTable<Program>& table, const SetupDescription<Program>& d) {
  // Boxes that only show.
  table.Add(
      common_names::kHelpAboutSoftware,
      [&d](Program& p) { setup::ShowAbout(Dialogs(p), d.help, p.run.EditionCode, d.dllVersion(p)); }, kNeedsNothing);
  table.Add(
      common_names::kHelpKeyboard, [&d](Program& p) { setup::ShowKeyboard(Dialogs(p), d.help); }, kNeedsNothing);
  if (d.help.newsItem) {
    table.Add(
        d.help.newsItem, [&d](Program& p) { setup::ShowWhatsNew(Dialogs(p), d.help); }, kNeedsNothing);
  }
  table.Add(
      common_names::kHelpHelp, [&d](Program& p) { setup::ShowOnlineHelp(Dialogs(p), d.help, p.io.paths.helpDir); },
      kNeedsNothing);
}

// The profile editor's hooks, for a program that has the editor: opened, and
// filled again after the profile changed elsewhere (nothing while no
// editor window is attached).
template <ProgramWithProfileEditor Program>
void OpenProfileEditor(Program& p) {
  if (p.io.openProfileEditor) p.io.openProfileEditor();
}

template <ProgramWithProfileEditor Program>
void RefreshProfileEditor(Program& p) {
  if (p.io.refreshProfileEditor) p.io.refreshProfileEditor();
}

// The editor's Update: `update` run as a command under the road its setup
// description declares (profileEditorUpdate); `update` calls AnswerChanges
// once the table it stores differs from the profile in force, before it
// replaces it, and hands back a kind with values.
template <ProgramWithProfileEditor Program, class Update>
void RunEditorUpdate(Program& p, const SetupDescription<Program>& d, Update&& update) {
  RunUnderRoad(p, d.profileEditorUpdate.value(), "Update", std::forward<Update>(update));
}

// The Abort Limits item of a program with a profile editor: one band for
// the whole profile, copied into every point when it changes (the same value
// keeps the bands edited row by row in the editor); the plot (the program's
// RedrawPlot) and the editor show it.
template <ProgramWithProfileEditor Program>
void CopyAbortBand(Program& p, int slot) {
  for (ProfilePoint& row : p.setup.Profile.rows) row.AbortDb = p.setup[slot];
  p.Procedures().RedrawPlot(p);
  RefreshProfileEditor(p);
}

template <ProgramWithProfileEditor Program, int Slot>
setup::NumberItem<Program> AbortBandItem(const char* control, const RoadOf<Program>& road) {
  return {.control = control,
          .name = "Abort Limits",
          .calibration = false,
          .index = Slot,
          .entry = setup::AbortBandEntry(),
          .road = road,
          .then = [](Program& p) { CopyAbortBand(p, Slot); },
          .thenOnlyOnChange = true};
}

// ---- the items of a program's own setup handlers (its SetupHandlers)

// An item whose handler is told the item's name, for the items that share one
// handler (a radio menu's items).
template <ControllerProgram Program>
ControlCommand<Program> Item(const char* control, void (*run)(Program&, const char*), const RoadOf<Program>& road) {
  return OwnNameCommand(control, run, road);
}

// The handler of the items whose click only keeps their mark and slot
// together, by the program's mark table.
template <ControllerProgram Program>
void KeepMarkAndSlot(Program& p, const char* item) {
  ClickMark(Program::Core().marks(), item, p.setup.TestSetup, p.window);
}

// The File, System, Inputs and Test Setup items alike in the three
// programs: Open and Save Profile, the InstaCal look-up of the base address,
// the calibration file's update, the accelerometer's model and serial
// number, and the test title.
template <ControllerProgram Program>
void AddCommonSetupCommands(CommandTable<Program>& table, const SetupDescription<Program>& d) {
  table.Add(
      common_names::kFileOpenProfile,
      [&d](Program& p) { setup::OpenProfile(p, d.core().files, d.profileChecks(), d.profileFile); },
      d.profileFile.openRoad);
  // Files written and texts kept: nothing the running test reads.
  table.Add(
      common_names::kFileSaveProfile, [&d](Program& p) { setup::SaveProfile(p, d.core().files, d.profileFile); },
      kNeedsNothing);
  // Only shows the address the InstaCal file names; Base Address sets it.
  table.Add(
      common_names::kSystemDetect,
      [&d](Program& p) {
        setup::AutoDetectBaseAddress(Dialogs(p), p.io.paths.instaCalFile, d.core().files.DefaultProfileName());
      },
      kNeedsNothing);
  table.Add(
      common_names::kSystemCalUpdate,
      [&d](Program& p) {
        if (Dialogs(p).MessageBox(d.calibrationQuestion, MsgButtons::YesNo, MsgIcon::Stop) != MsgAnswer::Yes) return;
        setup::WriteCalibrationFile(Dialogs(p), p.io.paths.calibrationFile, p.setup.Calibration, d.calibrationBlock);
      },
      kNeedsNothing);
  table.Add(
      common_names::kInputsAccelModel,
      [&d](Program& p) {
        setup::EnterText(Dialogs(p), "Enter the accelerometer model #", "Accelerometer Model #", p.run.AccelModel,
                         setup::kAccelTextLength, d.accelBoxesPreset);
      },
      kNeedsNothing);
  table.Add(
      common_names::kInputsAccelSerial,
      [&d](Program& p) {
        setup::EnterText(Dialogs(p), "Enter the accelerometer serial #", "Accelerometer Serial #", p.run.AccelSerial,
                         setup::kAccelTextLength, d.accelBoxesPreset);
      },
      kNeedsNothing);
  table.Add(common_names::kTestTitle, [&d](Program& p) {
    const auto answer =
        Dialogs(p).InputBox("Enter a new Test title", "Test Title", p.window.Caption(common_names::kLblTestTitle));
    if (!answer) return;
    // Texts are Latin-1, a byte a character.
    const std::string title = answer->substr(0, d.titleLength);
    if (!title.empty()) p.window.SetCaption(common_names::kLblTestTitle, title);
  }, kNeedsNothing);
}

// File > Open Report, Save Report and Printer Setup: the live plot's
// picture saved and opened again with the program's masks (an opened report
// takes the profile's place in the status panel), and the printer choice.
template <ControllerProgram Program>
void AddReportPictureCommands(CommandTable<Program>& table, const SetupDescription<Program>& d) {
  // The picture and the printer only: the next pass draws over an opened
  // picture, and the test goes on.
  table.Add(
      common_names::kFileOpenReport,
      [&d](Program& p) {
        if (!p.io.picture) return;
        const auto path = setup::OpenReportPicture(Dialogs(p), *p.io.picture, d.core().files);
        if (!path) return;
        p.run.ProfileName = *path;
        p.run.ReportShown = true;
      },
      kNeedsNothing);
  table.Add(
      common_names::kFileSaveReport,
      [&d](Program& p) {
        if (!p.io.picture) return;
        const auto path = setup::SaveReportPicture(Dialogs(p), *p.io.picture, d.core().files, d.saveReport);
        if (path) p.run.ReportFileName = *path;
      },
      kNeedsNothing);
  table.Add(
      common_names::kFilePrinterSetup, [](Program& p) { setup::ChoosePrinter(Dialogs(p)); }, kNeedsNothing);
}

// The setup's commands of the description `d`: its handlers, those alike
// in every program, its report pictures' and Help menu's, then a command for
// each number-entry item, which the item's row serves.
template <ControllerProgram Program>
void AddSetupCommands(CommandTable<Program>& table, const SetupDescription<Program>& d) {
  AddCommands(table, d.handlers());
  AddCommonSetupCommands(table, d);
  AddReportPictureCommands(table, d);
  AddHelpCommands(table, d);
  for (const setup::NumberItem<Program>& item : d.numberItems()) {
    // The item's road is taken once its box is answered with a change.
    table.Add(
        item.control, [&item, unitsSlot = d.units.unitsSlot](Program& p) { setup::EnterItemNumber(p, item, unitsSlot); },
        item.road.OnChange());
  }
}

// The setup's part of a program's command table, made of its description
// `d`, for the program's `setupCommands`: set where the program is wired
// (its main, a setup test's fixture).
template <ControllerProgram Program>
SetupCommands<Program> SetupCommandsOf(const SetupDescription<Program>& d) {
  return {&d, AddSetupCommands<Program>};
}

}  // namespace qtx
