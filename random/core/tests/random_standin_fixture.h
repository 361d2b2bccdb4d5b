#pragma once
// A random program on the stand-in card, put back to power-up, started and
// past System > Base Address with the card present: the start of every
// closed-loop test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "card/testing/standin_card.h"
#include "random/core/random_core.h"
#include "random/core/random_program.h"
#include "shared/core/system_paths.h"
#include "shared/testing/fake_clock.h"
#include "shared/testing/scripted_dialogs.h"

namespace qtx::random {

class StandInProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("QTX_CARD_OPEN_LOOP");
    card = LoadFreshStandInCard(ProgramDirectory());
    p.io.card = card.get();
    p.io.dialogs = &dialogs;
    p.io.clock = &clock;
    StartController(p);
    StartupTimerElapsed(p);
    InitializeCard(p);
    CheckCardBus(p);
    ASSERT_EQ(p.run.DemoMode, 0) << "the stand-in card did not pass the bus check";
  }
  void TearDown() override { unsetenv("QTX_CARD_OPEN_LOOP"); }

  RandomProgram p;
  std::unique_ptr<CardDriver> card;
  ScriptedDialogs dialogs;
  FakeClock clock;
};

}  // namespace qtx::random
