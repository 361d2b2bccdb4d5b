#pragma once
// The profile file of the three controller programs: 64 lines of a setting
// slot and a profile row (slot i, Frequency, Mode, Level, AbortDb, Spare,
// Comment of row i), then the test title, the accelerometer model and its
// serial number, one text a line. The last three lines may be missing.
#include <optional>
#include <string>
#include <variant>

#include "shared/core/error_box.h"
#include "shared/core/list_text.h"
#include "shared/core/profile_table.h"
#include "shared/setup/list_file.h"

namespace qtx::setup {

inline constexpr int kProfileFileRows = 64;
// Raised for a file that reads as a profile but goes on after line 67.
inline constexpr int kErrBadFileFormat = 321;

// What a profile file holds. Slot 0 and row 0 are never in the file.
struct ProfileFileContent {
  TestSetupVector setup{};
  ProfileTable profile;
  std::optional<std::string> title;  // nothing: the file has no such line
  std::optional<std::string> model;
  std::optional<std::string> serial;
};

ListLines ProfileFileLines(const TestSetupVector& setup, const ProfileTable& profile,
                           const std::string& title, const std::string& model,
                           const std::string& serial);

// Reads a whole profile from the reader and checks it: a short file, a
// damaged item or text after the last line gives the error, never a part.
std::variant<ProfileFileContent, FileError> ReadProfileContent(ListTextReader& reader);

// Writes the profile file under the error box; false when the operator gave
// up (the old file, if any, is then untouched).
bool WriteProfileFile(OperatorDialogs& dialogs, const std::string& path,
                      const TestSetupVector& setup, const ProfileTable& profile,
                      const std::string& title, const std::string& model,
                      const std::string& serial);

// Reads and checks the whole file under the error box (Retry reads it again
// from the start). Nothing when the operator gave up.
std::optional<ProfileFileContent> ReadProfileFile(OperatorDialogs& dialogs,
                                                  const std::string& path);

// Puts what was read into the program's state: slots 1 to 64, rows 1 to 64
// (all six columns) and the texts the file holds.
void ApplyProfileContent(const ProfileFileContent& content, TestSetupVector& setup,
                         ProfileTable& profile, std::string& title, std::string& model,
                         std::string& serial);

}  // namespace qtx::setup
