#pragma once
// The random controller's setup menus and files: the File menu's profile,
// report, export and printer commands, the System, Inputs, Profile Setup,
// Test Setup, Tools and Help handlers, and the logic of the profile table
// editor frmProfile. Its description gives the shared glue every handler
// under its menu item's control name.
#include <cstddef>
#include <string>
#include <vector>

#include "random/core/menu_commands.h"
#include "random/core/random_program.h"
#include "shared/setup/common_setup_commands.h"
#include "shared/setup/file_commands.h"
#include "shared/setup/help_texts.h"
#include "shared/setup/number_entry.h"
#include "shared/setup/number_item.h"
#include "shared/setup/profile_file.h"
#include "shared/setup/profile_grid.h"

namespace qtx::random {

// ---- number-entry items (System, Inputs, Test Setup, Profile Setup)
// Every number-entry item of the random program, as one table.
const setup::NumberItems<RandomProgram>& RandomNumberItems();
// What an opened profile must meet: the slots of the table above and the
// settings of the radio menus that compute with their code, each within the
// bounds its menu keeps, and the title's length.
const setup::ProfileChecks& RandomProfileChecks();

// ---- files
// Test Setup > Title keeps this many characters, and a profile's title may
// have no more.
inline constexpr std::size_t kTitleLength = 65;
inline constexpr const char* kNoAveragesMessage =
    "There is no test data yet: no spectrum has been averaged since the averages were cleared. "
    "Run the test until the loop count shows blocks, then try again.";
// System > Base Address: the box's title, which the family's programs have
// always shared.
inline constexpr const char* kBaseAddressTitle = " JWQ System Setup";
inline constexpr const char* kCalibrationQuestion =
    "This will alter the JVQ calibration file; do you want to alter the file?";

// ---- help
inline constexpr const char* kHelpFileName = "QTX32JVQ.html";
extern const setup::HelpMenu kRandomHelp;

// ---- the setup's tables that the shared glue reads: its handlers, number
// items, help rows and profile checks (program_description.cpp)
std::vector<ControlCommand<RandomProgram>> SetupHandlers();
// An opened profile's settings take effect at once; the plot and an open
// editor show it.
void ProfileOpened(RandomProgram& p);
const SetupDescription<RandomProgram>& RandomSetupDescription();

// ---- profile table editor frmProfile (its logic; the window is in qt/)
inline constexpr const char* kEditorInstructions =
    "  Select And Enter The Desired Values In The Table; Use Update Profile To Save "
    "Changes.                   If the ASD levels are specified in slopes use the "
    "following formulas:  The formula to calculate slope is    Slope = 10*Log( ASD2/ASD1 "
    "), so the inverse formula is ASD2 = ASD1*Log-1( .1*Slope ). Calculate  the #Octaves "
    "with #Oct = 3.322*LOG(F2/F1) and multiply the #Octaves by the slope to get the Db  "
    "difference.Calculate the next point with the inverse slope formula.";
inline constexpr const char* kEditorWarningTitle = "Profile Setup Parameters";
inline constexpr const char* kFirstPointWarning =
    "Warning: For best results and to minimize displacement the ASD level of the first point "
    "should be at least 6 db below that of the second point. Specify two initial points one "
    "line-width apart ( 5 Hertz on the 2 Khz range ) to give a low-frequency cutoff.";

setup::ProfileGridLayout RandomGridLayout();
// Every point's ASD level by the ASD factor, both ways (System > Units).
const setup::LevelUnits& RandomLevelUnits();

class ProfileEditor {
 public:
  explicit ProfileEditor(RandomProgram& program);

  // Form_Load.
  void Load();
  // The table changed elsewhere while the editor is open: the cells it
  // changed are filled again, the values typed but not yet updated stay;
  // after a units switch the levels typed stay in the new units.
  void Refresh();
  // cmdUpdate_Click: the grid into the table, then the test re-initialised,
  // the profile checked and the plot redrawn. A number that cannot be stored
  // is named in a message and nothing changes.
  // Its road (the setup description's profileEditorUpdate) ends a running
  // test once the grid has been stored, before it replaces the profile.
  void Update();

  setup::ProfileGrid grid;

 private:
  void UpdateUnderRoad();
  RandomProgram& p_;
};

}  // namespace qtx::random
