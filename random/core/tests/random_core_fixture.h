#pragma once
// A random program wired to a recording card, a recording plot, scripted
// dialogs, a fake picture and a fake clock, as the window wires the real ones.
#include <string>
#include <vector>

#include "random/core/random_core.h"
#include "shared/testing/program_fakes.h"

namespace qtx::random {

struct CoreProgram : ProgramFakes {
  RandomProgram p;

  CoreProgram() { ConnectFakes(p.io); }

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
