// QTXDMJKQ, the classical shock controller.
#include "shared/qt/controller_main.h"
#include "shared/report/qt/report_printer_setup.h"
#include "shock/core/qt/shock_app.h"
#include "shock/report/shock_report.h"
#include "shock/setup/shock_setup.h"

int main(int argc, char* argv[]) {
  using namespace qtx;
  return RunControllerProgram<shock::ShockApplication>(argc, argv, [](shock::ShockApplication& program) {
    program.Program().io.registerSetupCommands = shock::RegisterSetupCommands;
    // One printer for the program: Printer Setup edits it, the report prints on it.
    report::InstallReportPrinter(program, report::WindowPrinter(program.Window()), shock::kProgramReport);
  });
}
