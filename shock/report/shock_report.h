#pragma once
// The classical shock controller's printed report: one sideways page with
// the page frame and the time-axis grid, the texts of the window's status
// panel and axes, and the curves of the views checked in the View menu.
//
// The page is drawn from a snapshot of the program taken when the report is
// asked for, so it can be drawn and checked without a window, and printing
// changes nothing in the program (the live plot keeps its own size).
#include <array>
#include <cstdint>
#include <string>

#include "shock/core/pulse_analysis.h"
#include "shock/core/shock_signals.h"
#include "shared/core/drawing_surface.h"
#include "shared/core/operator_dialogs.h"
#include "shared/report/report_printer.h"
#include "shared/report/report_snapshot.h"
#include "shock/core/window_names.h"

namespace qtx::shock {

struct ShockProgram;

// Everything the report reads of the shock program: the main window's label
// captions and view marks it repeats, the run state every page reads
// (ReportSnapshot), and:
struct ShockReportSnapshot : report::ReportSnapshot {
  // Run state
  float referenceAmplitude = 0;  // G peak
  float timeZoom = 1;
  float sampleRateFactor = 1;
  float amplitudeZoom = 1;

  // Test setup
  float units = 0;
  float abortLimitDb = 0;

  // The last pulse: its analysis (the Test Profile and the responses as the
  // screen shows them, integrals included) and its drive.
  PulseAnalysis analysis;
  std::array<std::int16_t, kRecordElements> driveWaveform{};
  // The spectrum as the live plot last computed it.
  std::array<float, kRecordElements> fftReal{};
  std::array<float, kRecordElements> fftImag{};
};

// The labels and menu items of frmJKQ that the report reads.
extern const std::array<const char*, 29> kReportLabels;
extern const std::array<const char*, 9> kReportMenus;

// Takes what the report needs from the program, as it stands.
ShockReportSnapshot TakeReportSnapshot(const ShockProgram& p);

// The page's printing procedures, in the order the report runs them. Each
// reads the page size afresh.
// Border, plot box with its time-axis grid, status boxes.
void PrintReportFrame(DrawingSurface& page, const ShockReportSnapshot& s);
// Status texts, axis numbers, title, edition header, axis unit and legends.
void PrintReportText(DrawingSurface& page, const ShockReportSnapshot& s);
// The curves of the checked views.
void PrintSelectedViews(DrawingSurface& page, const ShockReportSnapshot& s);

// The whole report: the page turned sideways, then the window image (a
// stored report picture is shown) or the three procedures and the end of
// the document. Failures are answered in the error box.
void PrintReport(report::ReportPrinter& printer, OperatorDialogs& dialogs, const ShockReportSnapshot& s);
// The same for the program as it stands, answering through its dialogs.
void PrintReport(ShockProgram& p, report::ReportPrinter& printer);

// The report as the printer layer installs it (report::InstallReportPrinter)
// and the header line its page prints (print_report.cpp).
extern const report::ProgramReport<ShockProgram> kProgramReport;

}  // namespace qtx::shock
