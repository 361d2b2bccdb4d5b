#include "shared/setup/report_picture.h"

#include "shared/core/error_box.h"

namespace qtx::setup {

std::optional<std::string> SaveReportPicture(OperatorDialogs& dialogs, PlotPicture& picture,
                                             const ProgramFiles& files,
                                             const ReportSaveDialog& dialog) {
  if (dialog.printingSuggestion) {
    dialogs.MessageBox(kPrintingSuggestion, MsgButtons::Ok, MsgIcon::None,
                       kPrintingSuggestionTitle);
  }
  const auto path = AskSavePath(dialogs, dialog.title,
                                dialog.openFilter ? files.ReportOpenFilter()
                                                  : files.ReportSaveFilter(),
                                files.ReportMask());
  if (!path || !SaveReportPictureAs(dialogs, picture, *path)) return std::nullopt;
  return path;
}

bool SaveReportPictureAs(OperatorDialogs& dialogs, PlotPicture& picture, const std::string& path) {
  return RunWithRetry(dialogs, [&]() -> std::optional<FileError> {
    const std::string failure = picture.SaveBitmap(path);
    if (failure.empty()) return std::nullopt;
    return FileError{kErrPathFileAccess, failure};
  });
}

std::optional<std::string> OpenReportPicture(OperatorDialogs& dialogs, PlotPicture& picture,
                                             const ProgramFiles& files) {
  const auto path =
      AskOpenPath(dialogs, kOpenReportTitle, files.ReportOpenFilter(), files.ReportMask());
  if (!path) return std::nullopt;
  const bool loaded = RunWithRetry(dialogs, [&]() -> std::optional<FileError> {
    const std::string failure = picture.LoadBitmap(*path);
    if (failure.empty()) return std::nullopt;
    return FileError{kErrInvalidPicture, failure};
  });
  if (!loaded) return std::nullopt;
  return path;
}

void ChoosePrinter(OperatorDialogs& dialogs) { dialogs.PrinterSetup(); }

}  // namespace qtx::setup
