#pragma once
// The random controller program as the operator meets it: the shared
// application on the random program's state and main window, and the
// application part of its description (title, splash form, start-up).
#include "random/core/qt/main_window.h"
#include "shared/qt/controller_application.h"

namespace qtx::random {

using RandomApplication = ControllerApplication<RandomProgram, MainWindow>;

// QTXDMJVQ, its splash form frmJVQKb and StartController.
const ApplicationDescription<RandomProgram>& RandomApplicationDescription();

}  // namespace qtx::random

// Made once, in random_app.cpp.
extern template class qtx::ControllerApplication<qtx::random::RandomProgram, qtx::random::MainWindow>;
