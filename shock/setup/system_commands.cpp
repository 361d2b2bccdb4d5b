/*
 * Registers two menu handlers. System > Base Address asks for an address in the shared box, stores
 * it on the card, then reinitialises the card and checks its bus. Demo Routine toggles the demo
 * card and reapplies the test setup.
 */
#include "shock/core/shock_core.h"
#include "shock/setup/shock_setup.h"
#include "shared/setup/main_window_commands.h"

namespace qtx::shock {

void SystemBaseAddress(ShockProgram& p) {
  if (!p.io.dialogs) return;
  setup::BaseAddressCommand(*p.io.dialogs, p.setup[BaseAddress], [&p](std::int32_t address) {
    p.card.CardBaseAddress = address;
    InitializeCard(p);
    CheckCardBus(p);
  });
}

void TestDemoRoutine(ShockProgram& p) {
  ToggleDemoRoutine(ShockDemoCard(p));
  ApplyTestSetup(p);
}

void RegisterSetupCommands(CommandTable& table) {
  table["mnuSystemAddress"] = SystemBaseAddress;
  table[names::kTestDemo] = TestDemoRoutine;
}

}  // namespace qtx::shock
