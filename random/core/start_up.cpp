#include "random/core/live_plot.h"
#include "random/core/random_core.h"
#include "random/core/signal_chain.h"
#include "shared/core/numbers.h"
#include "shared/setup/main_window_commands.h"

namespace qtx::random {

namespace {

constexpr std::int16_t kPowerOnInputGain = 200;

constexpr const char* kExitQuestion = "Exit JVQ Program?";

// Both ways out stop the test and switch the accelerometer current sources
// off, in demo mode too, since the card keeps them on otherwise.
void ShutDown(RandomProgram& p) {
  AbortTest(p);
  p.card.CurrentSourceBits = 0;
  if (p.io.card) p.io.card->PORTOUT(p.card.CardBaseAddress + 1, 2, 0);
  setup::GiveBackPrinterOrientation(p);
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
  setup::KeepPrinterFontSize(p);

  AbortTest(p);
  ApplyTestSetup(p);
  if (p.io.showMainWindow) p.io.showMainWindow();
  DrawPlotGrid(p);
  DrawProfile(p);
  StartSettlingTimer(p);
}

void ExitProgram(RandomProgram& p) { setup::ExitAfterAsking(p, kExitQuestion, ShutDown); }

void CloseMainWindow(RandomProgram& p) {
  ShutDown(p);
  setup::GiveBackPrinterFontSize(p);
}

void StartupTimerElapsed(RandomProgram& p) { p.window.timers[names::kTimerStartup].enabled = false; }

void StartSettlingTimer(RandomProgram& p) {
  TimerState& t = p.window.timers[names::kTimerStartup];
  t.intervalMs = 7000;
  t.enabled = true;
}

}  // namespace qtx::random
