#pragma once
// The services through which a controller program's logic reaches the
// outside, connected to its window and shell alike in every program: the
// card, the clock, the boxes of the shell, the plot picture as drawing
// surface and bitmap, the file places, Exit and the showing of the window;
// and, for a program whose work shows the window while it runs (an
// equalisation), the window's refresh.
// `Services` is the program's own services struct;
// the window's refresh is connected when it derives from WindowRefreshHook.
#include <QCoreApplication>
#include <concepts>
#include <functional>

#include "card/card_driver.h"
#include "shared/core/clock.h"
#include "shared/core/program_services.h"
#include "shared/core/system_paths.h"
#include "shared/qt/controller_shell.h"
#include "shared/qt/controller_window.h"
#include "shared/qt/picture_box.h"

namespace qtx {

template <std::derived_from<ControllerServices> Services>
void ConnectControllerServices(Services& io, CardDriver& card, Clock& clock, const SystemPaths& paths,
                               ControllerShell& shell, ControllerWindow& window) {
  io.card = &card;
  io.clock = &clock;
  io.dialogs = &shell.Dialogs();
  io.plot = &window.Plot();
  io.picture = &window.Plot();
  io.paths = paths;
  // Exit ends the program at once, without the window's unload.
  io.quit = [] { QCoreApplication::exit(0); };
  io.showMainWindow = [&window] { window.ShowMaximised(); };
  if constexpr (std::derived_from<Services, WindowRefreshHook>) {
    // The model onto the widgets and painted now, from inside the work.
    io.refreshWindow = [&window] {
      window.Sync();
      window.repaint();
    };
  }
}

}  // namespace qtx
