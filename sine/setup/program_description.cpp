/*
 * Gathers the sine program's setup pieces into one description: its handlers, number items, unit
 * slots, help, report and calibration texts, profile checks and the profile file's callbacks, with
 * a test under way ending when a profile opens.
 */
#include "sine/core/sine_core.h"
#include "sine/core/sine_state.h"
#include "sine/setup/sine_setup.h"

namespace qtx::sine {

const SetupDescription<SineProgram>& SineSetupDescription() {
  // The static local is built on the first call only, so every caller shares the same description.
  static const SetupDescription<SineProgram> description{
      .core = SineCoreDescription,
      .handlers = SetupHandlers,
      .numberItems = SineNumberItems,
      .units = {Units, MaxAcceleration, MaxVelocity, MaxDisplacement},
      .help = kSineHelp,
      .saveReport = {setup::kSaveReportTitle, /*printingSuggestion=*/false, /*openFilter=*/true},
      .calibrationQuestion = kCalibrationQuestion,
      .calibrationBlock = kCalibrationBlock,
      .titleLength = kTitleLength,
      .accelBoxesPreset = true,
      .dllVersion = [](const SineProgram& p) { return p.run.DllVersion; },
      .profileChecks = SineProfileChecks,
      .profileFile = {.fileTitle = setup::TitleOnLabel<SineProgram>,
                      .keepTitle = nullptr,
                      .opened = ProfileOpened,
                      .openRoad = EndsRunOnChange(RunEnd::ProfileOpened)},
      // A test under way goes on, on the new profile from the next pass.
      .profileEditorUpdate = kAdjusts<Profile>,
  };
  // The reference stays valid after the return because it points at that static.
  return description;
}

}  // namespace qtx::sine
