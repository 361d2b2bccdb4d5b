#pragma once
// A random program at power-on, its settling period over, with its setup
// handlers registered and its files in a fresh folder.
#include "random/core/tests/random_core_fixture.h"
#include "random/setup/random_setup.h"
#include "shared/testing/setup_program.h"

namespace qtx::random {

using SetupProgram =
    testing_support::SetupProgramOf<CoreProgram, RandomSetupDescription, &CoreProgram::StartSettled>;

}  // namespace qtx::random
