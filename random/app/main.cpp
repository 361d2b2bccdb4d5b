// QTXDMJVQ, the random vibration controller.
#include "random/core/menu_commands.h"
#include "random/core/qt/random_app.h"
#include "random/report/random_report.h"
#include "random/setup/qt/attach_setup_windows.h"
#include "shared/qt/controller_main.h"
#include "shared/report/qt/report_printer_setup.h"

int main(int argc, char* argv[]) {
  using namespace qtx;
  return RunControllerProgram<random::RandomApplication>(argc, argv, [](random::RandomApplication& program) {
    program.Program().io.registerSetupCommands = random::RegisterSetupCommands;
    random::AttachRandomSetupWindows(program);
    // One printer for the program: Printer Setup edits it, the report prints on it.
    report::InstallReportPrinter(program, report::WindowPrinter(program.Window()), random::kProgramReport);
  });
}
