// QTXDMJWQ, the sine controller.
#include "shared/qt/controller_main.h"
#include "shared/setup/qt/setup_windows.h"
#include "sine/core/qt/sine_app.h"
#include "sine/report/sine_report.h"
#include "sine/setup/qt/frm_profile.h"
#include "sine/setup/sine_setup.h"

namespace {

// The sine program as its main() builds it; its core's tables are in
// sine/core/program_description.cpp.
const qtx::ControllerDescription<qtx::sine::SineApplication> kSineDescription{
    .application = qtx::sine::SineApplicationDescription(),
    .setup = qtx::sine::SineSetupDescription(),
    .attachWindows = qtx::setup::AttachSetupWindows<qtx::sine::SineApplication, qtx::sine::ProfileEditor,
                                                    qtx::sine::SineEditorForm>,
    .report = qtx::sine::kProgramReport,
};

}  // namespace

int main(int argc, char* argv[]) { return qtx::RunControllerProgram(argc, argv, kSineDescription); }
