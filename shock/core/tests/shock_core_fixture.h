#pragma once
// A shock program wired to a recording card, a recording plot, scripted
// dialogs, a fake picture and a fake clock, as the window wires the real ones.
#include <map>
#include <string>
#include <vector>

#include "shared/testing/program_fakes.h"
#include "shock/core/shock_core.h"

namespace qtx::shock {

// The colours of the traces and lines that the view tests look for.
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kYellow{255, 255, 0};
inline constexpr Rgb kMagenta{255, 0, 255};
inline constexpr Rgb kWhite{255, 255, 255};

struct CoreProgram : ProgramFakes {
  ShockProgram p;

  CoreProgram() { ConnectFakes(p.io); }

  // Power-on, with the card and boxes forgotten so that a test sees only
  // what it caused.
  void Start() {
    StartController(p);
    card.ClearCalls();
    dialogs.shown.clear();
  }

  // System > Base Address with a card that answers the bus check.
  void UseCard() {
    InitializeCard(p);
    CheckCardBus(p);
    card.ClearCalls();
  }

  TimerState& Timer(const char* name) { return p.window.timers[name]; }

  // One tick of a window timer as the window runs it: the timer's work, then
  // what it took, once it has returned.
  void Fire(const char* timer) {
    const std::string name = timer;
    if (name == names::kTmrEqualize) OnEqualizeTimer(p);
    if (name == names::kTmrPulse) OnPulseTimer(p);
    if (name == names::kTmrPoll) OnPollTimer(p);
    p.taken.RunAll(p);
  }

  // Runs the window's timers for `seconds` of clock time in steps of `step`,
  // as the window's timers do: an enabled timer fires when its interval has
  // run out since it was armed or last fired; enabling it or changing its
  // interval arms it again from that moment.
  void RunTimers(double seconds, double step = 0.05) {
    Rearm();
    for (double t = 0; t < seconds - 1e-9; t += step) {
      clock.Advance(step);
      for (const char* name : {names::kTmrEqualize, names::kTmrPulse, names::kTmrPoll}) {
        Armed& a = armed[name];
        if (!a.running || clock.MonotonicSeconds() - a.since < a.intervalMs / 1000.0 - 1e-9) continue;
        a.since = clock.MonotonicSeconds();
        fired.push_back({name, clock.MonotonicSeconds()});
        Fire(name);
        Rearm();
      }
    }
  }

  void Rearm() {
    for (const char* name : {names::kTmrEqualize, names::kTmrPulse, names::kTmrPoll}) {
      const TimerState& timer = p.window.timers[name];
      Armed& a = armed[name];
      if (!timer.enabled || timer.intervalMs <= 0) {
        a.running = false;
      } else if (!a.running || a.intervalMs != timer.intervalMs) {
        a = {true, timer.intervalMs, clock.MonotonicSeconds()};
      }
    }
  }

  // Times (monotonic seconds) at which a timer fired.
  std::vector<double> FiredAt(const char* name) const {
    std::vector<double> at;
    for (const Fired& f : fired) {
      if (f.timer == name) at.push_back(f.at);
    }
    return at;
  }

  struct Armed {
    bool running = false;
    int intervalMs = 0;
    double since = 0;
  };
  struct Fired {
    std::string timer;
    double at;
  };
  std::map<std::string, Armed> armed;
  std::vector<Fired> fired;

  bool Red(const char* button) { return p.window.buttons[button].foreColor == kActiveButtonText; }
  bool Ticked(const char* menu) const { return p.window.Checked(menu); }
  const std::string& Caption(const char* label) { return p.window.Caption(label); }
};

}  // namespace qtx::shock
