#include "shock/core/shock_core.h"
#include "shock/setup/shock_setup.h"
#include "shared/core/numbers.h"
#include "shared/setup/base_address.h"

namespace qtx::shock {

void SystemBaseAddress(ShockProgram& p) {
  if (p.io.dialogs) setup::AskBaseAddress(*p.io.dialogs, p.setup[BaseAddress]);
  // Also after Cancel: the card is set up at the address in force.
  p.card.CardBaseAddress = RoundToInt32(p.setup[BaseAddress]);
  InitializeCard(p);
  CheckCardBus(p);
}

void TestDemoRoutine(ShockProgram& p) {
  WindowModel& w = p.window;
  w.Check(names::kTestDemo, !w.Checked(names::kTestDemo));
  if (w.Checked(names::kTestDemo)) {
    p.run.DemoMode = 1.0f;
  } else {
    p.run.DemoMode = 0;
    CheckCardBus(p);
  }
  ApplyTestSetup(p);
}

void RegisterSetupCommands(CommandTable& table) {
  table["mnuSystemAddress"] = SystemBaseAddress;
  table[names::kTestDemo] = TestDemoRoutine;
}

}  // namespace qtx::shock
