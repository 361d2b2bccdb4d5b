#include "random/core/live_plot.h"
#include "random/core/random_core.h"
#include "random/core/signal_chain.h"
#include "shared/core/numbers.h"
#include "shared/setup/main_window_commands.h"

namespace qtx::random {

namespace {

constexpr std::int16_t kPowerOnInputGain = 200;

constexpr const char* kExitQuestion = "Exit JVQ Program?";

constexpr setup::PrintColorItems kPrintColorItems{names::kFileColorsColors, names::kFileColorsMono};

// Both ways out stop the test and switch the accelerometer current sources
// off, in demo mode too, since the card keeps them on otherwise.
void ShutDown(RandomProgram& p) {
  AbortTest(p);
  p.card.CurrentSourceBits = 0;
  if (p.io.card) p.io.card->PORTOUT(p.card.CardBaseAddress + 1, 2, 0);
  if (p.io.setPrinterOrientation) p.io.setPrinterOrientation(RoundToInt16(p.run.SavedPrinterOrientation));
}

}  // namespace

void StartController(RandomProgram& p) {
  SetDefaultSetup(p);
  p.card.CardBaseAddress = RoundToInt32(p.setup[BaseAddress]);
  BuildWindowTable(p);
  for (int c = 1; c <= 4; ++c) p.card.InputGainWord[static_cast<std::size_t>(c)] = kPowerOnInputGain;

  // The main window loads here: its design-time state, then the printer font
  // size that closing the window puts back.
  LoadMainWindowModel(p);
  if (p.io.printerFontSize) p.run.SavedPrinterFontSize = p.io.printerFontSize();

  AbortTest(p);
  ApplyTestSetup(p);
  if (p.io.showMainWindow) p.io.showMainWindow();
  DrawPlotGrid(p);
  DrawProfile(p);
  StartSettlingTimer(p);
}

void ExitProgram(RandomProgram& p) {
  if (!p.io.dialogs) return;
  const MsgAnswer answer = p.io.dialogs->MessageBox(kExitQuestion, MsgButtons::YesNo, MsgIcon::Stop);
  if (answer != MsgAnswer::Yes) return;
  ShutDown(p);
  if (p.io.quit) p.io.quit();
}

void CloseMainWindow(RandomProgram& p) {
  ShutDown(p);
  if (p.io.setPrinterFontSize) p.io.setPrinterFontSize(p.run.SavedPrinterFontSize);
}

void PrintColorColors(RandomProgram& p) {
  p.run.PrintColorMode = setup::ClickPrintColor(p.window, kPrintColorItems, names::kFileColorsColors);
}

void PrintColorMonochrome(RandomProgram& p) {
  p.run.PrintColorMode = setup::ClickPrintColor(p.window, kPrintColorItems, names::kFileColorsMono);
}

void CopyPlotToClipboard(RandomProgram& p) {
  if (p.io.dialogs && p.io.picture) setup::CopyPlotToClipboard(*p.io.dialogs, *p.io.picture);
}

void StartupTimerElapsed(RandomProgram& p) { p.window.timers[names::kTimerStartup].enabled = false; }

void StartSettlingTimer(RandomProgram& p) {
  TimerState& t = p.window.timers[names::kTimerStartup];
  t.intervalMs = 7000;
  t.enabled = true;
}

}  // namespace qtx::random
