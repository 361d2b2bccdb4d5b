#pragma once
// The random operator's session of a program against the stand-in card
// (random_operator.h): the card and its shaker put back to power-up, every
// card call logged, the program powered on as its tests power it, and the
// declared roads carried out as the roads test takes them (run_roads.h),
// a number item answered with a value inside or outside its box's bounds,
// or lowered from the value in force toward its lower bound.
// The checks every program shares are judged here:
//   e.remote-refusal-holds  a remote request refused is never taken later
//                           without a new request;
//   f.end-at-rest           every end puts the drive at rest within the tick
//                           (or pass, or pulse) it came in, drives nothing
//                           after it, and its words are on the panel;
//   d.no-abort-from-operator  no abort limit trips: every value the program
//                           takes leaves the test within its band and limits
//                           with a margin, or is refused.
// A program's session adds its own (the level measured against the level
// shown, the drive against what that level needs, the system limits, the
// readouts) in JudgeMore.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "card/card_driver.h"
#include "card/testing/logged_card.h"
#include "card/testing/standin_card.h"
#include "shared/core/controller_program.h"
#include "shared/core/remote_control.h"
#include "shared/core/system_paths.h"
#include "shared/setup/number_entry.h"
#include "shared/testing/fake_clock.h"
#include "shared/testing/random_operator.h"
#include "shared/testing/run_roads.h"
#include "shared/testing/scripted_dialogs.h"
#include "shared/testing/temp_folder.h"

namespace qtx::testing_support {

// A value for a number item's box from an act's amount: 0..1 inside its
// bounds (evenly on a log scale where they span decades), below 0 under the
// lower bound, above 1 over the upper one.
inline double NumberForAmount(const setup::NumberEntry& entry, double now, double amount) {
  double lo = entry.lower ? entry.lower->value : std::min(0.0, now);
  double hi = entry.upper ? entry.upper->value : std::max({10.0, 4 * std::fabs(now), lo + 10});
  if (amount < 0) return entry.lower ? lo - std::max(1.0, std::fabs(lo) * 0.5) : lo - 10;
  if (amount > 1) return entry.upper ? hi + std::max(1.0, std::fabs(hi) * 0.5) : hi * 2 + 10;
  // The open ends of a bound that refuses its own value.
  const double span = hi - lo;
  if (entry.lower && !entry.lower->inclusive) lo += span * 1e-3;
  if (entry.upper && !entry.upper->inclusive) hi -= span * 1e-3;
  double v = lo > 0 && hi / lo > 100 ? lo * std::pow(hi / lo, amount) : lo + (hi - lo) * amount;
  if (entry.step > 0) v = std::round(v / entry.step) * entry.step;
  // Three significant digits, as an operator types.
  if (v != 0) {
    const double scale = std::pow(10.0, 2 - std::floor(std::log10(std::fabs(v))));
    v = std::round(v * scale) / scale;
  }
  return v;
}

// A value under `now` for a number item's box: `amount` (0..1) of the way
// from it down to the box's lower bound (to nothing where it has none), as
// an operator types it; the value in force where the box takes none under
// it.
inline double LoweredNumber(const setup::NumberEntry& entry, double now, double amount) {
  double lo = entry.lower ? entry.lower->value : std::min(0.0, now);
  if (entry.lower && !entry.lower->inclusive) lo += std::max(std::fabs(now - lo) * 1e-3, 1e-6);
  if (!(now > lo)) return now;
  double v = now - (now - lo) * std::clamp(amount, 0.01, 1.0);
  if (entry.step > 0) v = std::floor(v / entry.step) * entry.step;
  if (v != 0) {
    const double scale = std::pow(10.0, 2 - std::floor(std::log10(std::fabs(v))));
    v = std::floor(v * scale) / scale;
  }
  return std::max(v, lo);
}

inline std::string NumberText(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.6g", v);
  return text;
}

template <ControllerProgram Program>
class StandInOperator : public OperatorSession {
 public:
  // The stand-in reads its switches at every call.
  StandInOperator() {
    unsetenv("QTX_CARD_OPEN_LOOP");
    unsetenv("QTX_CARD_REMOTE_LINES");
    unsetenv("QTX_CARD_SHAKER_GAIN");
    standIn = LoadFreshStandInCard(ProgramDirectory());
    tap.emplace(*standIn);
    p.io.card = &*tap;
    p.io.dialogs = &dialogs;
    p.io.clock = &clock;
  }
  ~StandInOperator() override { unsetenv("QTX_CARD_REMOTE_LINES"); }

