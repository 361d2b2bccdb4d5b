#include "shared/setup/main_window_commands.h"

#include "shared/core/numbers.h"
#include "shared/setup/base_address.h"
#include "shared/setup/report_picture.h"

namespace qtx::setup {

std::int16_t ClickPrintColor(std::int16_t mode, WindowModel& window, const PrintColorItems& items) {
  const bool colors = mode != kPrintColors;
  window.Check(items.colors, colors);
  window.Check(items.monochrome, !colors);
  return colors ? kPrintColors : kPrintMonochrome;
}

void CopyPlotToClipboard(OperatorDialogs& dialogs, PlotPicture& picture) {
  dialogs.MessageBox(kCopyPlotText, MsgButtons::Ok, MsgIcon::None, kCopyPlotTitle);
  picture.CopyToClipboard();
}

void BaseAddressCommand(OperatorDialogs& dialogs, float& baseAddressSetting,
                        const std::function<void(std::int32_t address)>& setUpCard) {
  AskBaseAddress(dialogs, baseAddressSetting);
  if (setUpCard) setUpCard(RoundToInt32(baseAddressSetting));
}

std::string AutoSaveFilter(const ProgramFiles& files, std::string_view filterName) {
  const std::string mask = files.ReportMask();
  return " " + std::string(filterName) + " (" + mask + ")| " + mask + "| All Files (*.*)| *.* ";
}

std::optional<std::string> AskAutoSaveReportName(OperatorDialogs& dialogs,
                                                 const ProgramFiles& files,
                                                 std::string_view filterName) {
  const std::string mask = files.ReportMask();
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
