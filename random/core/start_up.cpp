#include "random/core/live_plot.h"
#include "random/core/random_core.h"
#include "random/core/signal_chain.h"
#include "shared/core/numbers.h"

namespace qtx::random {

namespace {

constexpr std::int16_t kPowerOnInputGain = 200;

constexpr const char* kCopyPlotTitle = "Copy To Clipboard";
constexpr const char* kCopyPlotText =
    " This menu command copies the plot to the system clipboard to be pasted in other "
    "applications; press the PrintScreen key to copy the entire screen to the clipboard. The "
    "plot background color will be that set in the VIEW|PLOTBACKGROUND menu.";
constexpr const char* kExitQuestion = "Exit JVQ Program?";

constexpr std::int16_t kPrintMonochrome = 1;
constexpr std::int16_t kPrintColors = 2;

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
  p.window.Touch();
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

// The two items act as one toggle: a click on either turns both marks over,
// and the clicked item then decides the mode by its own mark.
void PrintColorColors(RandomProgram& p) {
  WindowModel& w = p.window;
  w.Check(names::kFileColorsColors, !w.Checked(names::kFileColorsColors));
  w.Check(names::kFileColorsMono, !w.Checked(names::kFileColorsMono));
  p.run.PrintColorMode = w.Checked(names::kFileColorsColors) ? kPrintColors : kPrintMonochrome;
}

void PrintColorMonochrome(RandomProgram& p) {
  WindowModel& w = p.window;
  w.Check(names::kFileColorsColors, !w.Checked(names::kFileColorsColors));
  w.Check(names::kFileColorsMono, !w.Checked(names::kFileColorsMono));
  p.run.PrintColorMode = w.Checked(names::kFileColorsMono) ? kPrintMonochrome : kPrintColors;
}

void CopyPlotToClipboard(RandomProgram& p) {
  if (p.io.dialogs) p.io.dialogs->MessageBox(kCopyPlotText, MsgButtons::Ok, MsgIcon::None, kCopyPlotTitle);
  if (p.io.picture) p.io.picture->CopyToClipboard();
}

void StartupTimerElapsed(RandomProgram& p) { p.window.timers[names::kTimerStartup].enabled = false; }

void StartSettlingTimer(RandomProgram& p) {
  TimerState& t = p.window.timers[names::kTimerStartup];
  t.intervalMs = 7000;
  t.enabled = true;
}

}  // namespace qtx::random
