#pragma once
// The random controller's printed report: one sideways page with the page
// frame and the live plot's log-log grid, the reference profile with its
// abort bands, the measured curves of the views shown, and the texts.
//
// The page is drawn from a snapshot of the program taken when the report is
// asked for, so it can be drawn and checked without a window, and printing
// changes nothing in the program.
#include <array>
#include <cstdint>
#include <string>

#include "random/core/random_signals.h"
#include "shared/core/drawing_surface.h"
#include "shared/core/operator_dialogs.h"
#include "shared/report/report_page.h"
#include "shared/report/report_printer.h"
#include "shared/report/report_snapshot.h"
#include "random/core/window_names.h"

namespace qtx::random {

struct RandomProgram;

struct ReportProfileRow {
  float frequency = 0;  // Hz
  float level = 0;      // ASD, g^2/Hz or (m/s^2)^2/Hz
  float abortDb = 0;
};

// Profile rows the report reads: 1 to 32 (row 0 is never a breakpoint).
inline constexpr int kReportProfileRows = 32;

// Everything the report reads of the random program: the main window's
// label captions and the checked menu items it reads, the run state every
// page reads (ReportSnapshot), and:
struct RandomReportSnapshot : report::ReportSnapshot {
  // Run state
  bool demoMode = false;
  // Blocks summed per channel 1 to 4 since the averages were cleared
  // (channel 1's is LoopCount).
  std::array<int, 5> loopCount{};

  // Test setup
  float units = 0;
  float xZoom = 0;
  float yZoom = 0;
  float averageMask = 0;
  float transferChannel = 0;
  std::array<ReportProfileRow, kReportProfileRows + 2> profile{};  // rows 0..33, 33 always empty

  // The live plot's scales as its last grid left them.
  float xAxisScale = 0;
  float yAxisScale = 0;
  std::int16_t yDecades = 3;
  float spectrumDisplayScale = 1;

  // Signals
  float freqScale = 1;
  std::array<std::array<float, kSpectrumLines + 1>, 5> responseSum{};  // channels 1..4
  std::array<float, kAnalysisLines + 1> driveSpectrum{};
  // Raw samples 0..1024 of the last block: channel 1 from the acquisition
  // buffer, channels 2 to 4 from their waveform copies.
  std::array<std::array<std::int16_t, kBlockPoints + 1>, 5> waveform{};
};

// The labels and menu items of frmJVQ that the report reads.
extern const std::array<const char*, 27> kReportLabels;
extern const std::array<const char*, 14> kReportMenus;

// Takes what the report needs from the program, as it stands.
RandomReportSnapshot TakeReportSnapshot(RandomProgram& p);

// The page's printing procedures, in the order the report runs them. Each
// reads the page size afresh.
// Border, plot box, log-log grid for the current zoom, status boxes.
void PrintReportFrame(DrawingSurface& page, const RandomReportSnapshot& s);
// Reference profile and, when View > Abort Limits is checked, its bands.
void PrintProfile(DrawingSurface& page, const RandomReportSnapshot& s);
// Measured curves of the checked views and, in demo mode, the demo mark.
void PrintSelectedViews(DrawingSurface& page, const RandomReportSnapshot& s);
// The dash of channel `channel`'s response on a monochrome page, which its
// legend shows; solid for any other channel.
report::DashPattern ChannelDash(int channel);
// Status texts, axis numbers, title, edition header and legends.
void PrintReportText(DrawingSurface& page, const RandomReportSnapshot& s);

// The whole report: the page turned sideways, then the window image (a
// stored report picture is shown) or the four procedures and the end of the
// document. Failures are answered in the error box.
void PrintReport(report::ReportPrinter& printer, OperatorDialogs& dialogs, const RandomReportSnapshot& s);
// The same for the program as it stands, answering through its dialogs.
void PrintReport(RandomProgram& p, report::ReportPrinter& printer);

// The report as the printer layer installs it (report::InstallReportPrinter)
// and the header line its page prints (print_report.cpp).
extern const report::ProgramReport<RandomProgram> kProgramReport;

}  // namespace qtx::random
