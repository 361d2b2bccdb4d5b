#pragma once
// Main-window commands that the controller programs run alike, each
// program's differences passed in: its item names, its file letter, and the
// procedure that sets its card up. The program's handler wraps each one with
// its own state (PrintColorMode, ReportFileName, CardBaseAddress); those
// that every program wraps alike are written once at the end, on the
// program's state.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "shared/core/card_bus.h"
#include "shared/core/command_table.h"
#include "shared/core/common_window_names.h"
#include "shared/core/controller_program.h"
#include "shared/core/numbers.h"
#include "shared/core/operator_dialogs.h"
#include "shared/core/program_codes.h"
#include "shared/core/program_services.h"
#include "shared/core/window_model.h"
#include "shared/setup/file_commands.h"

namespace qtx::setup {

// ---- File > Print Color ("Colors", "Monochrome")
struct PrintColorItems {
  const char* colors;
  const char* monochrome;
};

// The two items act as one toggle: a click on either switches the print
// colour `mode` (a PrintColorMode; never chosen prints monochrome) and both
// marks show the new one. Returns the new PrintColorMode.
PrintColor ClickPrintColor(PrintColor mode, WindowModel& window, const PrintColorItems& items);

// ---- Tools > Copy Plot to Clipboard
inline constexpr const char* kCopyPlotTitle = "Copy To Clipboard";
inline constexpr const char* kCopyPlotText =
    " This menu command copies the plot to the system clipboard to be pasted in other "
    "applications; press the PrintScreen key to copy the entire screen to the clipboard. The "
    "plot background color will be that set in the VIEW|PLOTBACKGROUND menu.";

// The explanation box, then the plot picture onto the clipboard.
void CopyPlotToClipboard(OperatorDialogs& dialogs, PlotPicture& picture);

// ---- System > Base Address
// The hexadecimal box (AskBaseAddress, titled `title`), then `setUpCard` with the address in
// force, the setting rounded half to even: confirming the box unchanged, a
// refused answer and Cancel set the card up again at the old address too.
// `setUpCard` runs the program's InitializeCard and CheckCardBus.
void BaseAddressCommand(OperatorDialogs& dialogs, std::string_view title, float& baseAddressSetting,
                        const std::function<void(std::int32_t address)>& setUpCard);

// The same on a program's state: the end its road declares (any answer
// sets the card up again, so every answer ends a test under way) taken
// before the card is set up.
template <ControllerProgram Program>
void BaseAddressCommand(Program& p, std::string_view title, float& baseAddressSetting,
                        const std::function<void(std::int32_t address)>& setUpCard) {
  BaseAddressCommand(Dialogs(p), title, baseAddressSetting, [&p, &setUpCard](std::int32_t address) {
    AnswerChanges(p);
    if (setUpCard) setUpCard(address);
  });
}

// ---- the automatic report save
inline constexpr const char* kAutoSaveTitle = " QTX-4 Auto-Save Report";

// The Save dialog for the report picture the end of the test stores, preset
// with the program's report mask ("QTXTestR.*"); `filterName` heads the
// mask's entry of the filter ("All Reports", or the program's own). The
// chosen path, or nothing when the dialog was cancelled or handed back no
// name or the mask itself.
std::optional<std::string> AskAutoSaveReportName(OperatorDialogs& dialogs,
                                                 const ProgramFiles& files,
                                                 std::string_view filterName);

// The filter of that dialog: " <filterName> (QTXTestR.*)| QTXTestR.*| All
// Files (*.*)| *.* ", blanks as the old dialog had them.
std::string AutoSaveFilter(const ProgramFiles& files, std::string_view filterName);

// The end of the test: the plot picture saved under `path` (report_picture.h,
// with the error box). For an empty path nothing is saved and a box says so
// (kNoReportNameText), the plot being still there to save by hand. False when
// nothing was saved.
inline constexpr const char* kNoReportNameText =
    "Auto Save Report is checked, but no report name has been chosen: the plot of this test was "
    "not saved. Choose File > Save Report to name the report.";
bool SaveReportAutomatically(OperatorDialogs& dialogs, PlotPicture& picture,
                             const std::string& path);

// ---- on a program's state: `p.window`, `p.io` (ControllerServices) and
// the printer settings and print colour of `p.run`.

// The handlers that every main window has alike, for the core's command
// table: File > Print Color's two items (the program's names), File > Print
// Report, File > Exit (the program's ExitProgram), Tools > Copy Plot to
// Clipboard, and Test Run > Abort and the abort sign (its AbortTest), which
// end a test under way for `aborted`; Exit does so once it is answered Yes.
template <ControllerProgram Program>
std::vector<ControlCommand<Program>> CommonWindowCommands(const PrintColorItems& items, const RoadOf<Program>& aborted) {
  auto printColor = [items](Program& p) { p.run.PrintColorMode = ClickPrintColor(p.run.PrintColorMode, p.window, items); };
  auto abort = [](Program& p) { p.Procedures().AbortTest(p); };
  return {
      {items.colors, printColor, kNeedsNothing},
      {items.monochrome, printColor, kNeedsNothing},
      {common_names::kFilePrint, PrintReportCommand<Program>, kNeedsNothing},
      {common_names::kExit, [](Program& p) { p.Procedures().ExitProgram(p); }, aborted.OnChange()},
      {common_names::kCopyPlot,
       [](Program& p) {
         if (p.io.dialogs && p.io.picture) CopyPlotToClipboard(*p.io.dialogs, *p.io.picture);
       },
       kNeedsNothing},
      {common_names::kRunAbort, abort, aborted},
      {common_names::kImgAbort, abort, aborted},
  };
}

// File > Exit: `question` with Yes and No; on Yes `shutDown`, then the
// program ends at once.
template <ControllerProgram Program>
void ExitAfterAsking(Program& p, const char* question, std::type_identity_t<void (*)(Program&)> shutDown) {
  if (!p.io.dialogs) return;
  if (p.io.dialogs->MessageBox(question, MsgButtons::YesNo, MsgIcon::Stop) != MsgAnswer::Yes) return;
  AnswerChanges(p);
  shutDown(p);
  if (p.io.quit) p.io.quit();
}

// The printer's font size as the program found it at start-up, and given
// back when the main window closes; the orientation given back likewise.
template <ControllerProgram Program>
void KeepPrinterFontSize(Program& p) {
  if (p.io.printerFontSize) p.run.SavedPrinterFontSize = p.io.printerFontSize();
}
template <ControllerProgram Program>
void GiveBackPrinterFontSize(Program& p) {
  if (p.io.setPrinterFontSize) p.io.setPrinterFontSize(p.run.SavedPrinterFontSize);
}
template <ControllerProgram Program>
void GiveBackPrinterOrientation(Program& p) {
  if (p.io.setPrinterOrientation) p.io.setPrinterOrientation(RoundToInt16(p.run.SavedPrinterOrientation));
}

// Both ways out of a program that keeps the card's base address and drives
// by a level code: the test stopped, the accelerometer current sources switched off, the
// printer's orientation given back.
template <ProgramWithCardWords Program>
void ShutDownCard(Program& p) {
  p.Procedures().AbortTest(p);
  SwitchOffCurrentSources(p);
  GiveBackPrinterOrientation(p);
}

}  // namespace qtx::setup
