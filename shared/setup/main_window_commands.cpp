/*
 * Runs the shared main-window commands on the dialogs, window model, picture and program data
 * passed in, leaving each program's state to its caller.
 */
#include "shared/setup/main_window_commands.h"

#include "shared/core/numbers.h"
#include "shared/setup/base_address.h"
#include "shared/setup/report_picture.h"

namespace qtx::setup {

PrintColor ClickPrintColor(PrintColor mode, WindowModel& window, const PrintColorItems& items) {
  // Works as a toggle: kColors turns into kMonochrome, and any other mode, monochrome included,
  // turns into kColors; both checks follow the result.
  const bool colors = mode != PrintColor::kColors;
  window.Check(items.colors, colors);
  window.Check(items.monochrome, !colors);
  return colors ? PrintColor::kColors : PrintColor::kMonochrome;
}

void CopyPlotToClipboard(OperatorDialogs& dialogs, PlotPicture& picture) {
  dialogs.MessageBox(kCopyPlotText, MsgButtons::Ok, MsgIcon::None, kCopyPlotTitle);
  // The box offers only Ok and its answer is not read, so the copy always follows.
  picture.CopyToClipboard();
}

void BaseAddressCommand(OperatorDialogs& dialogs, std::string_view title, float& baseAddressSetting,
                        const std::function<void(std::int32_t address)>& setUpCard) {
  AskBaseAddress(dialogs, title, baseAddressSetting);
  // The card is set up on every path out of the dialog, at the setting as it now stands.
  if (setUpCard) setUpCard(RoundToInt32(baseAddressSetting));
}

std::string AutoSaveFilter(const ProgramFiles& files, std::string_view filterName) {
  const std::string mask = files.ReportMask();
  // With letter 'R' and "All Reports": " All Reports (QTXTestR.*)| QTXTestR.*| All Files (*.*)|
  // *.* ".
  return " " + std::string(filterName) + " (" + mask + ")| " + mask + "| All Files (*.*)| *.* ";
}

std::optional<std::string> AskAutoSaveReportName(OperatorDialogs& dialogs,
                                                 const ProgramFiles& files,
                                                 std::string_view filterName) {
  const std::string mask = files.ReportMask();
  // SaveFile is called directly, so no EXE question is asked here.
  auto answer = dialogs.SaveFile(FileDialogRequest{kAutoSaveTitle, AutoSaveFilter(files, filterName), mask});
  if (IsCancelledAnswer(answer, mask)) return std::nullopt;
  return answer;
}

bool SaveReportAutomatically(OperatorDialogs& dialogs, PlotPicture& picture,
                             const std::string& path) {
  if (path.empty()) {
    dialogs.MessageBox(kNoReportNameText, MsgButtons::Ok, MsgIcon::Information, kAutoSaveTitle);
    return false;
  }
  return SaveReportPictureAs(dialogs, picture, path);
}

}  // namespace qtx::setup