  // ---- what a program's session says
  // The program's power-on as its tests power it (its files placed), and
  // then, past the card's bus check, what every sequence begins from.
  virtual void PowerOn() = 0;
  virtual void Prepare() {}
  virtual bool AtRest(double drive) const { return drive == 0; }
  // The drive levels loaded since the last call (the log read), in the
  // card's units.
  virtual std::vector<double> DrivesSince(const LoggedCard& log) = 0;
  virtual std::string StatusText() = 0;
  // Whether the test drives the card (demo mode drives a simulated plant).
  virtual bool DrivesTheCard() { return !p.run.DemoMode; }
  virtual bool AbortTripped() = 0;
  // The abort's own words, where the panel writes them later.
  virtual std::string AbortWhy() { return StatusText(); }
  virtual void EnableRemoteLines() = 0;
  virtual void EnableRemoteFile() = 0;
  // The numbers of the remote layout as the test runs with them (the level
  // in force), in the layout's order; by default its fields.
  virtual std::vector<float> RemoteInForce() {
    std::vector<float> numbers;
    for (const RemoteNumber& n : Program::Core().remote.layout(p).numbers) numbers.push_back(*n.field);
    return numbers;
  }
  // The answers of the boxes an act opens, beside a number's value.
  virtual void Answer(const OperatorAct&) {}
  // A road of the program's own.
  virtual void DoOwn(const OperatorAct&) {}
  // The words an end puts on the status panel (empty: none to check).
  virtual std::string EndWords() = 0;
  // A status that says more than an end's words (why no pulse can fire):
  // it may stand in their place.
  virtual bool ExplainsMore(const std::string&) { return false; }
  // The program's own checks at every tick and after every act.
  virtual void JudgeMore() {}

  // ---- the shared part
  // Power-on as System > Base Address leaves it with the card present. The
  // state it leaves (an equalisation's end among it) is no end of the
  // operator's.
  void Begin() override {
    PowerOn();
    InitializeCard(p);
    CheckCardBus(p);
    Check(!p.run.DemoMode, "power-on", "the stand-in card did not pass the bus check");
    Prepare();
    dialogs.shown.clear();
    tap->ClearLog();
    wasUnderWay = TestUnderWay(p);
    seenEnd = p.run.Run.lastEnd;
  }

  void Do(const OperatorAct& act) override {
    dialogs.messageAnswers.clear();
    dialogs.inputAnswers.clear();
    dialogs.fileAnswers.clear();
    wasUnderWay = TestUnderWay(p);
    if (act.kind == OperatorAct::Kind::Own) {
      Answer(act);
      DoOwn(act);
      return;
    }
    if (act.kind != OperatorAct::Kind::Road) return;
    const bool number = act.source == RoadSource::Number || act.source == RoadSource::NumberLowered;
    if (number && SetsALimit(act.name)) limitSet = true;
    if (number && TellsOfThePlant(act.name)) plantToldOtherwise = true;
    Answer(act);
    switch (act.source) {
      case RoadSource::Control:
        HandleCommand(p, act.name);
        for (int click = 1; click < static_cast<int>(act.amount); ++click) {
          TickWithin();
          HandleCommand(p, act.name);
        }
        break;
      case RoadSource::Key: p.Procedures().HandleKeyCommand(p, static_cast<std::int16_t>(act.name[0])); break;
      case RoadSource::Number:
      case RoadSource::NumberLowered:
      case RoadSource::SameNumber:
        AnswerNumber(act);
        HandleCommand(p, act.name);
        break;
      case RoadSource::RemoteLine: {
        EnableRemoteLines();
        const int line = std::stoi(act.name) + 4;
        setenv("QTX_CARD_REMOTE_LINES", std::to_string(1 << (line - 1)).c_str(), 1);
        TickWithin();
        // Let go: an operator's switch, not a line held for ever.
        unsetenv("QTX_CARD_REMOTE_LINES");
        break;
      }
      case RoadSource::RemoteFile:
        EnableRemoteFile();
        TempFolder::Write(p.io.paths.remoteCommandFile, act.name + "\r\n\"\"\r\n");
        refused.clear();
        TickWithin();
        break;
      case RoadSource::RemoteOverride:
      case RoadSource::RemoteOverrideChanged: PostOverride(act); break;
      // The program's own act is its profile editor's Update with a row
      // changed, which a program without the editor never declares.
      case RoadSource::EditorUpdate: DoOwn(act); break;
    }
  }

  // A tick inside an act (a remote request's poll), judged as ticks are.
  void TickWithin() {
    Tick();
    ++ticks;
    seconds += TickSeconds();
    secondsSinceAct += TickSeconds();
    Judge();
  }

