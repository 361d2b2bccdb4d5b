/*
 * Hooks a Qt printer up to the random report. The first overload installs a printer surface under
 * the report's tag, with PrintReport as the page drawer. The second does this for an application,
 * then attaches the surface to its dialogs, window and File > Print item.
 */
#include "random/report/qt/random_report_printer.h"

#include "random/core/qt/random_app.h"
#include "random/core/random_program.h"
#include "random/core/window_names.h"
#include "random/report/random_report.h"
#include "shared/report/qt/printer_surface.h"
#include "shared/report/qt/report_printer_setup.h"

namespace qtx::random {

std::shared_ptr<report::PrinterSurface> InstallReportPrinter(RandomProgram& p, QPrinter& printer,
                                                              QWidget* mainWindow) {
  return report::InstallProgramPrinter(p, printer, mainWindow, "JVQ", PrintReport);
}

std::shared_ptr<report::PrinterSurface> InstallReportPrinter(RandomApplication& app, QPrinter& printer) {
  auto surface = InstallReportPrinter(app.Program(), printer, &app.Window());
  report::AttachReportPrinter(printer, surface, app.Dialogs(), app.Window(), names::kFilePrint);
  return surface;
}

}  // namespace qtx::random
