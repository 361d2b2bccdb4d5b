#pragma once
// The shock controller program as the operator meets it: the shared
// application on the shock program's state and main window, and the
// application part of its description (the splash form).
#include "shared/qt/controller_application.h"
#include "shock/core/qt/main_window.h"

namespace qtx::shock {

using ShockApplication = ControllerApplication<ShockProgram, MainWindow>;

// The splash form frmJKQKbr.
const ApplicationDescription<ShockProgram>& ShockApplicationDescription();

}  // namespace qtx::shock

// Made once, in shock_app.cpp.
extern template class qtx::ControllerApplication<qtx::shock::ShockProgram, qtx::shock::MainWindow>;
