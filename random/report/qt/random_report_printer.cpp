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
  auto surface = std::make_shared<report::PrinterSurface>(printer, mainWindow, p.io.paths.reportDir, "JVQ");
  p.io.printReport = [&p, surface] { PrintReport(p, *surface); };
  report::FillPrinterHooks(*surface, p.io.printerOrientation, p.io.setPrinterOrientation, p.io.printerFontSize,
                           p.io.setPrinterFontSize);
  return surface;
}

std::shared_ptr<report::PrinterSurface> InstallReportPrinter(RandomApplication& app, QPrinter& printer) {
  auto surface = InstallReportPrinter(app.Program(), printer, &app.Window());
  QtOperatorDialogs& dialogs = app.Dialogs();
  dialogs.SetPrinter(&printer);
  dialogs.SetPrinterSetup([&printer, surface](QWidget* parent, const QString& title) {
    return report::RunPrinterSetup(printer, *surface, parent, title);
  });
  app.Window().WrapCommand(names::kFilePrint, [surface, &dialogs](const std::function<void()>& run) {
    report::PrintAndSayWhere(*surface, dialogs, run);
  });
  return surface;
}

}  // namespace qtx::random
