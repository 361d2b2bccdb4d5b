#pragma once
// A random program wired to a recording card, a recording plot, scripted
// dialogs, a fake picture and a fake clock, as the window wires the real ones.
#include <string>
#include <vector>

#include "card/testing/recording_card.h"
#include "random/core/random_core.h"
#include "shared/testing/fake_clock.h"
#include "shared/testing/recording_surface.h"
#include "shared/testing/scripted_dialogs.h"

namespace qtx::random {

struct CoreProgram {
  RecordingCard card;
  RecordingSurface surface{9000, 6000};
  ScriptedDialogs dialogs;
  FakePlotPicture picture;
  FakeClock clock;
  RandomProgram p;
  int reportsPrinted = 0;
  int quits = 0;

  CoreProgram() {
    p.io.card = &card;
    p.io.plot = &surface;
    p.io.dialogs = &dialogs;
    p.io.picture = &picture;
    p.io.clock = &clock;
    p.io.printReport = [this] { ++reportsPrinted; };
    p.io.quit = [this] { ++quits; };
  }

  // Power-on, then the settling period over, with the card and boxes
  // forgotten so that a test sees only what it caused.
  void StartSettled() {
    StartController(p);
    HandleCommand(p, names::kTimerStartupEvent);
    card.ClearCalls();
    dialogs.shown.clear();
  }

  // One timer tick as the window runs it: the tick, then the remote command
  // it took.
  void Tick() {
    OnUpdateTimer(p);
    p.taken.RunAll(p);
  }

  // Ticks for `seconds` of clock time at the timer's own interval.
  void RunFor(double seconds) {
    const double step = p.window.timers[names::kTmrUpdate].intervalMs / 1000.0;
    for (double t = 0; t < seconds; t += step) {
      clock.Advance(step);
      Tick();
    }
  }

  bool Red(const char* button) { return p.window.buttons[button].foreColor == kActiveButtonText; }
  bool Ticked(const char* menu) const { return p.window.Checked(menu); }
  const std::string& Caption(const char* label) { return p.window.Caption(label); }
};

}  // namespace qtx::random
