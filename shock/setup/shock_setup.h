#pragma once
// The shock controller's setup menus and files: the Shock Setup, Test Setup,
// System and Inputs handlers, the File menu's profile, report, export and
// printer commands, the Tools data copy and the Help boxes. Its description
// gives the shared glue every handler under its menu item's control name.
#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "shock/core/shock_program.h"
#include "shared/core/error_box.h"
#include "shared/core/export_header.h"
#include "shared/setup/common_setup_commands.h"
#include "shared/setup/file_commands.h"
#include "shared/setup/help_texts.h"
#include "shared/setup/list_file.h"
#include "shared/setup/number_entry.h"
#include "shared/setup/number_item.h"
#include "shared/setup/profile_file.h"

namespace qtx::shock {

// ---- number-entry items (Shock Setup, Test Setup, System, Inputs)
// Every number-entry item of the shock program, as one table. Enter
// Frequency asks for a frequency and stores a duration; its entry is
// FrequencyEntry.
const setup::NumberItems<ShockProgram>& ShockNumberItems();
const setup::NumberEntry& FrequencyEntry();
// What Enter Time, Enter Frequency and the Sampling Frequency items answer
// when a pulse of `durationMs` would not fit its record at the sampling
// code `sampleRate` (the setting then stays), or nothing when it fits.
std::optional<std::string> PulseDurationProblem(float durationMs, float sampleRate);
// A test title as long as the window's designed caption (79 characters) and
// a little more: a longer one wraps over the plot and the page.
inline constexpr std::size_t kTitleLength = 80;
// The duration of a pulse whose half period is `hertz`, and back.
inline float DurationOfFrequency(double hertz) { return static_cast<float>(500.0 / hertz); }
// What an opened profile must meet: every setting that the pulse or the
// drive divides by, or that picks a shape, a sampling rate or a timer's
// interval, within what the menus can store.
const setup::ProfileChecks& ShockProfileChecks();

// ---- custom waveshape file
inline constexpr int kWaveshapeSamples = 1024;
using Waveshape = std::array<double, kWaveshapeSamples>;
inline constexpr const char* kCustomShapeTitle = "QTX-4 Open Custom Waveshape";
inline constexpr const char* kCustomShapeFilter =
    "All Waveshapes (QTXWaveC.*)|QTXWaveC.*|All WaveFiles (*.dat)|*.dat|All Files (*.*)|*.*";
inline constexpr const char* kCustomShapeMask = "QTXWaveC.*";
// A sample is in units of the pulse amplitude; one beyond this many times
// the amplitude is no pulse shape (and its drive would not fit any scale).
inline constexpr double kLargestWaveshapeSample = 100;
// The first 1024 items of the text, each a number of at most
// kLargestWaveshapeSample either way; whatever follows them is not read.
// The failure says which item stopped the read.
std::variant<Waveshape, FileError> ParseWaveshape(std::string text);
// Reads the whole file under the error box (Retry reads it again); the box
// names the file. Nothing when the operator gave up.
std::optional<Waveshape> ReadWaveshapeFile(OperatorDialogs& dialogs, const std::string& path);

// ---- files
inline constexpr const char* kSaveReportTitle = " QTX-4 Save Report";
// System > Base Address: the box's title, which the family's programs have
// always shared.
inline constexpr const char* kBaseAddressTitle = " JWQ System Setup";
inline constexpr const char* kCalibrationQuestion =
    "This will alter the JKQ calibration file; do you want to alter the file?";

// ---- export and clipboard
struct ExportData : ExportHeader {
  std::array<std::int16_t, kIoElements> io{};
  std::int16_t zeroLevel = 0;
  // Each channel's input level fraction of the pulse captured.
  float inputFraction = 0, ch2InputFraction = 0;
  float ch1Sensitivity = 0, ch2Sensitivity = 0;
  std::array<double, kRecordElements> reference{};
  float referenceAmplitude = 0;
  std::array<std::int16_t, kRecordElements> drive{};
  float sampleRateFactor = 1;
  int pulseCount = 0;
  LiveReadings live;
  std::int16_t driveLevelCode = 0;
  std::int16_t driveRange = 1;
};
inline constexpr int kExportSampleLines = 1024;
inline constexpr int kExportSetupLines = 64;

ExportData CollectExportData(ShockProgram& p);
// The file: 1024 sample rows, 64 setup rows, 16 trailer lines.
setup::ListLines ExportLines(const ExportData& d);
// The same rows with "," between items and a CR after each row.
std::string ClipboardText(const ExportData& d);

// ---- help
inline constexpr const char* kHelpFileName = "QTX32JKQ.html";
extern const setup::HelpMenu kShockHelp;

// ---- the setup's tables that the shared glue reads: its handlers, number
// items, help rows and profile checks (program_description.cpp)
std::vector<ControlCommand<ShockProgram>> SetupHandlers();
const SetupDescription<ShockProgram>& ShockSetupDescription();

}  // namespace qtx::shock
