#include "random/report/qt/random_report_printer.h"

#include "random/core/random_program.h"
#include "random/report/random_report.h"
#include "shared/report/qt/printer_surface.h"

namespace qtx::random {

std::shared_ptr<report::PrinterSurface> InstallReportPrinter(RandomProgram& p, QPrinter& printer,
                                                              QWidget* mainWindow) {
  auto surface = std::make_shared<report::PrinterSurface>(printer, mainWindow, p.io.paths.reportDir, "JVQ");
  p.io.printReport = [&p, surface] { PrintReport(p, *surface); };
  if (!p.io.printerOrientation) {
    p.io.printerOrientation = [surface] { return static_cast<float>(surface->OrientationCode()); };
  }
  if (!p.io.setPrinterOrientation) {
    p.io.setPrinterOrientation = [surface](std::int16_t code) { surface->SetOrientationCode(code); };
  }
  if (!p.io.printerFontSize) {
    p.io.printerFontSize = [surface] { return static_cast<float>(surface->FontSize()); };
  }
  if (!p.io.setPrinterFontSize) {
    p.io.setPrinterFontSize = [surface](float points) {
      surface->SetFontSize(points);
      surface->TakeDrawError();  // a stored size the font cannot take is left as it is
    };
  }
  return surface;
}

}  // namespace qtx::random
