#include "shock/core/run_display.h"
#include "shock/core/shock_core.h"
#include "shared/core/numbers.h"
#include "shared/setup/main_window_commands.h"

namespace qtx::shock {

namespace {

constexpr const char* kExitQuestion = "Exit JKQ Program?";

// Both ways out stop the test and switch the accelerometer current sources
// off, in demo mode too, since the card keeps them on otherwise.
void ShutDown(ShockProgram& p) {
  AbortTest(p);
  if (p.io.card) p.io.card->PORTOUT(p.card.CardBaseAddress + 1, 2, 0);
  setup::GiveBackPrinterOrientation(p);
}

}  // namespace

void StartController(ShockProgram& p) {
  SetDefaultSetup(p);
  p.card.CardBaseAddress = RoundToInt32(p.setup[BaseAddress]);
  // The main window loads here: its design-time state, then the printer font
  // size that closing the window puts back.
  LoadMainWindowModel(p);
  setup::KeepPrinterFontSize(p);
  if (p.io.showMainWindow) p.io.showMainWindow();
  // Idle, with nothing that ran to be aborted.
  EndRun(p, RunEnd::None, {});
  ApplyTestSetup(p);
}

void ExitProgram(ShockProgram& p) { setup::ExitAfterAsking(p, kExitQuestion, ShutDown); }

void CloseMainWindow(ShockProgram& p) {
  ShutDown(p);
  setup::GiveBackPrinterFontSize(p);
}

}  // namespace qtx::shock
