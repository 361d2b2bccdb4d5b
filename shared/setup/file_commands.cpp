/*
 * Builds each program's file masks and dialog filter lists from its one letter, and wraps the
 * common Open and Save dialogs so callers get either a usable path or nothing. AskOpenPath and
 * AskSavePath pass a title, filter and mask to OperatorDialogs, and both run the answer through
 * IsCancelledAnswer. AskSavePath may first ask about a name ending in EXE. The profile and export
 * helpers only pick the title, filter and mask for those two.
 */
#include "shared/setup/file_commands.h"

#include <cctype>

namespace qtx::setup {

namespace {
// Stem, then letter, then ".*": "QTXFile" with 'R' gives "QTXFileR.*".
std::string WithLetter(const char* stem, char letter) { return std::string(stem) + letter + ".*"; }

// The text after the last '/', or the whole path when there is none: "/data/QTXFileR.*" gives
// "QTXFileR.*".
std::string_view FileNamePart(std::string_view path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}
}  // namespace

std::string ProgramFiles::ProfileMask() const { return WithLetter("QTXFile", letter); }

std::string ProgramFiles::ProfileFilter() const {
  const std::string m = ProfileMask();
  return "All Profiles (" + m + ")|" + m + "|All Profiles (*.prf)|*.prf|All Files (*.*)|*.*";
}

std::string ProgramFiles::ReportMask() const { return WithLetter("QTXTest", letter); }

std::string ProgramFiles::ReportSaveFilter() const {
  const std::string m = ReportMask();
  return "All Reports (" + m + ")|" + m + "|ALL Reports (*.rpt)|*.rpt|All Files (*.*)|*.*";
}

std::string ProgramFiles::ReportOpenFilter() const {
  const std::string m = ReportMask();
  return "All Reports (" + m + ")|" + m + "|All Reports (*.rpt)|*.rpt|All Files (*.*)|*.*";
}

std::string ProgramFiles::ExportMask() const { return WithLetter("QTXData", letter); }

std::string ProgramFiles::ExportFilter() const {
  const std::string m = ExportMask();
  return "All Test Data(" + m + ")| " + m + "| All Files (*.*)| *.* ";
}

std::string ProgramFiles::DefaultProfileName() const {
  // The letter goes through unsigned char so std::tolower gets a valid argument; 'R' gives
  // "qtxfiler.000".
  return std::string("qtxfile") + static_cast<char>(std::tolower(static_cast<unsigned char>(letter))) + ".000";
}

bool IsCancelledAnswer(const std::optional<std::string>& answer, std::string_view mask) {
  // No answer and an empty string both count as cancelled before the mask is compared.
  if (!answer || answer->empty()) return true;
  // A dialog that hands back a folder with the mask as file name was left
  // without a choice as well.
  return *answer == mask || FileNamePart(*answer) == mask;
}

std::optional<std::string> AskOpenPath(OperatorDialogs& dialogs, const std::string& title,
                                       const std::string& filter, const std::string& mask) {
  auto answer = dialogs.OpenFile(FileDialogRequest{title, filter, mask});
  if (IsCancelledAnswer(answer, mask)) return std::nullopt;
  return answer;
}

bool EndsInExe(std::string_view name) {
  // Only the last three characters are compared, case-blind, with no dot required: "REPORT.Exe"
  // and "annexe" both match, and a name shorter than three never does.
  if (name.size() < 3) return false;
  const std::string_view tail = name.substr(name.size() - 3);
  return std::toupper(static_cast<unsigned char>(tail[0])) == 'E' &&
         std::toupper(static_cast<unsigned char>(tail[1])) == 'X' &&
         std::toupper(static_cast<unsigned char>(tail[2])) == 'E';
}

std::optional<std::string> AskSavePath(OperatorDialogs& dialogs, const std::string& title,
                                       const std::string& filter, const std::string& mask,
                                       bool confirmExe) {
  auto answer = dialogs.SaveFile(FileDialogRequest{title, filter, mask});
  // The EXE question comes before the cancelled test, and any answer but Yes ends the save with
  // nothing.
  if (confirmExe && answer && EndsInExe(*answer)) {
    const MsgAnswer sure = dialogs.MessageBox(kExeQuestion, MsgButtons::YesNo, MsgIcon::Stop);
    if (sure != MsgAnswer::Yes) return std::nullopt;
  }
  if (IsCancelledAnswer(answer, mask)) return std::nullopt;
  return answer;
}

}  // namespace qtx::setup

namespace qtx::setup {

std::optional<std::string> AskProfileToOpen(OperatorDialogs& dialogs, const ProgramFiles& files) {
  return AskOpenPath(dialogs, kOpenProfileTitle, files.ProfileFilter(), files.ProfileMask());
}

std::optional<std::string> AskProfileToSave(OperatorDialogs& dialogs, const ProgramFiles& files) {
  return AskSavePath(dialogs, kSaveProfileTitle, files.ProfileFilter(), files.ProfileMask());
}

std::optional<std::string> AskExportPath(OperatorDialogs& dialogs, const ProgramFiles& files) {
  // Export passes false, so a test data name ending in EXE is taken without the question; the
  // profile Save keeps the default true.
  return AskSavePath(dialogs, kExportTitle, files.ExportFilter(), files.ExportMask(), /*confirmExe=*/false);
}

}  // namespace qtx::setup
