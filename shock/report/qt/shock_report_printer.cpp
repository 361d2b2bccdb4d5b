/*
 * Installs the shock report on a Qt printer. The program overload registers PrintReport under the
 * report's tag and returns the surface it prints on. The application overload does the same for
 * the app's program and window, then attaches the surface to File > Print together with the app's
 * dialogs.
 */
#include "shock/report/qt/shock_report_printer.h"

#include "shock/core/qt/shock_app.h"
#include "shock/core/shock_program.h"
#include "shock/core/window_names.h"
#include "shock/report/shock_report.h"
#include "shared/report/qt/printer_surface.h"
#include "shared/report/qt/report_printer_setup.h"

namespace qtx::shock {

std::shared_ptr<report::PrinterSurface> InstallReportPrinter(ShockProgram& p, QPrinter& printer,
                                                              QWidget* mainWindow) {
  return report::InstallProgramPrinter(p, printer, mainWindow, "JKQ", PrintReport);
}

std::shared_ptr<report::PrinterSurface> InstallReportPrinter(ShockApplication& app, QPrinter& printer) {
  auto surface = InstallReportPrinter(app.Program(), printer, &app.Window());
  // Attached after the install, since it needs the surface that the install returned.
  report::AttachReportPrinter(printer, surface, app.Dialogs(), app.Window(), names::kFilePrint);
  return surface;
}

}  // namespace qtx::shock
