// QTXDMJVQ, the random vibration controller.
#include "random/core/qt/random_app.h"
#include "random/report/random_report.h"
#include "random/setup/qt/frm_profile.h"
#include "random/setup/random_setup.h"
#include "shared/qt/controller_main.h"
#include "shared/setup/qt/setup_windows.h"

namespace {

// The random program as its main() builds it; its core's tables are in
// random/core/program_description.cpp.
const qtx::ControllerDescription<qtx::random::RandomApplication> kRandomDescription{
    .application = qtx::random::RandomApplicationDescription(),
    .setup = qtx::random::RandomSetupDescription(),
    .attachWindows = qtx::setup::AttachSetupWindows<qtx::random::RandomApplication, qtx::random::ProfileEditor,
                                                    qtx::random::RandomEditorForm>,
    .report = qtx::random::kProgramReport,
};

}  // namespace

int main(int argc, char* argv[]) { return qtx::RunControllerProgram(argc, argv, kRandomDescription); }
