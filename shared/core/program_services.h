#pragma once
// The services through which a controller program's logic reaches the card,
// the operator, the clock, the plot and the printer, as the window or the
// tests wire them. Each program's services add what only it uses.
#include <cstdint>
#include <functional>

#include "card/card_driver.h"
#include "shared/core/clock.h"
#include "shared/core/drawing_surface.h"
#include "shared/core/operator_dialogs.h"
#include "shared/core/system_paths.h"

namespace qtx {

struct ControllerServices {
  CardDriver* card = nullptr;
  OperatorDialogs* dialogs = nullptr;
  Clock* clock = nullptr;
  DrawingSurface* plot = nullptr;     // the persistent picture of picPlot
  PlotPicture* picture = nullptr;     // picPlot as a bitmap file and on the clipboard
  std::function<void()> printReport;  // the printed report; empty prints nothing
  std::function<void()> quit;         // ends the program at once
  // Shows the main window (start-up, once its state is set and before the
  // plot is first drawn, so that the plot is drawn at its shown size).
  std::function<void()> showMainWindow;
  // The printer's page orientation and font size: read at start-up and window
  // load, put back on Exit and on closing the window. Empty: no printer layer.
  std::function<float()> printerOrientation;
  std::function<void(std::int16_t)> setPrinterOrientation;
  std::function<float()> printerFontSize;
  std::function<void(float)> setPrinterFontSize;
  SystemPaths paths;
};

// The profile table editor's hooks, in the services of a program that has
// the editor (ProgramWithProfileEditor).
struct ProfileEditorHooks {
  // Shows the editor without waiting, or brings an open one forward. Empty
  // when no window exists.
  std::function<void()> openProfileEditor;
  // Refills an open editor after the table was replaced, reset or
  // converted; does nothing while the editor is closed.
  std::function<void()> refreshProfileEditor;
};

// The window's refresh, in the services of a program whose work shows the
// window while it runs (ConnectControllerServices connects it).
struct WindowRefreshHook {
  // Shows the window's state now, while a long procedure still holds the
  // window thread; handles no events.
  std::function<void()> refreshWindow;
};

}  // namespace qtx
