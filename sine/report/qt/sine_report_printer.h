#pragma once
// Connects the sine controller's printed report to the program's printer.
#include <memory>

class QPrinter;
class QWidget;

namespace qtx::report {
class PrinterSurface;
}

namespace qtx::sine {

struct SineProgram;
class SineApplication;

// Sets p.io.printReport (File > Print Report and Auto Print at the end of the
// sweeps) to print the report page on `printer`, the program's one printer
// that Printer Setup edits, or the image of `mainWindow` while a stored
// report picture is shown. Where no printer is installed the page goes to a
// PDF file in p.io.paths.reportDir. Also sets the printer orientation and
// font-size hooks of p.io that are still empty, on the same printer.
// `printer` and `mainWindow` must outlive the program's services.
//
// Returns the printer surface, which the hooks share.
std::shared_ptr<report::PrinterSurface> InstallReportPrinter(SineProgram& p, QPrinter& printer,
                                                              QWidget* mainWindow);

// The same for the running program, with Printer Setup on that printer and
// File > Print Report saying which file a PDF report went to.
std::shared_ptr<report::PrinterSurface> InstallReportPrinter(SineApplication& app, QPrinter& printer);

}  // namespace qtx::sine
