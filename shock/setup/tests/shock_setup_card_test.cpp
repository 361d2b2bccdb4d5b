// System > Base Address and Test Setup > Demo Routine bring the card in and
// take it out again.
#include <gtest/gtest.h>

#include "shock/core/tests/shock_core_fixture.h"
#include "shock/core/window_names.h"
#include "shock/setup/shock_setup.h"

namespace qtx::shock {
namespace {

// Each test starts from a program that has been started with the setup menu's commands installed
// and no card address answered yet.
class ShockSetupCardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prog.p.setupCommands = SetupCommandsOf(ShockSetupDescription());
    prog.Start();
  }
  CoreProgram prog;
};

TEST_F(ShockSetupCardTest, BaseAddressInitialisesTheCardAtTheAnsweredAddress) {
  // The answer is read as hex: "6200" is 0x6200 = 25088, and the card is initialised at one above
  // it, 25089 (0x6201); "300" below gives 0x301.
  prog.dialogs.inputAnswers.push_back("6200");
  HandleCommand(prog.p, names::kSystemAddress);
  ASSERT_FALSE(prog.dialogs.shown.empty());
  EXPECT_EQ(prog.dialogs.shown.back().title, " JWQ System Setup");
  EXPECT_FALSE(prog.p.run.DemoMode);
  EXPECT_FALSE(prog.Ticked(names::kTestDemo));
  EXPECT_EQ(prog.card.Calls("INITIALIZECARD")[0].args[0], 25089);

  prog.dialogs.inputAnswers.push_back("300");
  // With sample 4 reading 4095, the card at the new address is taken as inactive, so the program
  // falls back to demo mode and shows "Buss not active".
  prog.card.SetSample(4, 4095);
  HandleCommand(prog.p, names::kSystemAddress);
  EXPECT_EQ(prog.card.Calls("INITIALIZECARD")[1].args[0], 0x301);
  EXPECT_TRUE(prog.p.run.DemoMode);
  EXPECT_TRUE(prog.dialogs.ShowedMessage("Buss not active"));
}

TEST_F(ShockSetupCardTest, AnswersThatAreNoThreeOrFourHexDigitsKeepTheAddressButStillSetTheCardUp) {
  // "6G00" is not hex, and "62" and "62000" have the wrong length. Each leaves the address at
  // 0x6200 but still initialises the card. "3a0" is then taken as 0x3A0 = 928.
  for (const char* answer : {"6G00", "62", "62000", "3a0"}) prog.dialogs.inputAnswers.push_back(answer);
  for (int i = 0; i < 3; ++i) HandleCommand(prog.p, names::kSystemAddress);
  EXPECT_EQ(prog.p.setup[BaseAddress], 25088);
  EXPECT_EQ(prog.card.Calls("INITIALIZECARD").size(), 3u);
  EXPECT_EQ(prog.dialogs.shown[0].defaultText, "6200");
  HandleCommand(prog.p, names::kSystemAddress);
  EXPECT_EQ(prog.p.setup[BaseAddress], 928);
  EXPECT_EQ(prog.p.card.CardBaseAddress, 928);
}

TEST_F(ShockSetupCardTest, CancelledAddressStillSetsTheCardUpWhereItWas) {
  // No answer is queued, so the box is cancelled, and the card is still initialised at the
  // unchanged 0x6200 + 1.
  HandleCommand(prog.p, names::kSystemAddress);
  EXPECT_EQ(prog.card.Calls("INITIALIZECARD")[0].args[0], 25089);
  EXPECT_FALSE(prog.p.run.DemoMode);
}

TEST_F(ShockSetupCardTest, DemoRoutineTogglesBetweenDemoAndTheCard) {
  HandleCommand(prog.p, names::kTestDemo);
  EXPECT_FALSE(prog.p.run.DemoMode);
  EXPECT_FALSE(prog.Ticked(names::kTestDemo));
  HandleCommand(prog.p, names::kTestDemo);
  EXPECT_TRUE(prog.p.run.DemoMode);
  EXPECT_TRUE(prog.Ticked(names::kTestDemo));

  // With sample 4 reading 0, the switch back to the card is not made, and demo mode and its tick
  // stay.
  prog.card.SetSample(4, 0);
  HandleCommand(prog.p, names::kTestDemo);
  EXPECT_TRUE(prog.p.run.DemoMode);
  EXPECT_TRUE(prog.Ticked(names::kTestDemo));
}

}  // namespace
}  // namespace qtx::shock
