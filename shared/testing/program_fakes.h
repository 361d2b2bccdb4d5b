#pragma once
// The fakes a controller program's core is tested against, as the window
// wires the real services: a recording card, a recording plot, scripted
// dialogs, a fake plot picture and a fake clock, with counts of the reports
// printed and of Exit's quits. A program's test fixture derives from it and
// connects its program's services:
//
//   struct CoreProgram : ProgramFakes {
//     MyProgram p;
//     CoreProgram() { ConnectFakes(p.io); }
//   };
#include <concepts>

#include "card/testing/recording_card.h"
#include "shared/core/program_services.h"
#include "shared/testing/fake_clock.h"
#include "shared/testing/recording_surface.h"
#include "shared/testing/scripted_dialogs.h"

namespace qtx {

struct ProgramFakes {
  RecordingCard card;
  RecordingSurface surface{9000, 6000};
  ScriptedDialogs dialogs;
  FakePlotPicture picture;
  FakeClock clock;
  int reportsPrinted = 0;
  int quits = 0;

  // `Services` is the program's services struct.
  template <std::derived_from<ControllerServices> Services>
  void ConnectFakes(Services& io) {
    io.card = &card;
    io.plot = &surface;
    io.dialogs = &dialogs;
    io.picture = &picture;
    io.clock = &clock;
    io.printReport = [this] { ++reportsPrinted; };
    io.quit = [this] { ++quits; };
  }
};

}  // namespace qtx
