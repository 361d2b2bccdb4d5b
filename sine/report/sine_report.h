#pragma once
// The sine controller's printed report: one sideways page with the page
// frame and the live plot's log-log grid, the profile with its abort bands,
// the measured curves of the sweep from the response history, and the texts.
//
// The page is drawn from a snapshot of the program taken when the report is
// asked for, so it can be drawn and checked without a window, and printing
// changes nothing in the program but the printer's font size it remembers.
#include <cstdint>
#include <optional>
#include <string>

#include "shared/core/drawing_surface.h"
#include "shared/core/operator_dialogs.h"
#include "shared/core/profile_table.h"
#include "shared/report/report_printer.h"
#include "shared/report/report_snapshot.h"
#include "sine/core/sine_state.h"
#include "sine/core/window_names.h"

namespace qtx::sine {

struct SineProgram;

// Everything the report reads of the sine program: the main window's label
// captions and the checked View items, the run state every page reads
// (ReportSnapshot), and:
struct SineReportSnapshot : report::ReportSnapshot {
  // Test setup
  float lowerFreqLimit = 0;
  float upperFreqLimit = 0;
  float abortLimitDb = 0;
  float ch1Sensitivity = 0;
  float ch2Sensitivity = 0;
  float units = 0;
  float xZoom = 0;
  float yZoom = 0;
  float averageMask = 0;
  float transferChannel = 0;
  ProfileTable profile;  // rows 1 to 32 are read

  // The live plot's scales as its last grid left them.
  float xAxisScale = 0;
  float yAxisScale = 0;
  std::int16_t yDecades = 3;

  ResponseHistoryTable history{};
};

// The labels and menu items of frmJWQ that the report reads.
extern const std::array<const char*, 20> kReportLabels;
extern const std::array<const char*, 13> kReportMenus;

// Takes what the report needs from the program, as it stands.
SineReportSnapshot TakeReportSnapshot(const SineProgram& p);

// The channel whose ratio to the drive the transfer curve shows: the last
// checked View > Transfer Function > Output item, while the transfer setting
// names a channel. Nothing when either is missing: the page then has neither
// the curve nor its legend.
std::optional<int> TransferCurveChannel(const SineReportSnapshot& s);

// The page's printing procedures, in the order the report runs them. Each
// reads the page size afresh.
// Border, plot box, log-log grid for the current zoom, status boxes.
void PrintReportFrame(DrawingSurface& page, const SineReportSnapshot& s);
// The profile from the lower to the upper sweep limit with its abort bands.
void PrintProfile(DrawingSurface& page, const SineReportSnapshot& s);
// The measured curves of the sweep: the checked responses, the average, the
// drive and the transfer ratio, from the response history.
void PrintSelectedViews(DrawingSurface& page, const SineReportSnapshot& s);
// Status texts, axis numbers, title, edition header and legends.
void PrintReportText(DrawingSurface& page, const SineReportSnapshot& s);

// The whole report: the page turned sideways, the printer's font size kept
// in `savedFontSize` (when given) and set to 10, then the window image (a
// stored report picture is shown) or the four procedures and the end of the
// document. Failures are answered in the error box.
void PrintReport(report::ReportPrinter& printer, OperatorDialogs& dialogs, const SineReportSnapshot& s,
                 float* savedFontSize = nullptr);
// The same for the program as it stands, answering through its dialogs and
// keeping the font size in SavedPrinterFontSize.
void PrintReport(SineProgram& p, report::ReportPrinter& printer);

// The report as the printer layer installs it (report::InstallReportPrinter)
// and the header line its page prints (print_report.cpp).
extern const report::ProgramReport<SineProgram> kProgramReport;

}  // namespace qtx::sine
