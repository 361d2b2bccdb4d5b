#include "shock/core/run_display.h"
#include "shock/core/shock_core.h"
#include "shared/core/numbers.h"
#include "shared/setup/main_window_commands.h"

namespace qtx::shock {

namespace {

constexpr const char* kExitQuestion = "Exit JKQ Program?";
constexpr setup::PrintColorItems kPrintColorItems{names::kFileColorsColors, names::kFileColorsMono};

// Both ways out stop the test and switch the accelerometer current sources
// off, in demo mode too, since the card keeps them on otherwise.
void ShutDown(ShockProgram& p) {
  AbortTest(p);
  if (p.io.card) p.io.card->PORTOUT(p.card.CardBaseAddress + 1, 2, 0);
  if (p.io.setPrinterOrientation) p.io.setPrinterOrientation(RoundToInt16(p.run.SavedPrinterOrientation));
}

}  // namespace

void StartController(ShockProgram& p) {
  SetDefaultSetup(p);
  p.card.CardBaseAddress = RoundToInt32(p.setup[BaseAddress]);
  // The main window loads here: its design-time state, then the printer font
  // size that closing the window puts back.
  LoadMainWindowModel(p);
  if (p.io.printerFontSize) p.run.SavedPrinterFontSize = p.io.printerFontSize();
  if (p.io.showMainWindow) p.io.showMainWindow();
  AbortTest(p);
  SetStatus(p, {});  // nothing ran to be aborted
  ApplyTestSetup(p);
}

void ExitProgram(ShockProgram& p) {
  if (!p.io.dialogs) return;
  const MsgAnswer answer = p.io.dialogs->MessageBox(kExitQuestion, MsgButtons::YesNo, MsgIcon::Stop);
  if (answer != MsgAnswer::Yes) return;
  ShutDown(p);
  if (p.io.quit) p.io.quit();
}

void CloseMainWindow(ShockProgram& p) {
  ShutDown(p);
  if (p.io.setPrinterFontSize) p.io.setPrinterFontSize(p.run.SavedPrinterFontSize);
}

void PrintColorColors(ShockProgram& p) {
  p.run.PrintColorMode = setup::ClickPrintColor(p.window, kPrintColorItems, names::kFileColorsColors);
}

void PrintColorMonochrome(ShockProgram& p) {
  p.run.PrintColorMode = setup::ClickPrintColor(p.window, kPrintColorItems, names::kFileColorsMono);
}

void CopyPlotToClipboard(ShockProgram& p) {
  if (p.io.dialogs && p.io.picture) setup::CopyPlotToClipboard(*p.io.dialogs, *p.io.picture);
}

}  // namespace qtx::shock
