#pragma once
// A sine program at power-on, the calibration box cancelled, with its setup
// handlers registered and its files in a fresh folder.
#include "shared/testing/setup_program.h"
#include "sine/core/tests/sine_core_fixture.h"
#include "sine/setup/sine_setup.h"

namespace qtx::sine {

using SetupProgram = testing_support::SetupProgramOf<CoreProgram, SineSetupDescription, &CoreProgram::Start>;

}  // namespace qtx::sine
