#include "shock/core/run_display.h"

#include "shock/core/shock_core.h"
#include "shock/core/window_names.h"

namespace qtx::shock {

namespace {

// A run that has ended says so, and why when it did not end by itself, or
// the idle window would go on claiming a pulse.
constexpr const char* kEqualizationEnded = " EQUALIZATION ENDED";
constexpr const char* kFullTestEnded = " FULL TEST LEVEL SHOCK RUN ENDED";
constexpr const char* kPretestEnded = " PRE-TEST LEVEL SHOCK RUN ENDED";

struct RunItem {
  ShockRun phase;
  const char* menu;
  const char* button;
};
constexpr RunItem kRunItems[] = {{ShockRun::Equalizing, names::kRunEqual, names::kCmdEqual},
                                 {ShockRun::Pretest, names::kRunPretest, names::kCmdPreTest},
                                 {ShockRun::FullLevel, names::kRunStart, names::kCmdStart}};

// Each run's timer: the equalisation's settling delay, or the pulses.
struct RunTimer {
  ShockRun phase;
  const char* timer;
};
constexpr RunTimer kRunTimers[] = {{ShockRun::Equalizing, names::kTmrEqualize},
                                   {ShockRun::Pretest, names::kTmrPulse},
                                   {ShockRun::FullLevel, names::kTmrPulse}};

void StopTimers(ShockProgram& p) {
  for (const char* timer : {names::kTmrEqualize, names::kTmrPulse}) p.window.timers[timer].enabled = false;
}

}  // namespace

void ShowRunState(ShockProgram& p) {
  const ShockRun phase = p.run.Run.phase;
  WindowModel& w = p.window;
  for (const RunItem& item : kRunItems) {
    const bool active = item.phase == phase;
    w.Check(item.menu, active);
    w.buttons[item.button].foreColor = active ? kActiveButtonText : kInactiveButtonText;
  }
  w.images[names::kImgSine] = phase != ShockRun::Idle;
}

void BeginRun(ShockProgram& p, ShockRun phase, int timerMs, const std::string& endedRun) {
  // The equalisation's own pulses go on within the run it is.
  if (phase != p.run.Run.phase) p.run.Run.endedRun = endedRun;
  p.run.Run.phase = phase;
  StopTimers(p);
  for (const RunTimer& t : kRunTimers) {
    if (t.phase != phase || timerMs == kNoRunTimer) continue;
    TimerState& timer = p.window.timers[t.timer];
    timer.intervalMs = timerMs;
    timer.enabled = true;
  }
  ShowRunState(p);
}

void EndRun(ShockProgram& p, RunEnd reason, const std::string& status) {
  p.run.Run = {ShockRun::Idle, reason, {}};
  StopTimers(p);
  ShowRunState(p);
  SetStatus(p, status);
  // The card holds no drive until the next pulse computes its own level;
  // the level of the pulse that ran stays shown, exported and printed.
  WriteCardRegisters(p, 0);
  RemoteRunEnded(p, reason);
}

std::string RunEndedText(ShockRun phase, const char* why) {
  std::string text = phase == ShockRun::Equalizing ? kEqualizationEnded
                     : phase == ShockRun::Pretest  ? kPretestEnded
                                                   : kFullTestEnded;
  if (why) text += std::string(" - ") + why;
  return text;
}

void EndRunFor(ShockProgram& p, RunEnd reason, const char* why) {
  if (p.run.Run.phase != ShockRun::Idle) EndRun(p, reason, RunEndedText(p.run.Run.phase, why));
}

void SetStatus(ShockProgram& p, const std::string& text) {
  p.window.SetCaption(names::kLblStatus, text);
}

bool RefusePulse(ShockProgram& p) {
  const std::string reason = PulseRefusal(p);
  if (reason.empty()) return false;
  EndRun(p, RunEnd::RefusedPulse, reason);
  return true;
}

}  // namespace qtx::shock
