// QTXDMJWQ, the sine controller.
#include "shared/qt/controller_main.h"
#include "sine/core/qt/sine_app.h"

int main(int argc, char* argv[]) { return qtx::RunControllerProgram<qtx::sine::SineApplication>(argc, argv); }
