#pragma once
// What every program's export carries beside its own data: the setting
// vector and profile, the profile's name and the test title, the
// accelerometer, and the date and time the export was taken.
#include <string>

#include "shared/core/clock.h"
#include "shared/core/controller_run_state.h"
#include "shared/core/profile_table.h"

namespace qtx {

struct ExportHeader {
  TestSetupVector setup{};
  ProfileTable profile;
  std::string profileName, title, model, serial, dateText, timeText;
};

// The header as the program stands now, with the title as the program
// names it; no date or time without a clock.
void CollectExportHeader(ExportHeader& d, const ProgramSetup& setup, const ControllerRunState& run,
                         const Clock* clock, std::string title);

}  // namespace qtx
