#pragma once
// A random program on the stand-in card, put back to power-up, started and
// past System > Base Address with the card present: the start of every
// closed-loop test.
#include "random/core/random_core.h"
#include "random/core/random_program.h"
#include "shared/testing/stand_in_program.h"

namespace qtx::random {

class StandInProgramTest : public testing_support::StandInProgram<RandomProgram> {
 protected:
  // Power-on, then the settling period over.
  void PowerOn() override {
    StartController(p);
    StartupTimerElapsed(p);
  }
};

}  // namespace qtx::random
