// QTXDMJKQ, the classical shock controller.
#include "shared/qt/controller_main.h"
#include "shock/core/qt/shock_app.h"
#include "shock/report/shock_report.h"
#include "shock/setup/shock_setup.h"

namespace {

// The shock program as its main() builds it (no setup windows); its core's tables are in
// shock/core/program_description.cpp.
const qtx::ControllerDescription<qtx::shock::ShockApplication> kShockDescription{
    .application = qtx::shock::ShockApplicationDescription(),
    .setup = qtx::shock::ShockSetupDescription(),
    .attachWindows = nullptr,
    .report = qtx::shock::kProgramReport,
};

}  // namespace

int main(int argc, char* argv[]) { return qtx::RunControllerProgram(argc, argv, kShockDescription); }
