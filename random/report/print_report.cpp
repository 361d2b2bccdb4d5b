#include "random/core/random_program.h"
#include "random/report/random_report.h"

namespace qtx::random {

void PrintReport(report::ReportPrinter& printer, OperatorDialogs& dialogs, const RandomReportSnapshot& s) {
  report::ReportJob job;
  job.reportShown = IsOn(s.reportShown);
  job.procedures = report::ProceduresOf(s, {PrintReportFrame, PrintProfile, PrintSelectedViews, PrintReportText});
  report::PrintReportPage(printer, dialogs, job);
}

void PrintReport(RandomProgram& p, report::ReportPrinter& printer) {
  if (!p.io.dialogs) return;
  const RandomReportSnapshot snapshot = TakeReportSnapshot(p);
  PrintReport(printer, *p.io.dialogs, snapshot);
}

}  // namespace qtx::random
