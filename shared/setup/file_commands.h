#pragma once
// What the three programs' file commands do alike around the common dialog:
// the masks and filter lists by program letter, the "cancelled" test of a
// returned name, and the question asked before a name ending in EXE.
#include <optional>
#include <string>
#include <string_view>

#include "shared/core/operator_dialogs.h"

namespace qtx::setup {

// The letter a program puts into its masks, from its description; each
// program has its own, so that its dialogs list only its own files.
struct ProgramFiles {
  char letter;

  std::string ProfileMask() const;  // "QTXFileR.*"
  std::string ProfileFilter() const;
  std::string ReportMask() const;        // "QTXTestR.*"
  std::string ReportSaveFilter() const;  // second entry written "ALL Reports"
  std::string ReportOpenFilter() const;
  std::string ExportMask() const;  // "QTXDataR.*"
  std::string ExportFilter() const;
  // The default profile's name as the base address look-up's instructions
  // give it: "qtxfiler.000".
  std::string DefaultProfileName() const;
};

// The profile and export dialogs' titles, alike in the three programs.
inline constexpr const char* kOpenProfileTitle = "QTX-4 Open Profile";
inline constexpr const char* kSaveProfileTitle = "QTX-4 Save Profile";
inline constexpr const char* kExportTitle = "QTX-4 Save Test Data";

// True when the dialog gave nothing usable: no answer, an empty one, or the
// mask it was preset with (the old dialog returned the mask on Cancel).
bool IsCancelledAnswer(const std::optional<std::string>& answer, std::string_view mask);

// The chosen path, or nothing when the dialog counts as cancelled.
std::optional<std::string> AskOpenPath(OperatorDialogs& dialogs, const std::string& title,
                                       const std::string& filter, const std::string& mask);
// As AskOpenPath for the Save dialog. With confirmExe a name ending in EXE
// (any case) is confirmed first, and No counts as cancelled.
std::optional<std::string> AskSavePath(OperatorDialogs& dialogs, const std::string& title,
                                       const std::string& filter, const std::string& mask,
                                       bool confirmExe = true);

// The Open Profile and Save Profile dialogs on a program's profile files,
// and the Export dialog on its test data files (a name ending in EXE is
// not questioned there).
std::optional<std::string> AskProfileToOpen(OperatorDialogs& dialogs, const ProgramFiles& files);
std::optional<std::string> AskProfileToSave(OperatorDialogs& dialogs, const ProgramFiles& files);
std::optional<std::string> AskExportPath(OperatorDialogs& dialogs, const ProgramFiles& files);

bool EndsInExe(std::string_view name);
inline constexpr const char* kExeQuestion =
    "You have chosen EXE as the file extension; do you want to continue to save this file?";

}  // namespace qtx::setup
