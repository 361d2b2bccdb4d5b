#pragma once
// The random controller program as the operator meets it: the shared
// application on the random program's state and main window, and the
// application part of its description (the splash form).
#include "random/core/qt/main_window.h"
#include "shared/qt/controller_application.h"

namespace qtx::random {

using RandomApplication = ControllerApplication<RandomProgram, MainWindow>;

// The splash form frmJVQKb.
const ApplicationDescription<RandomProgram>& RandomApplicationDescription();

}  // namespace qtx::random

// Made once, in random_app.cpp.
extern template class qtx::ControllerApplication<qtx::random::RandomProgram, qtx::random::MainWindow>;
