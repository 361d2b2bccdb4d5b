#pragma once
// A random program at power-on with its setup handlers registered, a
// recording card, scripted dialogs, a fake picture and clock, and its files
// in a fresh folder.
#include <string>

#include "card/testing/recording_card.h"
#include "random/core/random_core.h"
#include "random/setup/random_setup.h"
#include "shared/setup/tests/temp_folder.h"
#include "shared/testing/fake_clock.h"
#include "shared/testing/recording_surface.h"
#include "shared/testing/scripted_dialogs.h"

namespace qtx::random {

struct SetupProgram {
  testing_support::TempFolder folder;
  RecordingCard card;
  RecordingSurface surface{9000, 6000};
  ScriptedDialogs dialogs;
  FakePlotPicture picture;
  FakeClock clock;
  RandomProgram p;
  int editorOpened = 0;
  int editorRefilled = 0;

  SetupProgram() {
    p.io.card = &card;
    p.io.plot = &surface;
    p.io.dialogs = &dialogs;
    p.io.picture = &picture;
    p.io.clock = &clock;
    p.io.paths.calibrationFile = folder.File("QTX16Cal.Dat");
    p.io.paths.instaCalFile = folder.File("Cb.Cfg");
    p.io.paths.helpDir = folder.File("help");
    p.io.paths.remoteCommandFile = folder.File("QTXControl.dat");
    p.io.registerSetupCommands = RegisterSetupCommands;
    p.io.openProfileEditor = [this] { ++editorOpened; };
    p.io.refreshProfileEditor = [this] { ++editorRefilled; };
    StartController(p);
    HandleCommand(p, names::kTimerStartupEvent);
    card.ClearCalls();
    dialogs.shown.clear();
  }

  void Click(const char* control) { HandleCommand(p, control); }
  std::string File(const std::string& name) const { return folder.File(name); }
  const std::string& Title() { return p.window.Caption(names::kLblTestTitle); }
};

}  // namespace qtx::random
