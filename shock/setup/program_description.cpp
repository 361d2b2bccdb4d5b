#include "shock/core/test_run.h"
#include "shock/core/shock_core.h"
#include "shock/core/shock_state.h"
#include "shock/setup/shock_setup.h"

namespace qtx::shock {

namespace {

// A profile may hold a pulse that cannot be fired as it stands (too long
// for its record at its sampling frequency, beyond a system limit): the
// status line says so at once, not only at the next Start.
void ApplyProfileAndSayWhyNoPulse(ShockProgram& p) {
  ApplyOpenedProfile(p);
  if (const std::string why = PulseRefusal(p); !why.empty()) SetStatus(p, why);
}

}  // namespace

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
                      .opened = ApplyProfileAndSayWhyNoPulse,
                      .openRoad = EndsRunOnChange(RunEnd::ProfileOpened)},
  };
  return description;
}

}  // namespace qtx::shock
