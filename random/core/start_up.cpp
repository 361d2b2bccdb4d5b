#include "card/card_registers.h"
#include "random/core/live_plot.h"
#include "random/core/random_core.h"
#include "random/core/signal_chain.h"
#include "shared/core/numbers.h"
#include "shared/setup/main_window_commands.h"

namespace qtx::random {

namespace {

constexpr const char* kExitQuestion = "Exit JVQ Program?";

}  // namespace

void StartController(RandomProgram& p) {
  SetDefaultSetup(p);
  p.card.CardBaseAddress = RoundToInt32(p.setup[BaseAddress]);
  BuildWindowTable(p);
  // The gain words start as the card is prepared with them.
  for (int c = 1; c <= 4; ++c) {
    p.card.InputGainWord[static_cast<std::size_t>(c)] = static_cast<std::int16_t>(kInitialInputGain);
  }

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

void ExitProgram(RandomProgram& p) { setup::ExitAfterAsking(p, kExitQuestion, setup::ShutDownCard<RandomProgram>); }

void CloseMainWindow(RandomProgram& p) {
  setup::ShutDownCard(p);
  setup::GiveBackPrinterFontSize(p);
}

void StartupTimerElapsed(RandomProgram& p) { p.window.timers[names::kTimerStartup].enabled = false; }

void StartSettlingTimer(RandomProgram& p) {
  TimerState& t = p.window.timers[names::kTimerStartup];
  t.intervalMs = 7000;
  t.enabled = true;
}

}  // namespace qtx::random
