/*
 * Describes the random program's report: its tag, print handler, menu item and header placing per
 * edition pair. PrintReport composes the page from a snapshot with four drawers.
 */
#include "random/core/random_core.h"
#include "random/core/random_program.h"
#include "random/report/random_report.h"

namespace qtx::random {

// constinit makes the descriptor a compile-time constant, ready before any program runs.
constinit const report::ProgramReport<RandomProgram> kProgramReport{
    .tag = "JVQ",
    .print = PrintReport,
    .printItem = names::kFilePrint,
    .header =
        {
            .product = kProduct,
            // By edition pair: codes 1-2, 3-4, ... 11-12.
            .places = {{
                {{4, 4}, 0.2, 0.039},
                {{6, 6}, 0.2, 0.039},
                {{3, 3}, 0.12, 0.039},
                {{3, 3}, 0.12, 0.039},
                {{4, 9}, 0.12, 0.039},
                {{3, 2}, 0.12, 0.039},
            }},
        },
};

void PrintReport(report::ReportPrinter& printer, OperatorDialogs& dialogs, const RandomReportSnapshot& s) {
  // The page is drawn in the listed order: frame, profile, selected views, then text.
  const report::ReportJob job =
      report::ReportJobOf(s, {PrintReportFrame, PrintProfile, PrintSelectedViews, PrintReportText});
  report::PrintReportPage(printer, dialogs, job);
}

void PrintReport(RandomProgram& p, report::ReportPrinter& printer) {
  // Without a dialogs object nothing is printed.
  if (!p.io.dialogs) return;
  // The page reads a snapshot taken once, not the live program.
  const RandomReportSnapshot snapshot = TakeReportSnapshot(p);
  PrintReport(printer, *p.io.dialogs, snapshot);
}

}  // namespace qtx::random
