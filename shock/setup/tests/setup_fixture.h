#pragma once
// A shock program at power-on with its setup handlers registered and its
// files in a fresh folder.
#include "shared/testing/setup_program.h"
#include "shock/core/tests/shock_core_fixture.h"
#include "shock/setup/shock_setup.h"

namespace qtx::shock {

using SetupProgram = testing_support::SetupProgramOf<CoreProgram, ShockSetupDescription, &CoreProgram::Start>;

}  // namespace qtx::shock
