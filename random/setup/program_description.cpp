/*
 * Gathers the random program's setup tables and hooks into the one SetupDescription that the
 * shared setup glue reads: the core description, handlers, number items, unit slots, help, profile
 * checks and profile-file callbacks. It is built on first call and kept for the program's life.
 */
#include "random/core/random_core.h"
#include "random/core/random_state.h"
#include "random/setup/random_setup.h"

namespace qtx::random {

const SetupDescription<RandomProgram>& RandomSetupDescription() {
  // Designated initializers must follow the member order of SetupDescription, and any member left
  // out keeps its default.
  static const SetupDescription<RandomProgram> description{
      .core = RandomCoreDescription,
      .handlers = SetupHandlers,
      .numberItems = RandomNumberItems,
      .units = {Units, MaxAcceleration, MaxVelocity, MaxDisplacement},
      .help = kRandomHelp,
      // The printing suggestion first, and the Save Report filter.
      .saveReport = {},
      .calibrationQuestion = kCalibrationQuestion,
      .calibrationBlock = kCalibrationBlock,
      .titleLength = kTitleLength,
      .accelBoxesPreset = true,
      .dllVersion = [](const RandomProgram& p) { return p.card.DllVersion; },
      .profileChecks = RandomProfileChecks,
      .profileFile = {.fileTitle = [](RandomProgram& p) { return TitleForFiles(p); },
                      .keepTitle = setup::KeepTitleInRun<RandomProgram>,
                      .opened = ProfileOpened,
                      .openRoad = EndsRunOnChange(RunEnd::ProfileOpened)},
      // The setup is applied afresh on the table stored.
      .profileEditorUpdate = EndsRunOnChange(RunEnd::SetupChanged),
  };
  return description;
}

}  // namespace qtx::random
