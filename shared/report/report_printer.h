#pragma once
// The print driver that the three reports share: the printer as a report
// page sees it, and the error policy of the printing procedures.
//
// Error policy. Every drawing call of a printing procedure is one statement
// under the error box (Retry runs the call again, Cancel leaves that
// procedure only: the report goes on with its next procedure and still ends
// the document). A failure of the driver's own statements (turning the page,
// printing the window image, ending the document) offers the same box, and
// Cancel there leaves the print: the unfinished document is discarded so
// that it never turns up in front of the next printout.
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include "shared/core/drawing_surface.h"
#include "shared/core/edition_table.h"
#include "shared/core/error_box.h"
#include "shared/core/operator_dialogs.h"
#include "shared/core/program_codes.h"

namespace qtx::report {

// The program's printer as the report draws on it.
class ReportPrinter {
 public:
  virtual ~ReportPrinter() = default;

  // The current page, in the printer's own units; drawing on it starts the
  // document when none is open.
  virtual DrawingSurface& Page() = 0;
  // Turns the printer's pages sideways (the long side horizontal). The
  // orientation stays set after the report.
  virtual std::optional<FileError> SetLandscape() = 0;
  // Prints the main window's image, as shown on screen, as a page of its own.
  virtual std::optional<FileError> PrintWindowImage() = 0;
  // Ends the document, which sends the page.
  virtual std::optional<FileError> EndDoc() = 0;
  // Throws the unfinished document away; nothing of it is sent.
  virtual void KillDoc() = 0;
  // The failure of the last call made on Page(), reported once; nothing when
  // it succeeded.
  virtual std::optional<FileError> TakeDrawError() { return std::nullopt; }
};

// A printing procedure: draws on the page it is given and reads nothing but
// its own inputs.
using PrintingProcedure = std::function<void(DrawingSurface& page)>;

// The procedures of a page that draws from one snapshot of its program, in
// the order given: each step is called with the page and the snapshot, which
// must outlive the procedures.
template <typename Snapshot>
std::vector<PrintingProcedure> ProceduresOf(const Snapshot& snapshot,
                                            std::initializer_list<void (*)(DrawingSurface&, const Snapshot&)> steps) {
  std::vector<PrintingProcedure> procedures;
  for (const auto step : steps) {
    procedures.push_back([&snapshot, step](DrawingSurface& page) { step(page, snapshot); });
  }
  return procedures;
}

// Runs one printing procedure with every call on the page under the error
// box. True when it ran to its end, false when the operator cancelled it.
bool RunPrintingProcedure(ReportPrinter& printer, OperatorDialogs& dialogs, const PrintingProcedure& procedure);

// One report: what PrintReport does.
struct ReportJob {
  // A stored report picture is on the plot, so the window's image is
  // printed instead of the page.
  bool reportShown = false;
  // The driver's own page settings between turning the page and the
  // window-image test (a report may set its font size there); its calls
  // are statements of the driver, so Cancel there leaves the print.
  PrintingProcedure settings;
  // The page's printing procedures, in order.
  std::vector<PrintingProcedure> procedures;
};

// The report of a page that draws from one snapshot of its program: the
// window image when the snapshot says a stored report picture is shown, else
// the steps in the order given (ProceduresOf).
template <typename Snapshot>
ReportJob ReportJobOf(const Snapshot& snapshot,
                      std::initializer_list<void (*)(DrawingSurface&, const Snapshot&)> steps) {
  ReportJob job;
  job.reportShown = snapshot.reportShown;
  job.procedures = ProceduresOf(snapshot, steps);
  return job;
}

// Turns the page sideways, then prints either the window image or the
// page's procedures followed by the end of the document. Every failure is
// answered in the error box; nothing is raised to the caller.
void PrintReportPage(ReportPrinter& printer, OperatorDialogs& dialogs, const ReportJob& job);

// The header line of an edition on a program's page (PrintEditionHeader):
// the product text it names and its places and blanks by edition pair.
struct ReportHeader {
  const char* product;
  HeaderPlaces places;
};

// A program's printed report as its printer layer installs it: the tag its
// PDF files are named after, its page on the program's printer, and its
// File > Print Report item; and the header line that its page prints.
template <typename Program>
struct ProgramReport {
  const char* tag;
  void (*print)(Program&, ReportPrinter&);
  const char* printItem;
  ReportHeader header;
};

}  // namespace qtx::report
