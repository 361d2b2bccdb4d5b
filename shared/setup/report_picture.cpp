/*
 * Saves the live plot as a bitmap and loads one back into it, with every question and failure
 * going through the operator's dialogs. Save Report shows the optional printing suggestion, asks
 * for a path with the program's filter and mask, then hands the path to SaveReportPictureAs, which
 * asks MaySaveOver before writing and retries the bitmap save under the error box. Open Report
 * asks for a path, lets FileToOpen settle the file by trying a load, then loads that file again
 * under the retry box. Both return the chosen path only on success.
 */
#include "shared/setup/report_picture.h"

#include "shared/core/cut_short_save.h"
#include "shared/core/error_box.h"

namespace qtx::setup {

std::optional<std::string> SaveReportPicture(OperatorDialogs& dialogs, PlotPicture& picture,
                                             const ProgramFiles& files,
                                             const ReportSaveDialog& dialog) {
  if (dialog.printingSuggestion) {
    dialogs.MessageBox(kPrintingSuggestion, MsgButtons::Ok, MsgIcon::None,
                       kPrintingSuggestionTitle);
  }
  // The dialog lists the program's Open Report filter or its save filter, as the caller's
  // ReportSaveDialog chooses, always with the program's report mask.
  const auto path = AskSavePath(dialogs, dialog.title,
                                dialog.openFilter ? files.ReportOpenFilter()
                                                  : files.ReportSaveFilter(),
                                files.ReportMask());
  // Nothing comes back both when the dialog is cancelled and when the save is refused or given up.
  if (!path || !SaveReportPictureAs(dialogs, picture, *path)) return std::nullopt;
  return path;
}

bool SaveReportPictureAs(OperatorDialogs& dialogs, PlotPicture& picture, const std::string& path) {
  // A refusal from MaySaveOver stops before any write, so the file on disk is left as it was.
  if (!MaySaveOver(dialogs, path)) return false;
  return RunWithRetry(dialogs, [&] { return picture.SaveBitmap(path); });
}

std::optional<std::string> OpenReportPicture(OperatorDialogs& dialogs, PlotPicture& picture,
                                             const ProgramFiles& files) {
  const auto path =
      AskOpenPath(dialogs, kOpenReportTitle, files.ReportOpenFilter(), files.ReportMask());
  if (!path) return std::nullopt;
  // The load itself is the check: a picture that fails to load leaves the
  // one shown as it was.
  const auto source = FileToOpen(dialogs, *path, [&](const std::string& kept) -> std::optional<std::string> {
    // LoadBitmap reports success as an empty failure text, so the callback returns nothing on
    // success and the loader's text otherwise.
    std::string failure = picture.LoadBitmap(kept);
    if (failure.empty()) return std::nullopt;
    return failure;
  });
  if (!source) return std::nullopt;
  // The file FileToOpen settled on is loaded again, and a failure becomes a kErrInvalidPicture
  // error carrying the loader's text, so the operator can retry.
  const bool loaded = RunWithRetry(dialogs, [&]() -> std::optional<FileError> {
    const std::string failure = picture.LoadBitmap(*source);
    if (failure.empty()) return std::nullopt;
    return FileError{kErrInvalidPicture, failure};
  });
  if (!loaded) return std::nullopt;
  // The path the operator picked is returned, not the file FileToOpen loaded.
  return path;
}

void ChoosePrinter(OperatorDialogs& dialogs) { dialogs.PrinterSetup(); }

}  // namespace qtx::setup
