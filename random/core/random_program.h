#pragma once
// One random controller program: its state and the services through which
// its procedures reach the card, the screen, the operator and the clock. The
// procedures of random/core are free functions taking a RandomProgram&.
#include <functional>
#include <string>

#include "card/card_driver.h"
#include "random/core/plot_state.h"
#include "random/core/random_signals.h"
#include "random/core/random_state.h"
#include "shared/core/clock.h"
#include "shared/core/drawing_surface.h"
#include "shared/core/operator_dialogs.h"
#include "shared/core/system_paths.h"
#include "shared/core/window_model.h"

namespace qtx::random {

struct RandomServices {
  CardDriver* card = nullptr;
  OperatorDialogs* dialogs = nullptr;
  Clock* clock = nullptr;
  DrawingSurface* plot = nullptr;     // the persistent picture of picPlot
  PlotPicture* picture = nullptr;     // picPlot as a bitmap file and on the clipboard
  std::function<void()> printReport;  // the printed report; empty prints nothing
  std::function<void()> quit;         // ends the program (Exit)
  SystemPaths paths;
};

struct RandomProgram {
  RandomSetup setup;
  RunState run;
  CardWords card;
  LiveReadings live;
  RandomSignals signals;
  PlotState plot;
  WindowModel window;
  RandomServices io;
};

}  // namespace qtx::random
