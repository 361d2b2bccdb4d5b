// QTXDMJWQ, the sine controller.
#include "shared/qt/controller_main.h"
#include "shared/report/qt/report_printer_setup.h"
#include "sine/core/qt/sine_app.h"
#include "sine/report/sine_report.h"
#include "sine/setup/qt/attach_setup_windows.h"

int main(int argc, char* argv[]) {
  using namespace qtx;
  return RunControllerProgram<sine::SineApplication>(argc, argv, [](sine::SineApplication& program) {
    sine::AttachSineSetup(program);
    // One printer for the program: Printer Setup edits it, the report prints on it.
    report::InstallReportPrinter(program, report::WindowPrinter(program.Window()), sine::kProgramReport);
  });
}
