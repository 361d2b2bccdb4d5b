#pragma once
// Report pictures: the live plot saved as a Windows bitmap and opened again
// into the plot, and the printer choice every later report uses. The same
// commands in the three programs, with each program's masks.
#include <optional>
#include <string>

#include "shared/core/operator_dialogs.h"
#include "shared/setup/file_commands.h"

namespace qtx::setup {

inline constexpr const char* kPrintingSuggestion =
    " For optimum quality of printed reports, print them out after the test rather than "
    "recalling them later for printing.";
inline constexpr const char* kPrintingSuggestionTitle = " Printing Suggestion";
inline constexpr const char* kSaveReportTitle = " QTX-4 Save Test Report";
inline constexpr const char* kOpenReportTitle = " QTX-4 Open Test Report";
inline constexpr const char* kPrinterSetupTitle = "QTX-4 Printer Setup";

// How a program's Save Report asks: its dialog title, whether the printing
// suggestion comes first, and which of the report filters it lists.
struct ReportSaveDialog {
  const char* title = kSaveReportTitle;
  bool printingSuggestion = true;
  bool openFilter = false;  // the Open Report filter in place of the save one
};

// Save Report: the printing suggestion, the Save dialog, the EXE question,
// then the picture as a bitmap under the error box. The saved path, or
// nothing when cancelled or given up (the old file then stays whole).
std::optional<std::string> SaveReportPicture(OperatorDialogs& dialogs, PlotPicture& picture,
                                             const ProgramFiles& files,
                                             const ReportSaveDialog& dialog = {});

// The picture saved as a bitmap under `path`, under the error box: Retry
// saves again, Cancel gives up. True once saved. A save of the file cut
// short before is put to the operator first (cut_short_save.h), as an open
// does.
bool SaveReportPictureAs(OperatorDialogs& dialogs, PlotPicture& picture, const std::string& path);

// Open Report: the Open dialog, then the picture loaded into the plot under
// the error box. The opened path, or nothing (the plot is then unchanged).
std::optional<std::string> OpenReportPicture(OperatorDialogs& dialogs, PlotPicture& picture,
                                             const ProgramFiles& files);

// Printer Setup: the platform's printer dialog; the choice stays with the
// platform's printer for every later report.
void ChoosePrinter(OperatorDialogs& dialogs);

}  // namespace qtx::setup
