#pragma once
// The report printer of a controller program: Printer Setup, the printer
// hooks of the program's services and the word on where a report went.
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "shared/core/controller_program.h"
#include "shared/report/qt/printer_surface.h"

class QPrinter;
class QWidget;

namespace qtx {
class ControllerWindow;
class OperatorDialogs;
class QtOperatorDialogs;
}

namespace qtx::report {

// The printer's page orientation (1 upright, 2 sideways) and font size as the
// programs read them at start-up and put them back on Exit and close. Each
// hook still empty is set to act on `surface`, which must outlive them.
void FillPrinterHooks(PrinterSurface& surface, std::function<float()>& orientation,
                      std::function<void(std::int16_t)>& setOrientation, std::function<float()>& fontSize,
                      std::function<void(float)>& setFontSize);

// File > Printer Setup. With a printer installed, the printer dialog on
// `printer`. With none, reports go to PDF files: a dialog shows the folder
// they go to and how they are named, and lets the operator choose another
// folder. True when accepted.
bool RunPrinterSetup(QPrinter& printer, PrinterSurface& surface, QWidget* parent, const QString& title);

// Runs `print` (File > Print Report); when the report went to a PDF file,
// tells the operator which. Auto Print calls the report without this.
void PrintAndSayWhere(PrinterSurface& surface, OperatorDialogs& dialogs, const std::function<void()>& print);

// The program's one printer, kept as long as its main window: Printer Setup
// edits it and the report prints on it.
QPrinter& WindowPrinter(QWidget& mainWindow);

// The report printer in a running program: the window's dialogs print on
// `printer` and run Printer Setup on it (RunPrinterSetup), and the menu item
// `printItem` (File > Print Report) tells where a PDF report went
// (PrintAndSayWhere). `printer` must outlive the dialogs and the window.
void AttachReportPrinter(QPrinter& printer, const std::shared_ptr<PrinterSurface>& surface,
                         QtOperatorDialogs& dialogs, ControllerWindow& window, const std::string& printItem);

// A program's report on `printer`, the program's one printer that Printer
// Setup edits: p.io.printReport (File > Print Report and Auto Print) prints
// the report's page on it, or the image of `window` while a stored report
// picture is shown, into a PDF file named after the report's tag in
// p.io.paths.reportDir where no printer is installed; the printer hooks of
// p.io still empty act on the same printer. `printer` and `window` must
// outlive the program's services. Returns the surface the hooks share.
template <ControllerProgram Program>
std::shared_ptr<PrinterSurface> InstallReportPrinter(Program& p, QPrinter& printer, QWidget* window,
                                                     const ProgramReport<Program>& report) {
  auto surface = std::make_shared<PrinterSurface>(printer, window, p.io.paths.reportDir, report.tag);
  p.io.printReport = [&p, surface, print = report.print] { print(p, *surface); };
  FillPrinterHooks(*surface, p.io.printerOrientation, p.io.setPrinterOrientation, p.io.printerFontSize,
                   p.io.setPrinterFontSize);
  return surface;
}

// The same for the running program (a ControllerApplication), with Printer
// Setup on that printer and File > Print Report saying which file a PDF
// report went to.
template <typename Application, ControllerProgram Program>
std::shared_ptr<PrinterSurface> InstallReportPrinter(Application& app, QPrinter& printer,
                                                     const ProgramReport<Program>& report) {
  auto surface = InstallReportPrinter(app.Program(), printer, &app.Window(), report);
  AttachReportPrinter(printer, surface, app.Dialogs(), app.Window(), report.printItem);
  return surface;
}

// The message after a report was written to `pdfFile`.
std::string ReportWrittenText(const std::string& pdfFile);

}  // namespace qtx::report
