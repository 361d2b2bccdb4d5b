#pragma once
// A program against the stand-in card library, the card and its shaker put
// back to power-up, the program powered on and out of demo mode as
// System > Base Address leaves it with the card present: the start of every
// closed-loop test. A program's fixture says how its tests power it on:
//
//   class StandInProgramTest : public testing_support::StandInProgram<MyProgram> {
//     void PowerOn() override { StartController(p); StartupTimerElapsed(p); }
//   };
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "card/card_driver.h"
#include "card/testing/standin_card.h"
#include "shared/core/controller_program.h"
#include "shared/core/system_paths.h"
#include "shared/testing/fake_clock.h"
#include "shared/testing/scripted_dialogs.h"

namespace qtx::testing_support {

template <ControllerProgram Program>
class StandInProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("QTX_CARD_OPEN_LOOP");
    card = LoadFreshStandInCard(ProgramDirectory());
    p.io.card = &CardOf(*card);
    p.io.dialogs = &dialogs;
    p.io.clock = &clock;
    PowerOn();
    InitializeCard(p);
    CheckCardBus(p);
    ASSERT_FALSE(p.run.DemoMode) << "the stand-in card did not pass the bus check";
  }
  // The stand-in reads its switches at every call: a test's must not reach
  // the next test of the process.
  void TearDown() override {
    unsetenv("QTX_CARD_OPEN_LOOP");
    unsetenv("QTX_CARD_REMOTE_LINES");
  }

  // The program's power-on, through whatever its tests begin after.
  virtual void PowerOn() = 0;
  // The card the program is given from power-on: the stand-in, or a card
  // that passes to it and records what it was given.
  virtual CardDriver& CardOf(CardDriver& standIn) { return standIn; }

  Program p;
  std::unique_ptr<CardDriver> card;
  ScriptedDialogs dialogs;
  FakeClock clock;
};

}  // namespace qtx::testing_support
