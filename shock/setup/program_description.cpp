#include "shock/core/test_run.h"
#include "shock/core/shock_core.h"
#include "shock/core/shock_state.h"
#include "shock/setup/shock_setup.h"

namespace qtx::shock {

const SetupDescription<ShockProgram>& ShockSetupDescription() {
  static const SetupDescription<ShockProgram> description{
      .core = ShockCoreDescription,
      .handlers = SetupHandlers,
      .numberItems = ShockNumberItems,
      .units = {Units, MaxAcceleration, MaxVelocity, MaxDisplacement},
      .help = kShockHelp,
      .saveReport = {kSaveReportTitle, /*printingSuggestion=*/false, /*openFilter=*/true},
      .calibrationQuestion = kCalibrationQuestion,
      .calibrationBlock = kCalibrationBlock,
      .titleLength = kTitleLength,
      .accelBoxesPreset = false,
      .dllVersion = [](const ShockProgram& p) { return p.card.DllVersion; },
      .profileChecks = ShockProfileChecks,
      .profileFile = {.fileTitle = setup::TitleOnLabel<ShockProgram>,
                      .keepTitle = setup::KeepTitleInRun<ShockProgram>,
                      // A pulse that cannot be fired as it stands (too long
                      // for its record at its sampling frequency, beyond a
                      // system limit) is said at once (SayWhyNoPulse).
                      .opened = ApplyOpenedProfile,
                      .openRoad = EndsRunOnChange(RunEnd::ProfileOpened)},
  };
  return description;
}

}  // namespace qtx::shock
