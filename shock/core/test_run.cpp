// The run in effect: its begin, its end and its adjustments, and how the
// window shows it (test_run.h).
#include "shock/core/test_run.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "shock/core/pulse_analysis.h"
#include "shock/core/shock_core.h"
#include "shock/core/window_names.h"
#include "shared/core/numbers.h"

namespace qtx::shock {

namespace {

// A run that has ended says so, and why when it did not end by itself, or
// the idle window would go on claiming a pulse.
constexpr const char* kEqualizationEnded = " EQUALIZATION ENDED";
constexpr const char* kFullTestEnded = " FULL TEST LEVEL SHOCK RUN ENDED";
constexpr const char* kPretestEnded = " PRE-TEST LEVEL SHOCK RUN ENDED";
// No pulse follows an abort; a limit's abort names the limit after it.
constexpr const char* kAbortedText = " ABORTED";

// Each run's Test Run item, button (and its caption, which a run that found
// the system not equalized asks the operator to press again), timer (the
// equalisation's settling delay, or the pulses) and the name of its end.
struct RunItem {
  ShockRun run;
  const char* menu;
  const char* button;
  const char* caption;
  const char* timer;
  const char* ended;
};
constexpr RunItem kRunItems[] = {
    {ShockRun::Equalizing, names::kRunEqual, names::kCmdEqual, "EQUALIZE", names::kTmrEqualize, kEqualizationEnded},
    {ShockRun::Pretest, names::kRunPretest, names::kCmdPreTest, "PRE-TEST", names::kTmrPulse, kPretestEnded},
    {ShockRun::FullLevel, names::kRunStart, names::kCmdStart, "START", names::kTmrPulse, kFullTestEnded}};

const RunItem* ItemOf(ShockRun run) {
  for (const RunItem& item : kRunItems) {
    if (item.run == run) return &item;
  }
  return nullptr;
}

// Why each run ended, after the name of the run; nullptr where the end has
// words of its own (EndedRunStatus).
struct RunEndRow {
  RunEnd reason;
  const char* text;
};
constexpr RunEndRow kRunEnds[] = {
    {RunEnd::None, nullptr},  // power-on: nothing ran
    {RunEnd::LastPulse, ""},
    {RunEnd::EqualizationDone, nullptr},
    {RunEnd::EqualizationFailed, nullptr},
    {RunEnd::Abort, nullptr},
    {RunEnd::RefusedPulse, nullptr},
    {RunEnd::SetupChanged, "SETUP CHANGED"},
    {RunEnd::EqualizeAsked, ""},
    {RunEnd::ProfileOpened, "PROFILE OPENED"},
    {RunEnd::BaseAddress, "BASE ADDRESS ENTERED"},
};
constexpr bool EveryEndInItsRow() {
  for (std::size_t i = 0; i < std::size(kRunEnds); ++i) {
    if (kRunEnds[i].reason != static_cast<RunEnd>(i)) return false;
  }
  return std::size(kRunEnds) == static_cast<std::size_t>(RunEnd::BaseAddress) + 1;
}
static_assert(EveryEndInItsRow(), "a row for each end, in the order of RunEnd");

// An equalisation that ended a run says so while it waits and with its
// verdict: the operator may not have been there to see the run end.
constexpr const char* kThenText = ": ";
// A run that found the system not equalized fires nothing: it equalises and
// the operator presses its button again, which the verdict goes on saying
// once the gain is found, when the operator needs it.
constexpr const char* kFirstText = "NOT EQUALIZED: EQUALIZING FIRST, THEN PRESS ";
constexpr const char* kPressText = "PRESS ";
constexpr const char* kAgainText = " AGAIN";
constexpr const char* kManualText = " MANUAL CONTROL: NOTHING TO EQUALIZE, DRIVE GAIN SET TO 1";
// What every refusal says first (PulseRefusal).
constexpr const char* kNoPulseWords = " NO PULSE:";
// What puts why a run ended after its name.
constexpr const char* kWhyEnded = " - ";
// G per volt of drive at drive gain 1.
constexpr float kSystemGainAtUnity = 33;

std::string RunAndWhy(ShockRun run, RunEnd reason) {
  const RunItem* item = ItemOf(run);
  std::string text = item ? item->ended : kFullTestEnded;
  const char* why = RunEndText(reason);
  if (why && *why) text += kWhyEnded + std::string(why);
  return text;
}

std::string CaptionOf(ShockRun run) {
  const RunItem* item = ItemOf(run);
  return item ? item->caption : "";
}

// What an equalisation's status line says before its own words: the run it
// ended, and why (the end the run state holds while it is in effect).
std::string RunItEnded(const RunPhase& phase, RunEnd why) {
  if (phase.cause != EqualizeCause::EndedRun) return {};
  return RunAndWhy(phase.behind, why) + kThenText;
}

std::string SystemGainText(const ShockProgram& p) {
  return FormatPattern(kSystemGainAtUnity / p.setup[DriveGain], "##.##") + " G/V-Drive";
}

std::string Verdict(const ShockProgram& p, const RunPhase& phase, bool equalized) {
  if (!equalized) return " SYSTEM NOT EQUALIZED ,SYSTEM GAIN = " + SystemGainText(p) + " - Try A Higher Equalization Level.";
  if (p.setup[ControlMode] == kManualControl) return kManualText;
  std::string text = "EQUALIZATION COMPLETE ,SYSTEM GAIN = " + SystemGainText(p);
  if (phase.cause == EqualizeCause::RunNotEqualized) text += kThenText + (kPressText + CaptionOf(phase.behind)) + kAgainText;
  return text;
}

void StopTimers(ShockProgram& p) {
  for (const char* timer : {names::kTmrEqualize, names::kTmrPulse}) p.window.timers[timer].enabled = false;
}

constexpr float kFirstManualStep = 0.1f;

// Manual's level for the next pulse by 1 + ManualStep. The drive code made
// of it is limited where it is used.
void StepManualLevel(ShockProgram& p, bool up) {
  if (p.setup[ManualStep] == 0) p.setup[ManualStep] = kFirstManualStep;
  // A step of -1 or less (only a profile can bring it) would divide by
  // nothing or turn the level over; such a click steps by the first step.
  const float step = p.setup[ManualStep] > -1 ? p.setup[ManualStep] : kFirstManualStep;
  const float factor = 1 + step;
  p.run.ManualLevel = up ? p.run.ManualLevel * factor : p.run.ManualLevel / factor;
}

}  // namespace

bool TestUnderWay(const ShockProgram& p) { return p.run.Run.phase.run != ShockRun::Idle; }

bool PulseRunInEffect(const ShockProgram& p) {
  const ShockRun run = p.run.Run.phase.run;
  return run == ShockRun::Pretest || run == ShockRun::FullLevel;
}

void ShowRunState(ShockProgram& p) {
  const ShockRun run = p.run.Run.phase.run;
  WindowModel& w = p.window;
  for (const RunItem& item : kRunItems) {
    const bool active = item.run == run;
    w.Check(item.menu, active);
    w.buttons[item.button].foreColor = active ? kActiveButtonText : kInactiveButtonText;
  }
  w.images[names::kImgSine] = run != ShockRun::Idle;
}

void BeginRun(ShockProgram& p, const RunBegin& begin) {
  p.run.Run.phase = begin.phase;
  p.run.RefusedRun = ShockRun::Idle;
  StopTimers(p);
  const RunItem* item = ItemOf(begin.phase.run);
  if (item && begin.timerMs != kNoRunTimer) {
    TimerState& timer = p.window.timers[item->timer];
    timer.intervalMs = begin.timerMs;
    timer.enabled = true;
  }
  ShowRunState(p);
}

void EndRun(ShockProgram& p, RunEnd reason) {
  // The card holds no drive until the next pulse computes its own level;
  // the level of the pulse that ran stays shown, exported and printed.
  WriteCardRegisters(p, 0);
  StopTimers(p);
  if (!TestUnderWay(p)) {
    ShowRunState(p);
    RemoteRunEnded(p, reason);
    return;
  }
  // Said while the run state still holds why the run behind an
  // equalisation ended.
  const std::string status = EndedRunStatus(p, p.run.Run.phase, reason);
  p.run.EndedPhase = p.run.Run.phase;
  p.run.Run = {RunPhase{}, reason};
  ShowRunState(p);
  SetStatus(p, status);
  RemoteRunEnded(p, reason);
}

bool EndRunFor(ShockProgram& p, RunEnd reason) {
  if (!TestUnderWay(p)) return false;
  EndRun(p, reason);
  return true;
}

void AdjustRun(ShockProgram& p, const RunChange& change) {
  VisitRunChange(
      change, [&p](const LevelStep& step) { StepManualLevel(p, step.up); },
      // The reference and its readouts follow at once; the pulses take the
      // amplitude afresh in any case.
      [&p](const AmplitudeChange&) { TakePulseAmplitude(p); },
      // The level of the pulses in force is the chosen run's from now on,
      // and what the gain learns against.
      [&p](const RunChosen& chosen) { p.run.PulseLevelFactor = PulseLevelFactorOf(p, chosen.run); },
      [&p](const PretestPulse&) { RunPretestPulse(p); },
      [&p](const PretestLevelChange&) {
        if (p.run.Run.phase.run == ShockRun::Pretest) p.run.PulseLevelFactor = PulseLevelFactorOf(p, ShockRun::Pretest);
      },
      // Each pulse's drive is held to the limit as it is loaded.
      [](const DriveLimitChange&) {},
      // The equalisation takes its level when it fires, after its wait.
      [](const EqualizeLevelChange&) {});
}

float PulseLevelFactorOf(const ShockProgram& p, ShockRun run) {
  if (run != ShockRun::Pretest) return 1;
  return static_cast<float>(1.0 / std::exp(static_cast<float>(kNepersPerDb) * p.setup[PretestLevelDb]));
}

const char* RunEndText(RunEnd reason) {
  const auto at = static_cast<std::size_t>(reason);
  return at < std::size(kRunEnds) ? kRunEnds[at].text : nullptr;
}

std::string EndedRunStatus(const ShockProgram& p, const RunPhase& ended, RunEnd reason) {
  switch (reason) {
    case RunEnd::None:
      return {};
    case RunEnd::Abort:
      return kAbortedText;
    case RunEnd::RefusedPulse:
      return PulseRefusal(p);
    case RunEnd::EqualizationDone:
    case RunEnd::EqualizationFailed:
      return RunItEnded(ended, p.run.Run.lastEnd) + Verdict(p, ended, reason == RunEnd::EqualizationDone);
    case RunEnd::LastPulse:
    case RunEnd::SetupChanged:
    case RunEnd::EqualizeAsked:
    case RunEnd::ProfileOpened:
    case RunEnd::BaseAddress:
      return RunAndWhy(ended.run, reason);
  }
  return {};
}

std::string EqualizingStatus(const ShockProgram& p, const std::string& waiting) {
  const RunPhase& phase = p.run.Run.phase;
  if (phase.cause == EqualizeCause::RunNotEqualized) return kFirstText + CaptionOf(phase.behind) + kAgainText;
  return RunItEnded(phase, p.run.Run.lastEnd) + waiting;
}

void SetStatus(ShockProgram& p, const std::string& text) { p.window.SetCaption(names::kLblStatus, text); }

bool RefusePulse(ShockProgram& p, ShockRun asked) {
  const std::string why = PulseRefusal(p);
  if (why.empty()) return false;
  EndRun(p, RunEnd::RefusedPulse);
  p.run.RefusedRun = asked;
  SetStatus(p, " " + CaptionOf(asked) + " -" + why);
  return true;
}

void SayWhyNoPulse(ShockProgram& p) {
  if (TestUnderWay(p)) return;
  const std::string why = PulseRefusal(p);
  const std::string& status = p.window.Caption(names::kLblStatus);
  if (why.empty() ? status.find(kNoPulseWords) == std::string::npos : status.find(why) != std::string::npos) return;
  // A run that a change or an abort has ended stays said, with why it
  // ended: the operator may not have been there to see it end; so does a
  // remote level refused. The next press says why it fires nothing.
  const bool endedByAChange =
      std::any_of(std::begin(kRunItems), std::end(kRunItems),
                  [&status](const RunItem& item) { return status.starts_with(item.ended + std::string(kWhyEnded)); });
  if (endedByAChange || status.starts_with(kAbortedText) || status.starts_with(kRemoteLevelRefusedText)) return;
  SetStatus(p, why);
}

}  // namespace qtx::shock
