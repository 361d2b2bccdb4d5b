/*
 * Describes the program's report and prints its page. The program-level PrintReport snapshots the
 * program's state and passes it to the printer-level overload, along with the operator dialogs and
 * the place to keep the printer's font size. That overload prints one page from the frame,
 * profile, selected-views and text steps. Before drawing, a settings hook records the page's font
 * size and switches it to 10.
 */
#include "sine/core/sine_core.h"
#include "sine/core/sine_program.h"
#include "sine/report/sine_report.h"

namespace qtx::sine {

constinit const report::ProgramReport<SineProgram> kProgramReport{
    .tag = "JWQ",
    .print = PrintReport,
    .printItem = names::kFilePrint,
    .header =
        {
            .product = kProduct,
            // By edition pair: codes 1-2, 3-4, ... 11-12.
            .places = {{
                {{3, 3}, 0.2, 0.04},
                {{5, 6}, 0.2, 0.04},
                {{3, 3}, 0.12, 0.039},
                {{3, 3}, 0.12, 0.039},
                {{3, 8}, 0.12, 0.039},
                {{2, 2}, 0.12, 0.039},
            }},
        },
};

namespace {

constexpr double kReportFontSize = 10;

}  // namespace

void PrintReport(report::ReportPrinter& printer, OperatorDialogs& dialogs, const SineReportSnapshot& s,
                 float* savedFontSize) {
  report::ReportJob job = report::ReportJobOf(s, {PrintReportFrame, PrintProfile, PrintSelectedViews, PrintReportText});
  // The font size found here is what Exit gives back to the printer.
  job.settings = [savedFontSize](DrawingSurface& page) {
    if (savedFontSize) *savedFontSize = static_cast<float>(page.FontSize());
    page.SetFontSize(kReportFontSize);
  };
  report::PrintReportPage(printer, dialogs, job);
}

void PrintReport(SineProgram& p, report::ReportPrinter& printer) {
  // Without dialogs nothing is snapshotted or printed.
  if (!p.io.dialogs) return;
  const SineReportSnapshot snapshot = TakeReportSnapshot(p);
  PrintReport(printer, *p.io.dialogs, snapshot, &p.run.SavedPrinterFontSize);
}

}  // namespace qtx::sine
