#pragma once
// The sine controller program as the operator meets it: the shared
// application on the sine program's state and main window, and the
// application part of its description (the splash form).
#include "shared/qt/controller_application.h"
#include "sine/core/qt/main_window.h"

namespace qtx::sine {

using SineApplication = ControllerApplication<SineProgram, MainWindow>;

// The splash form frmJWQKb.
const ApplicationDescription<SineProgram>& SineApplicationDescription();

}  // namespace qtx::sine

// Made once, in sine_app.cpp.
extern template class qtx::ControllerApplication<qtx::sine::SineProgram, qtx::sine::MainWindow>;