  // The override of the act's bit switched on with the numbers in force,
  // its own times the act's amount (RemoteOverrideChanged); a request the
  // program does not take up at once is refused, and must stay so.
  void PostOverride(const OperatorAct& act) {
    EnableRemoteFile();
    const RemoteLayout layout = Program::Core().remote.layout(p);
    std::vector<float> numbers = RemoteInForce();
    const auto o = std::ranges::find_if(layout.overrides,
                                        [&act](const RemoteOverride& x) { return std::to_string(x.bit) == act.name; });
    if (o == layout.overrides.end()) return;
    std::size_t own = layout.numbers.size();
    for (std::size_t i = 0; i < layout.numbers.size(); ++i) {
      if (layout.numbers[i].overrideBit == o->bit) own = i;
    }
    if (act.source == RoadSource::RemoteOverrideChanged && own < numbers.size()) {
      numbers[own] = static_cast<float>(numbers[own] * act.amount);
    }
    std::vector<float> fields;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      fields.push_back(*layout.numbers[i].field);
      *layout.numbers[i].field = numbers[i];
    }
    const bool wasOn = *o->flag;
    *o->flag = true;
    const std::string request = RemoteAcknowledgement(layout);
    *o->flag = wasOn;
    for (std::size_t i = 0; i < numbers.size(); ++i) *layout.numbers[i].field = fields[i];
    TempFolder::Write(p.io.paths.remoteCommandFile, request);
    refused.clear();
    TickWithin();
    const float wanted = own < numbers.size() ? numbers[own] : 0;
    const bool taken = *o->flag && (own >= numbers.size() || *layout.numbers[own].field == wanted);
    if (!taken && own < numbers.size()) refused.push_back({o->bit, own, wanted, act.Text()});
  }

  void AnswerNumber(const OperatorAct& act) {
    for (const auto& item : p.setupCommands.description->numberItems()) {
      if (act.name != item.control) continue;
      const float units = p.setup[p.setupCommands.description->units.unitsSlot];
      const setup::NumberEntry& entry = setup::EntryIn(item, units);
      const double now = item.shownIn ? item.shownIn(p) : setup::SettingOf(p, item);
      const double value = act.source == RoadSource::NumberLowered ? LoweredNumber(entry, now, act.amount)
                                                                   : NumberForAmount(entry, now, act.amount);
      dialogs.inputAnswers.push_front(NumberText(value));
      return;
    }
  }

  void Judge() override {
    JudgeRefusals();
    JudgeEnd();
    JudgeAbort();
    JudgeMore();
  }

  void JudgeRefusals() {
    const RemoteLayout layout = Program::Core().remote.layout(p);
    for (const Refusal& r : refused) {
      const auto o = std::ranges::find_if(layout.overrides, [&r](const RemoteOverride& x) { return x.bit == r.bit; });
      if (o == layout.overrides.end() || !*o->flag || *layout.numbers[r.number].field != r.value) continue;
      std::ostringstream m;
      m << "the request of " << r.act << " (" << r.value << "), refused when it came, was taken later";
      Check(false, "e.remote-refusal-holds", m.str());
    }
  }

  // An end, whether an act or a tick brought it, is judged at the end of
  // the next tick: the last drive loaded since it came is at rest, and the
  // panel has shown its words, at the end or by that tick (a program may
  // write its panel at the tick). An end may come again before that tick,
  // or in it, with no test under way (an abort, an equalisation within a
  // key, a press refused): the program keeps its reason, and the panel
  // rightly shows the latest end's words, judged at the tick after that
  // end; an act after it may rightly change the panel again. Nothing is
  // driven while no test is under way.
  void JudgeEnd() {
    const bool underWay = TestUnderWay(p);
    const auto lastEnd = p.run.Run.lastEnd;
    const std::vector<double> drives = DrivesSince(*tap);
    tap->ClearLog();
    drivesNow = drives;
    if (underWay && !wasUnderWay) TestBegins();
    const bool endedATest = !underWay && wasUnderWay;
    const bool ended = endedATest || (!underWay && lastEnd != seenEnd);
    seenEnd = lastEnd;
    wasUnderWay = underWay;
    const std::string status = StatusText();
    if (drivePending) {
      endDrives.insert(endDrives.end(), drives.begin(), drives.end());
      if (ticks != driveTick) {
        drivePending = false;
        if (!underWay) JudgeEndDrive();
      }
    } else if (!underWay && !ended && !drives.empty() && DrivesTheCard()) {
      // A command may fire a pulse or an equalisation of its own within
      // itself: it leaves the drive at rest when it returns.
      std::ostringstream m;
      m << "the drive left at " << drives.back() << " with no test under way";
      Check(AtRest(drives.back()), "f.end-at-rest", m.str());
    }
    if (wordsPending && !ended) {
      endWordsShown = endWordsShown || status.find(endWords) != std::string::npos || ExplainsMore(status);
      if (ticks != wordsTick) {
        wordsPending = false;
        if (!underWay) {
          Check(endWordsShown, "f.end-at-rest",
                "the " + std::string(endedTest ? "test" : "run") + " ended by " + EndActs() + ": the panel says \"" +
                    status + "\" without \"" + endWords + "\"");
        }
      }
    }
    if (!ended) return;
    if (!drivePending) {
      drivePending = true;
      endedTest = false;
      endDrives = drives;
      endAct = actText;
      driveTick = ticks;
    }
    endedTest = endedTest || endedATest;
    latestEndAct = actText;
    endWords = EndWords();
    wordsPending = !endWords.empty();
    wordsTick = ticks;
    endWordsShown = status.find(endWords) != std::string::npos || ExplainsMore(status);
  }

