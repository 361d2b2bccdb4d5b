#pragma once
// The sine controller's setup menus and files: the Sweep Setup, System,
// Inputs and Test Setup handlers, the File menu's profile, report, export
// and printer commands, Tools and Help, and the logic of the profile table
// editor frmProfile with its breakpoint calculator. Its description gives
// the shared glue every handler under its item's control name.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "shared/core/export_header.h"
#include "shared/setup/common_setup_commands.h"
#include "shared/setup/file_commands.h"
#include "shared/setup/help_texts.h"
#include "shared/setup/list_file.h"
#include "shared/setup/number_entry.h"
#include "shared/setup/number_item.h"
#include "shared/setup/profile_file.h"
#include "shared/setup/profile_grid.h"
#include "sine/core/sine_program.h"

namespace qtx::sine {

// ---- number-entry items (Sweep Setup, System, Inputs)
// The items whose box has fixed bounds, as one table. The dwell frequencies,
// the limits' warnings and the rate items depend on other settings and are
// built when clicked.
const setup::NumberItems<SineProgram>& SineNumberItems();
// What an opened profile must meet: the slots of the table above, the codes
// of the radio menus and the sweep rate and Mil-167 period, each within the
// bounds its item keeps, and the title's length.
const setup::ProfileChecks& SineProfileChecks();

// Lower Limit and Upper Limit, with their CAUTION warnings against the
// profile (its first point, the end of its rising points).
// The sweep's limits: the lower from 2 Hz to below the upper, the upper
// above the lower and at most 10000 Hz.
inline constexpr float kLowestLowerLimit = 2;
inline constexpr float kHighestUpperLimit = 10000;
setup::NumberEntry LowerLimitEntry(float firstPoint, float upperLimit);
setup::NumberEntry UpperLimitEntry(float profileEnd, float lowerLimit, float rangeTop = kHighestUpperLimit);
// Dwell Frequency #n: above the lower limit, a number below it reported.
setup::NumberEntry DwellFrequencyEntry(int n, float lowerLimit);

// Enter Time: the sweep time of a sweep type from the limits and the rate
// (minutes for logarithmic, seconds for linear), and the rate a time gives.
// Nothing when the type has no time, or the limits and rate give none (a
// rate or lower limit of 0, an upper limit not above the lower one).
std::optional<double> SweepTime(float sweepType, float lower, float upper, float rate);
std::optional<double> RateForTime(float sweepType, float lower, float upper, double time);
// The lowest sweep rate Enter Rate stores.
inline constexpr float kLowestSweepRate = 0.01f;

// ---- files
inline constexpr std::size_t kTitleLength = 65;
// System > Base Address: the box's title, which the family's programs have
// always shared.
inline constexpr const char* kBaseAddressTitle = " JWQ System Setup";
inline constexpr const char* kCalibrationQuestion =
    "This will alter the JWQ calibration file; do you want to alter the file?";
inline constexpr const char* kElapsedAfterOpen = " E.T. = 00:00:00";

// The test data of the sine program: the response history, the setup and
// profile rows and the trailer, as the export file (list text) and as the
// clipboard text (CR line ends), 1100 lines each.
struct ExportData : ExportHeader {
  ResponseHistoryTable history{};
  float elapsedAsTime = 0;
  float sweepCount = 0;
  float accel = 0, vel = 0, disp = 0;
};
inline constexpr int kExportLines = 1100;
ExportData CollectExportData(const SineProgram& p);
setup::ListLines ExportLines(const ExportData& d);
std::string ClipboardText(const ExportData& d);

// ---- help
inline constexpr const char* kHelpFileName = "QTX32JWQ.html";
extern const setup::HelpMenu kSineHelp;

// ---- the setup's tables that the shared glue reads: its handlers, number
// items, help rows and profile checks (program_description.cpp)
std::vector<ControlCommand<SineProgram>> SetupHandlers();
// An opened profile: the sweep to its first point, the card, the marks, the
// plot and an open editor to its settings; a run under way stops.
void ProfileOpened(SineProgram& p);
const SetupDescription<SineProgram>& SineSetupDescription();

// ---- profile table editor frmProfile (its logic; the window is in qt/)
inline constexpr const char* kEditorInstructions =
    "  Select And Enter The Desired Values In The Table; Use Breakpoints To Calculate Frequencies.";
inline constexpr const char* kEditorWarningTitle = "Modify Profile";

setup::ProfileGridLayout SineGridLayout();
// Each point's level by its segment's mode, both ways (System > Units).
const setup::LevelUnits& SineLevelUnits();

// The frequency at which a segment of mode `previous` at level lp meets the
// next one of mode `current` at level lc (the calculator raises lc to 0.001
// first), in the units of `units`; nothing for a pair that has no meeting
// point (equal modes, D or V with J, units neither English nor metric) or
// levels that give none (lp of 0, levels of opposite signs).
std::optional<double> BreakpointFrequency(float previous, float current, double lp, double lc,
                                          float units);

// The frequency of the profile's last rising point among rows 1 to 32, a
// point above the upper limit counting as the limit (as the profile check
// cuts it); the upper limit itself when no point rises.
float LastRisingPoint(const ProfileTable& profile, float upperLimit);
// The profile against the sweep limits and the system limits, with a
// message for each correction or excess, in row order.
void CheckProfileLimits(SineProgram& p);
// A profile and the sweep limits as the check corrects them, before they
// are put in force.
struct ProfileCheck {
  ProfileTable profile;
  float lower = 0;
  float upper = 0;
  float profileEnd = 0;
};
void CheckProfileLimits(ProfileCheck& c, const SineSetup& s, OperatorDialogs* dialogs);
inline constexpr const char* kInitialPointBelowLowerLimit =
    "The initial point must be equal to or greater than the Lower Limit.";
// The profile check would move the first point up to the lower limit and
// at or beyond the second point.
bool FirstPointPassesSecond(const ProfileTable& profile, float lowerLimit);
// File > New Profile's rows 1 to 32.
void ResetProfileRows(SineProgram& p);

class ProfileEditor {
 public:
  explicit ProfileEditor(SineProgram& program);

  // Form_Load.
  void Load();
  // The table changed elsewhere while the editor is open. After a units
  // switch the cells the switch changed are filled again and the values
  // typed but not yet updated stay, the levels converted into the new units;
  // any other change (New Profile, a band for every point) fills the grid
  // afresh, so that an update cannot put back rows the change replaced.
  void Refresh();
  // cmdBreakpoints_Click: the frequency cells of rows 2 to 31 from their
  // level and mode cells; nothing is stored.
  void Breakpoints();
  // cmdUpdate_Click: the grid into the table, CheckProfileLimits, the sweep
  // to the first point and the plot redrawn. A number that cannot be stored
  // is named in a message and nothing changes; a profile refused whole is
  // said in words and the grid shows the profile in force again.
  void Update();

  setup::ProfileGrid grid;

 private:
  void UpdateUnderRoad();
  void SayNotUpdated(const std::string& why);
  // Why the checked profile, with the LEVEL factor in force, would pass a
  // system limit's margin between its limits; nothing when it keeps it.
  std::optional<std::string> LevelPastLimits(const ProfileCheck& checked);
  void ShowCorrectedFrequencies(const ProfileTable& typed, const ProfileTable& checked);
  SineProgram& p_;
};

}  // namespace qtx::sine
