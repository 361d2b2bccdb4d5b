/*
 * Installs the sine report printer: the application overload installs it on the program with the
 * application window, then attaches the surface to the printer, dialogs and window under File >
 * Print.
 */
#include "sine/report/qt/sine_report_printer.h"

#include "shared/report/qt/printer_surface.h"
#include "shared/report/qt/report_printer_setup.h"
#include "sine/core/qt/sine_app.h"
#include "sine/core/sine_program.h"
#include "sine/core/window_names.h"
#include "sine/report/sine_report.h"

namespace qtx::sine {

std::shared_ptr<report::PrinterSurface> InstallReportPrinter(SineProgram& p, QPrinter& printer,
                                                              QWidget* mainWindow) {
  // The tag is the one kProgramReport carries.
  return report::InstallProgramPrinter(p, printer, mainWindow, "JWQ", PrintReport);
}

std::shared_ptr<report::PrinterSurface> InstallReportPrinter(SineApplication& app, QPrinter& printer) {
  auto surface = InstallReportPrinter(app.Program(), printer, &app.Window());
  report::AttachReportPrinter(printer, surface, app.Dialogs(), app.Window(), names::kFilePrint);
  return surface;
}

}  // namespace qtx::sine
