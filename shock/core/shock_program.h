#pragma once
// One shock controller program: its state and the services through which its
// procedures reach the card, the screen, the operator and the clock. The
// procedures of shock/core are free functions taking a ShockProgram&.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "card/card_driver.h"
#include "shock/core/shock_signals.h"
#include "shock/core/shock_state.h"
#include "shared/core/clock.h"
#include "shared/core/drawing_surface.h"
#include "shared/core/edition_table.h"
#include "shared/core/operator_dialogs.h"
#include "shared/core/remote_control.h"
#include "shared/core/system_paths.h"
#include "shared/core/window_model.h"

namespace qtx::shock {

struct ShockProgram;
using Command = std::function<void(ShockProgram&)>;
using CommandTable = std::map<std::string, Command>;

struct ShockServices {
  CardDriver* card = nullptr;
  OperatorDialogs* dialogs = nullptr;
  Clock* clock = nullptr;
  DrawingSurface* plot = nullptr;     // the persistent picture of picPlot
  PlotPicture* picture = nullptr;     // picPlot as a bitmap file and on the clipboard
  std::function<void()> printReport;  // the printed report; empty prints nothing
  std::function<void()> quit;         // ends the program (Exit)
  // Shows the main window (start-up, before the plot is first drawn).
  std::function<void()> showMainWindow;
  // The printer's page orientation and font size: read at start-up and window
  // load, put back on Exit and on closing the window. Empty: no printer layer.
  std::function<float()> printerOrientation;
  std::function<void(std::int16_t)> setPrinterOrientation;
  std::function<float()> printerFontSize;
  std::function<void(float)> setPrinterFontSize;
  // Adds the setup subsystem's menu handlers to the command table, when the
  // program is built with them.
  std::function<void(CommandTable&)> registerSetupCommands;
  // Shows the window's state now, while a long procedure (the 25 pulses of
  // an equalisation) still holds the window thread; handles no events.
  std::function<void()> refreshWindow;
  SystemPaths paths;
};

struct ShockProgram {
  // The dealer edition the program is built for; SetDefaultSetup takes it.
  std::int16_t builtEdition = kBuiltEdition;
  ShockSetup setup;
  RunState run;
  CardWords card;
  LiveReadings live;
  ShockSignals signals;
  WindowModel window;
  ShockServices io;
  // The request the poll tick took from the remote-command file; the window
  // runs it after that tick, as a command of its own, so that a box it
  // opens holds no tick (RunTakenRemoteCommand).
  std::optional<RemoteRequest> remoteTaken;
};

}  // namespace qtx::shock