  std::string EndActs() const { return latestEndAct == endAct ? endAct : endAct + ", then by " + latestEndAct; }

  // The first end since the test drove: the last drive loaded since is at
  // rest. An end with no test under way has no drive of its own to put at
  // rest: what it loads, if anything, is.
  void JudgeEndDrive() {
    if (!DrivesTheCard()) return;
    std::ostringstream m;
    m << "the " << (endedTest ? "test" : "run") << " ended by " << EndActs() << " (" << StatusText()
      << ") with the drive left at "
      << (endDrives.empty() ? std::string("what it was: nothing loaded") : std::to_string(endDrives.back()));
    Check(endDrives.empty() ? !endedTest : AtRest(endDrives.back()), "f.end-at-rest", m.str());
  }

  // A limit the operator sets (a system limit, the abort band, the open
  // loop or low gain trip) may stop the test where the operator chose: an
  // abort after one is the limit's work, not judged (TestBegins).
  static bool SetsALimit(const std::string& item) {
    for (const char* word : {"Max", "LowGain", "OpenLoop", "Abort"}) {
      if (item.find(word) != std::string::npos) return true;
    }
    return false;
  }
  // A transducer's sensitivity or calibration other than the stand-in's
  // has the program measure another level than the shaker's, and a highest
  // drive under what the level needs holds the shaker under it: from then
  // on no abort, and no level measured, is judged.
  static bool TellsOfThePlant(const std::string& item) {
    for (const char* word : {"Sens", "Cal", "TestDrive"}) {
      if (item.find(word) != std::string::npos) return true;
    }
    return false;
  }

  // A test begun anew after a limit the operator set has tripped must keep
  // within it: it is judged again.
  void TestBegins() {
    if (!limitTripped) return;
    limitSet = false;
    limitTripped = false;
  }

  void JudgeAbort() {
    if (AbortTripped() && limitSet) limitTripped = true;
    if (AbortTripped() && !abortSeen && !limitSet && !plantToldOtherwise) {
      abortSeen = true;
      Check(false, "d.no-abort-from-operator", "an abort limit tripped: " + AbortWhy());
    }
    if (!AbortTripped()) abortSeen = false;
  }

  struct Refusal {
    std::int32_t bit;
    std::size_t number;
    float value;
    std::string act;
  };

  Program p;
  std::unique_ptr<CardDriver> standIn;
  std::optional<LoggedCard> tap;
  ScriptedDialogs dialogs;
  FakeClock clock;
  // The programs write the remote-command file at every tick once it is
  // switched on: a folder in memory, where there is one, keeps the disk out
  // of the run.
  TempFolder folder{::access("/dev/shm", W_OK) == 0 ? std::filesystem::path("/dev/shm")
                                                     : std::filesystem::temp_directory_path()};
  std::vector<Refusal> refused;
  std::vector<double> drivesNow;  // loaded since the last judging
  bool wasUnderWay = false;
  bool abortSeen = false;
  bool limitSet = false;
  bool limitTripped = false;
  bool plantToldOtherwise = false;
  // The end judged at the next tick: its drive (from the first end since
  // the test drove) and the latest end's words.
  bool drivePending = false;
  bool endedTest = false;  // the pending end ended a test under way
  long driveTick = 0;
  std::vector<double> endDrives;
  std::string endAct;
  bool wordsPending = false;
  bool endWordsShown = false;
  long wordsTick = 0;
  std::string endWords;
  std::string latestEndAct;
  decltype(Program{}.run.Run.lastEnd) seenEnd{};
};

}  // namespace qtx::testing_support
