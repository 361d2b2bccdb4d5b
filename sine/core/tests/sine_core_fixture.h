#pragma once
// A sine program wired to a recording card, a recording plot, scripted
// dialogs, a fake picture and a fake clock, as the window wires the real ones.
#include <string>

#include "shared/testing/program_fakes.h"
#include "sine/core/sine_core.h"
#include "sine/core/window_names.h"

namespace qtx::sine {

struct CoreProgram : ProgramFakes {
  SineProgram p;

  CoreProgram() {
    ConnectFakes(p.io);
    // No calibration file unless a test writes one: Cancel the box.
    p.io.paths.calibrationFile = "/nonexistent/QTX16Cal.Dat";
  }

  // Power-on with the calibration box cancelled, then the card and the
  // boxes forgotten so that a test sees only what it caused.
  void Start() {
    dialogs.messageAnswers.push_back(MsgAnswer::Cancel);
    StartController(p);
    card.ClearCalls();
    dialogs.shown.clear();
  }

  // One timer event after the pass period.
  void Pass() {
    clock.Advance(p.loop.periodMs / 1000.0);
    OnUpdateTimer(p);
    p.taken.RunAll(p);
  }
  void Passes(int n) {
    for (int i = 0; i < n; ++i) Pass();
  }

  bool Red(const char* button) { return p.window.buttons[button].foreColor == kActiveButtonText; }
  bool Ticked(const char* menu) const { return p.window.Checked(menu); }
  const std::string& Caption(const char* label) { return p.window.Caption(label); }
};

}  // namespace qtx::sine
