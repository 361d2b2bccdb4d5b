#include "shock/core/shock_core.h"
#include "shock/core/test_run.h"
#include "shared/core/numbers.h"
#include "shared/setup/main_window_commands.h"

namespace qtx::shock {

namespace {

constexpr const char* kExitQuestion = "Exit JKQ Program?";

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
  EndRun(p, RunEnd::None);
  ApplyTestSetup(p);
}

void ExitProgram(ShockProgram& p) { setup::ExitAfterAsking(p, kExitQuestion, setup::ShutDownCard<ShockProgram>); }

void CloseMainWindow(ShockProgram& p) {
  setup::ShutDownCard(p);
  setup::GiveBackPrinterFontSize(p);
}

}  // namespace qtx::shock
