// QTXDMJKQ, the classical shock controller.
#include "shared/qt/controller_main.h"
#include "shock/core/qt/shock_app.h"

int main(int argc, char* argv[]) { return qtx::RunControllerProgram<qtx::shock::ShockApplication>(argc, argv); }
