#pragma once
// The roads test of every program: each road a program declares (a control
// of its command table, a key, a number-entry item answered with a changed
// value and with the value in force, a remote run command by line and by
// file, an override of the remote-command file switched on with the numbers
// in force and with its own number changed) taken into a test under way on
// the stand-in card, in each stage the program names, and judged by its
// declaration (an override's changed number as an adjustment at least):
//   ends       the test no longer under way, its reason kept, the drive at
//              rest on the card at once and nothing driven after it, the
//              reason's words on the status panel; a command that then
//              runs a run of its own within itself: the test's drive at rest
//              before that run drives, the run over with its declared end
//              when the command returns, and the drive at rest after it;
//   adjusts    no abort in the next 10 s, no drive step beyond the change of
//              the reference plus 1 dB, the level back within 1.5 dB of the
//              reference in force;
//   nothing    no abort, the drive within 0.5 dB of the drive before.
// A stage that drives nothing until a wait is over and then does its work
// (an equalisation's settling delay, then its pulses) is judged through the
// wait and the work: an end, by nothing driven after it; an adjustment, as
// above, the stage allowed to end of itself once its work is done; nothing,
// by the work's drives, each within 0.5 dB of the same work left alone.
// A program's test derives its fixture from RoadsOnStandIn, says how a test
// is brought to each stage and how its drive, level and status are read, and
// instantiates the suite with RoadCasesOf:
//
//   class MyRoads : public testing_support::RoadsOnStandIn<MyProgram> { ... };
//   TEST_P(MyRoads, DoesWhatItsRoadDeclares) { TakeAndJudge(); }
//   INSTANTIATE_TEST_SUITE_P(My, MyRoads, ::testing::ValuesIn(RoadCasesOf(...)), RoadCaseName);
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "card/testing/logged_card.h"
#include "shared/core/controller_program.h"
#include "shared/core/key_commands.h"
#include "shared/core/remote_control.h"
#include "shared/core/run_roads.h"
#include "shared/core/test_run.h"
#include "shared/setup/common_setup_commands.h"
#include "shared/setup/number_entry.h"
#include "shared/setup/profile_grid.h"
#include "shared/setup/program_description.h"
#include "shared/testing/stand_in_program.h"
#include "shared/testing/temp_folder.h"

namespace qtx::testing_support {

enum class RoadSource {
  Control,     // a menu item, button, spin button or picture, by its name
  Key,         // a key, by its character
  Number,         // a number-entry item answered with a value above the one in force
  NumberLowered,  // the same item answered with a value below it
  SameNumber,  // the same item answered with the value in force: nothing changes
  RemoteLine,  // a remote run command raised on its card line
  RemoteFile,  // a remote run command posted in the remote-command file
  // An override of the remote-command file, by its bit, switched on with the
  // file's numbers as they stand in force: asks for little of the test.
  RemoteOverride,
  // The same override switched on with its own number changed to another
  // value the program takes (the level x1.1): an adjustment, or the end its
  // road declares.
  RemoteOverrideChanged,
  // The profile editor's Update with a row changed (UpdateInEditor), in a
  // program that has the editor (random, sine; shock has none).
  EditorUpdate,
};

struct RoadCase {
  std::string stage;  // the stage of the test it is taken in
  RoadSource source;
  std::string name;  // the control's name, the key, the run command's number, the override's bit
  AnyRoad road;      // as declared (SameNumber: needs nothing)
};

inline const char* SourceName(RoadSource s) {
  switch (s) {
    case RoadSource::Control: return "Click";
    case RoadSource::Key: return "Key";
    case RoadSource::Number: return "Number";
    case RoadSource::NumberLowered: return "NumberLowered";
    case RoadSource::SameNumber: return "SameNumber";
    case RoadSource::RemoteLine: return "RemoteLine";
    case RoadSource::RemoteFile: return "RemoteFile";
    case RoadSource::RemoteOverride: return "RemoteOverride";
    case RoadSource::RemoteOverrideChanged: return "RemoteOverrideChanged";
    case RoadSource::EditorUpdate: return "EditorUpdate";
  }
  return "?";
}

// A test name: stage, source and name, letters and digits only (a key in
// lower case is marked as such, so that X and x stay two names).
inline std::string RoadCaseName(const ::testing::TestParamInfo<RoadCase>& info) {
  const RoadCase& c = info.param;
  std::string name = c.stage + "_" + SourceName(c.source) + "_";
  for (const char ch : c.name) {
    if (std::isalnum(static_cast<unsigned char>(ch))) {
      if (c.source == RoadSource::Key && std::islower(static_cast<unsigned char>(ch))) name += "lower";
      name += ch;
    }
  }
  return name;
}
inline void PrintTo(const RoadCase& c, std::ostream* os) {
  *os << c.stage << " " << SourceName(c.source) << " " << c.name;
}

// Every road a program declares, in each of `stages`. A number item gives
// two cases: a changed value, and the value in force; so does an override of
// the remote-command file. The profile editor's Update is a road of the
// programs that have the editor (its setup description declares it):
// random's and sine's; shock has no editor.
template <ControllerProgram Program>
std::vector<RoadCase> RoadCasesOf(const CoreDescription<Program>& core, const SetupDescription<Program>& setup,
                                  const std::vector<std::string>& stages) {
  std::set<std::string> numberItems;
  for (const auto& item : setup.numberItems()) numberItems.insert(item.control);
  std::vector<RoadCase> roads;
  const auto add = [&](RoadSource source, const std::string& name, const RoadOf<Program>& road) {
    for (const std::string& stage : stages) roads.push_back({stage, source, name, road});
  };
  for (const auto& [name, command] : BuildCommandTable(core.viewCommands, SetupCommandsOf(setup), core.coreCommands)) {
    if (!command.run) continue;
    if (numberItems.contains(name)) {
      add(RoadSource::Number, name, command.road);
      add(RoadSource::NumberLowered, name, command.road);
      add(RoadSource::SameNumber, name, RoadOf<Program>(kNeedsNothing));
    } else {
      add(RoadSource::Control, name, command.road);
    }
  }
  const KeyTables<Program> keys = core.keys();
  for (const auto table : {keys.asTyped, keys.upperCased}) {
    for (const KeyCommand<Program>& k : table) {
      add(RoadSource::Key, std::string(1, k.key), k.road);
    }
  }
  for (std::size_t n = 0; n < core.remote.runCommands.size(); ++n) {
    const RoadOf<Program> road = core.remote.runCommands[n].road;
    add(RoadSource::RemoteLine, std::to_string(n + 1), road);
    add(RoadSource::RemoteFile, std::to_string(n + 1), road);
  }
  // The layout's fields are a program's: one made for the purpose gives its
  // bits and roads.
  const auto unstarted = std::make_unique<Program>();
  for (const RemoteOverride& o : core.remote.layout(*unstarted).overrides) {
    add(RoadSource::RemoteOverride, std::to_string(o.bit), o.road.As<RoadOf<Program>>());
    add(RoadSource::RemoteOverrideChanged, std::to_string(o.bit), o.road.As<RoadOf<Program>>());
  }
  if (setup.profileEditorUpdate) add(RoadSource::EditorUpdate, "Update", *setup.profileEditorUpdate);
  return roads;
}

// A value the item's box takes that differs from `now`: above it where the
// box takes one, or `lowered`, below it where the box takes one.
inline std::optional<double> ChangedValue(const setup::NumberEntry& entry, double now, bool lowered = false) {
  const double step = entry.step > 0 ? entry.step : 0;
  const double up[] = {step > 0 ? now + step : now * 1.1, now + 1, now + 10};
  const double down[] = {step > 0 ? now - step : now * 0.9, now - 1};
  for (const auto& side : lowered ? std::array{std::span<const double>(down), std::span<const double>(up)}
                                  : std::array{std::span<const double>(up), std::span<const double>(down)}) {
    for (const double v : side) {
      if (v != now && setup::WithinBounds(entry, v)) return v;
    }
  }
  return std::nullopt;
}

// A road that needs nothing of the test and is taken by a handler (a
// control, a key, a number item): judged without ticks, all of a stage's
// in turn in one settled test (RoadsOnStandIn::TakeInTurnAndJudge). A
// remote road is taken by the tick that reads it, and judged on its own.
inline bool TakenInTurn(const RoadCase& c) {
  const bool byHandler = c.source == RoadSource::Control || c.source == RoadSource::Key ||
                         c.source == RoadSource::Number || c.source == RoadSource::NumberLowered ||
                         c.source == RoadSource::SameNumber;
  return byHandler && c.road.effect == RoadEffect::NeedsNothing;
}
// A number item answered with another value, above or below.
inline bool ChangesNumber(const RoadCase& c) {
  return c.source == RoadSource::Number || c.source == RoadSource::NumberLowered;
}
// The cases judged each in a test of its own, over the ticks after it.
inline std::vector<RoadCase> JudgedAlone(std::vector<RoadCase> cases) {
  std::erase_if(cases, TakenInTurn);
  return cases;
}
// The cases of `stage` judged in turn.
inline std::vector<RoadCase> InTurnAt(const std::vector<RoadCase>& cases, const std::string& stage) {
  std::vector<RoadCase> in;
  for (const RoadCase& c : cases) {
    if (c.stage == stage && TakenInTurn(c)) in.push_back(c);
  }
  return in;
}
// The parameter of a stage's in-turn test: its stage, the roads given apart.
inline std::vector<RoadCase> StagesOf(const std::vector<std::string>& stages) {
  std::vector<RoadCase> params;
  for (const std::string& stage : stages) params.push_back({stage, RoadSource::Control, "", kNeedsNothing});
  return params;
}
inline std::string StageName(const ::testing::TestParamInfo<RoadCase>& info) { return info.param.stage; }

inline double Db(double ratio) { return 20 * std::log10(ratio); }

// A number cell of the profile editor's grid times `ratio`, as the operator
// types it (UpdateInEditor).
inline void ScaleCell(setup::ProfileGrid& grid, int row, int column, double ratio) {
  const std::string& cell = grid.Cell(row, column);
  char* end = nullptr;
  const double value = std::strtod(cell.c_str(), &end);
  ASSERT_TRUE(end != cell.c_str() && value > 0) << "no number in the grid's row " << row << ": \"" << cell << "\"";
  grid.SetCell(row, column, "  " + std::to_string(value * ratio));
}

template <ControllerProgram Program>
class RoadsOnStandIn : public StandInProgram<Program>, public ::testing::WithParamInterface<RoadCase> {
 protected:
  using StandInProgram<Program>::p;
  using StandInProgram<Program>::card;
  using StandInProgram<Program>::dialogs;
  using StandInProgram<Program>::clock;

  // Every write from power-on is held, so that a road's writes are judged
  // against what the card holds.
  CardDriver& CardOf(CardDriver& standIn) override { return tap.emplace(standIn); }

  // ---- what a program's fixture says

  // Brings a test under way to `stage`, settled there.
  virtual void BringTo(const std::string& stage) = 0;
  // One timer tick as the window runs it, with the commands it took.
  virtual void Tick() = 0;
  virtual double TickSeconds() const = 0;
  // The drive levels loaded since the last call, in the card's units, and
  // whether a level is the drive at rest.
  virtual std::vector<double> DrivesSince(const LoggedCard& log) = 0;
  virtual bool AtRest(double drive) const { return drive == 0; }
  // The level the servo measures against the reference in force, in dB
  // (nothing while the program has no level to judge, between pulses).
  virtual std::optional<double> LevelErrorDb() = 0;
  // The reference in force, linear, to judge a drive step by.
  virtual double Reference() = 0;
  // Where the reason of an end is shown, and whether an abort limit
  // tripped.
  virtual std::string StatusText() = 0;
  virtual bool AbortTripped() = 0;
  // Switches on the remote lines or the remote-command file.
  virtual void EnableRemoteLines() = 0;
  virtual void EnableRemoteFile() = 0;
  // The request that switches the override of a RemoteOverride or
  // RemoteOverrideChanged case on (OverrideRequest): by default with the
  // layout's numbers as their fields stand; a program whose fields do not
  // hold what is in force (the level the test runs at) gives the numbers.
  virtual std::string RemoteOverrideRequest(const RoadCase& c) { return OverrideRequest(c, {}); }
  // The answers the boxes of a road are given (a profile to open, an
  // address); each number item's value is added by the test.
  virtual void Answer(const RoadCase&) {}
  // The words the status panel shows for the end of `c`, whole, as the
  // operator reads them, written out in the program's test (never read from
  // the program's own table); empty where the end has no words to judge. A
  // command that then runs a run within itself shows them first, the run's
  // own words after.
  virtual std::string EndWords(const RoadCase& c) = 0;
  // A write a road that needs nothing of the test may make: the card must
  // have what its operator changed that the test does not read (the current
  // source of a channel out of the control), and nothing else.
  virtual bool MayWrite(const RoadCase&, const CardCall&) { return false; }
  // The numbers the next drive is made from (the reference, the level
  // factor, a gain learned, the drive in force), by name: a road that needs
  // nothing leaves each as it was.
  virtual std::vector<std::pair<std::string, double>> DriveState() { return {{"reference", Reference()}}; }
  // Whether the test the road was taken into is still under way: a program
  // whose equalisation is a run of its own (shock's, which an end may begin)
  // names the runs that are the test.
  virtual bool UnderWay() { return TestUnderWay(p); }
  // The profile editor opened on the profile in force, a row's level
  // changed in its grid, and Update clicked (RoadSource::EditorUpdate).
  virtual void UpdateInEditor() { ADD_FAILURE() << "the program has no profile editor to update"; }
  // Called just before the road is taken, the test settled and its drive
  // read: what a program's CheckMore compares with (the setup in force).
  virtual void BeforeTake(const RoadCase&) {}
  // What else a road must show (a level reached, a timer's interval).
  virtual void CheckMore(const RoadCase&) {}
  // What the run a command runs within itself after its end drove, from the
  // test's drive at rest to the last (an equalisation's pulses, at its own
  // level).
  virtual void JudgeRunWithin(const RoadCase&, const std::vector<double>&) {}
  // A road that, in this state, changes nothing (the radio item in force):
  // its declared end, on a change, cannot follow.
  virtual bool ChangesNothingNow(const RoadCase&) { return false; }
  // An adjustment that starts the servo again from its start drive, where
  // the gain it found no longer holds (the sweep moved further than the
  // servo follows): judged as a climb from below (JudgeRestart).
  virtual bool RestartsServo(const RoadCase&) { return false; }
  // Whether a tick loads its drive before it measures the level (a sine
  // pass, a pulse) rather than measuring the block the last drive gave.
  virtual bool DrivesBeforeMeasuring() const { return true; }
  // How long an adjustment is watched, in seconds.
  virtual double AdjustSeconds() const { return 10; }
  // How long `stage` drives nothing before its work (an equalisation's
  // settling delay), as BringTo arms it; 0 for a stage that drives
  // throughout. BringTo of a waiting stage records in `undisturbed`
  // what its work drives when no road comes.
  virtual double WaitSeconds(const std::string&) const { return 0; }
  // Whether the run of a waiting stage has ended of itself, its work done.
  virtual bool WorkDone() { return false; }

  // ---- a stage that drives nothing (TakeInTurnAtRest)

  // Whether the test stands in `stage` as BringTo left it, for a stage
  // that drives nothing: a test paused, or none under way after an end.
  virtual bool StageHolds(const std::string&) { return UnderWay(); }
  // A road that is itself the run's next step (the servo or the test
  // switched on), which a stage that drives nothing leaves to NextStep.
  virtual bool IsNextStep(const RoadCase&) { return false; }

  // ---- the run's next step of its own (FollowThrough)

  // Takes the test, its road judged, on into the next thing its run does by
  // itself, or that the operator does next to go on with it (Servo On or
  // START after an end): how long to watch it then, in seconds; 0 where
  // nothing follows.
  virtual double NextStep(const RoadCase&) { return 0; }
  // The level the shaker gives, and the level the panel shows the test
  // runs at (times what the operator asked of it), in the same units;
  // nothing where the test has no level to judge by (Manual control).
  virtual std::optional<double> MeasuredLevel() { return std::nullopt; }
  virtual std::optional<double> LevelShown() { return std::nullopt; }
  // How far the one may lie from the other, in dB.
  virtual double LevelToleranceDb() const { return 1.5; }
  // The highest drive that may follow a drive at rest in the next step: a
  // servo that starts again climbs from far below any level. Unbounded
  // where every drive starts from rest (a pulse) or climbs by steps judged
  // otherwise.
  virtual double HighestDriveFromRest() const { return std::numeric_limits<double>::infinity(); }

  // ---- the test

  void RunFor(double seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / TickSeconds())); ++i) Tick();
  }
  std::vector<double> TakeDrives() {
    std::vector<double> d = DrivesSince(*tap);
    tap->ClearLog();
    return d;
  }

  void Take(const RoadCase& c) {
    switch (c.source) {
      case RoadSource::Control: HandleCommand(p, c.name); break;
      case RoadSource::Key: p.Procedures().HandleKeyCommand(p, static_cast<std::int16_t>(c.name[0])); break;
      case RoadSource::Number:
      case RoadSource::NumberLowered:
      case RoadSource::SameNumber: HandleCommand(p, c.name); break;
      case RoadSource::RemoteLine: {
        EnableRemoteLines();
        // Line n + 4 held active.
        const int line = std::stoi(c.name) + 4;
        setenv("QTX_CARD_REMOTE_LINES", std::to_string(1 << (line - 1)).c_str(), 1);
        Tick();
        break;
      }
      case RoadSource::RemoteFile:
        EnableRemoteFile();
        TempFolder::Write(p.io.paths.remoteCommandFile, c.name + "\r\n\"\"\r\n");
        Tick();
        break;
      case RoadSource::RemoteOverride:
      case RoadSource::RemoteOverrideChanged: {
        EnableRemoteFile();
        const std::string request = RemoteOverrideRequest(c);
        ASSERT_FALSE(request.empty()) << "no request switches the override of bit " << c.name << " on";
        TempFolder::Write(p.io.paths.remoteCommandFile, request);
        Tick();
        // A request the program refused would leave nothing to judge.
        for (const RemoteOverride& o : Program::Core().remote.layout(p).overrides) {
          if (std::to_string(o.bit) == c.name) ASSERT_TRUE(*o.flag) << "the request was refused:\n" << request;
        }
        break;
      }
      case RoadSource::EditorUpdate: UpdateInEditor(); break;
    }
  }

  // The file's text of a request that switches the override of `c` on, the
  // other overrides as they stand: the layout's numbers at `inForce` (in
  // their order; the rest as their fields stand), and for
  // RemoteOverrideChanged the override's own number x1.1, or x0.9 where the
  // program refuses that. The fields are left as they were: the request
  // alone changes them.
  std::string OverrideRequest(const RoadCase& c, const std::vector<float>& inForce) {
    const RemoteLayout layout = Program::Core().remote.layout(p);
    std::vector<float> numbers;
    for (const RemoteNumber& n : layout.numbers) numbers.push_back(*n.field);
    for (std::size_t i = 0; i < inForce.size() && i < numbers.size(); ++i) numbers[i] = inForce[i];
    const auto o = std::ranges::find_if(layout.overrides,
                                        [&c](const RemoteOverride& x) { return std::to_string(x.bit) == c.name; });
    EXPECT_NE(o, layout.overrides.end()) << "no override of bit " << c.name;
    if (o == layout.overrides.end()) return {};
    if (c.source == RoadSource::RemoteOverrideChanged) {
      const auto own =
          std::ranges::find_if(layout.numbers, [&o](const RemoteNumber& n) { return n.overrideBit == o->bit; });
      EXPECT_NE(own, layout.numbers.end()) << "the override of bit " << c.name << " has no number";
      if (own == layout.numbers.end()) return {};
      const std::size_t i = static_cast<std::size_t>(own - layout.numbers.begin());
      const float now = numbers[i];
      std::int32_t command = o->bit;
      for (const RemoteOverride& x : layout.overrides) command |= *x.flag ? x.bit : 0;
      bool taken = false;
      for (const float factor : {1.1f, 0.9f}) {
        numbers[i] = now * factor;
        taken = (!own->accept || own->accept(numbers[i])) &&
                (!layout.acceptRequest || layout.acceptRequest(command, numbers));
        if (taken) break;
      }
      EXPECT_TRUE(taken) << "no changed value of " << now << " is taken for bit " << c.name;
    }
    std::vector<float> fields;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      fields.push_back(*layout.numbers[i].field);
      *layout.numbers[i].field = numbers[i];
    }
    const bool wasOn = *o->flag;
    *o->flag = true;
    std::string request = RemoteAcknowledgement(layout);
    *o->flag = wasOn;
    for (std::size_t i = 0; i < numbers.size(); ++i) *layout.numbers[i].field = fields[i];
    return request;
  }

  // The number item's box answered: a changed value, or the value in force.
  void AnswerNumber(const RoadCase& c) {
    if (c.source != RoadSource::Number && c.source != RoadSource::NumberLowered && c.source != RoadSource::SameNumber) {
      return;
    }
    for (const auto& item : p.setupCommands.description->numberItems()) {
      if (c.name != item.control) continue;
      const float units = p.setup[p.setupCommands.description->units.unitsSlot];
      const setup::NumberEntry& entry = setup::EntryIn(item, units);
      const double now = item.shownIn ? item.shownIn(p) : setup::SettingOf(p, item);
      std::optional<double> value = now;
      if (c.source != RoadSource::SameNumber) value = ChangedValue(entry, now, c.source == RoadSource::NumberLowered);
      ASSERT_TRUE(value) << "no other value fits the box of " << c.name;
      dialogs.inputAnswers.push_front(setup::ValueText(entry, *value, units == kMetricUnits));
      return;
    }
  }

  void TakeAndJudge() {
    const RoadCase& c = this->GetParam();
    BringTo(c.stage);
    ASSERT_TRUE(UnderWay()) << "no test under way in " << c.stage;
    ASSERT_FALSE(AbortTripped());
    dialogs.messageAnswers.clear();
    dialogs.inputAnswers.clear();
    dialogs.fileAnswers.clear();
    Answer(c);
    AnswerNumber(c);
    if (this->HasFatalFailure()) return;
    TakeDrives();
    RunFor(1);
    const std::vector<double> before = TakeDrives();
    const bool waiting = WaitSeconds(c.stage) > 0;
    if (waiting) {
      ASSERT_TRUE(std::ranges::all_of(before, [this](double d) { return AtRest(d); })) << "driven in the wait";
      ASSERT_FALSE(undisturbed.empty()) << "no work recorded for " << c.stage;
    } else {
      ASSERT_FALSE(before.empty()) << "nothing driven in " << c.stage;
    }
    const double driveBefore = Mean(before);
    const double lastBefore = before.empty() ? 0 : before.back();
    const double referenceBefore = Reference();

    BeforeTake(c);
    const RoadChangeRecord sentBefore = p.run.roadChanges;
    const auto stateBefore = DriveState();
    Take(c);
    if (this->HasFatalFailure()) return;
    const bool ended = !UnderWay();
    if (c.road.effect == RoadEffect::AdjustsRun) JudgeKindSent(c, sentBefore, stateBefore);
    if (c.road.RunsWithin()) {
      JudgeEndThenRunWithin(c, !waiting);
    } else if (c.road.Ends() && !(c.road.moment == RoadMoment::OnChange && !ended && ChangesNothingNow(c))) {
      JudgeEnd(c);
    } else if (c.road.AdjustsNowOrLater() && RestartsServo(c)) {
      JudgeRestart(c, lastBefore);
    } else if (c.road.AdjustsNowOrLater() || c.source == RoadSource::RemoteOverrideChanged) {
      JudgeAdjustment(c, referenceBefore, lastBefore);
    } else if (waiting) {
      JudgeNothingInWait(c);
    } else {
      JudgeNothing(c, driveBefore);
    }
    CheckMore(c);
    if (this->HasFatalFailure()) return;
    FollowThrough(c, !UnderWay());
  }

  // The road followed through the run's next step of its own (NextStep):
  // no abort the operator did not cause, no drive step beyond what the
  // reference asked or the servo answers (the change of the reference over
  // the tick, or the level error it measured before it, plus 1 dB), and
  // the level measured settled within the program's tolerance of the level
  // the panel shows.
  // `fromRest`: the drive is known to be at rest before it (the test ended
  // or paused, its drives judged).
  void FollowThrough(const RoadCase& c, bool fromRest = false) {
    SCOPED_TRACE("the run's next step after the road");
    const std::vector<double> before = TakeDrives();
    double previous = before.empty() ? 0 : before.back();
    bool known = fromRest || !before.empty();
    double reference = Reference();
    double error = std::abs(LevelErrorDb().value_or(0));
    const double seconds = NextStep(c);
    if (this->HasFatalFailure() || seconds <= 0) return;
    for (int i = 0; i < static_cast<int>(std::lround(seconds / TickSeconds())); ++i) {
      Tick();
      ASSERT_FALSE(AbortTripped()) << i * TickSeconds() << " s on: " << StatusText();
      const double allowedDb = std::max(std::abs(Db(Reference() / reference)), error) + 1;
      for (const double d : TakeDrives()) {
        if (!AtRest(previous) && !AtRest(d)) {
          ASSERT_LE(std::abs(Db(d / previous)), allowedDb)
              << "a drive step from " << previous << " to " << d << " at " << i * TickSeconds() << " s";
        }
        if (known && AtRest(previous)) {
          ASSERT_LE(d, HighestDriveFromRest()) << "a drive thrown up from rest to " << d << " at " << i * TickSeconds() << " s";
        }
        previous = d;
        known = true;
      }
      reference = Reference();
      error = std::abs(LevelErrorDb().value_or(0));
    }
    ASSERT_TRUE(UnderWay()) << "the next step ended the test: " << StatusText();
    const std::optional<double> measured = MeasuredLevel();
    const std::optional<double> shown = LevelShown();
    if (!measured || !shown) return;
    EXPECT_LE(std::abs(Db(*measured / *shown)), LevelToleranceDb())
        << "measured " << *measured << " where the panel shows " << *shown;
  }

  // Every road of a stage that needs nothing and is taken by a handler
  // (`cases`, InTurnAt), in turn in one settled test, each named: the test
  // goes on, no abort, nothing written to the card that it did not hold
  // (MayWrite: what the road's operator changed), and the numbers the next
  // drive is made from as they were. No tick runs between them: what a
  // handler changes for the ticks to come shows in those numbers. Then the
  // test goes on as a road that needs nothing leaves it (JudgeNothing, or
  // through its wait and work), and each shows what else it must
  // (CheckMore).
  void TakeInTurnAndJudge(const std::vector<RoadCase>& cases) {
    const std::string stage = this->GetParam().stage;
    ASSERT_FALSE(cases.empty()) << "no road taken in turn in " << stage;
    BringTo(stage);
    ASSERT_TRUE(UnderWay()) << "no test under way in " << stage;
    ASSERT_FALSE(AbortTripped());
    TakeDrives();
    RunFor(1);
    const std::vector<double> before = TakeDrives();
    const bool waiting = WaitSeconds(stage) > 0;
    if (!waiting) ASSERT_FALSE(before.empty()) << "nothing driven in " << stage;
    for (const RoadCase& c : cases) {
      SCOPED_TRACE(RoadCaseName({c, 0}));
      dialogs.messageAnswers.clear();
      dialogs.inputAnswers.clear();
      dialogs.fileAnswers.clear();
      Answer(c);
      AnswerNumber(c);
      if (this->HasFatalFailure()) return;
      const auto state = DriveState();
      const auto held = tap->Holds();
      tap->ClearLog();
      BeforeTake(c);
      Take(c);
      if (this->HasFatalFailure()) return;
      ASSERT_TRUE(UnderWay()) << "needs nothing of the test, which ended: " << StatusText();
      ASSERT_FALSE(AbortTripped()) << StatusText();
      // A write of what the card already holds changes nothing on it.
      for (const CardCall& call : tap->Log()) {
        if (!LoggedCard::Changes(call, held) || MayWrite(c, call)) continue;
        std::string args;
        for (const std::int32_t a : call.args) args += " " + std::to_string(a);
        ADD_FAILURE() << "written to the card: " << call.routine << args;
      }
      const auto after = DriveState();
      for (std::size_t i = 0; i < state.size() && i < after.size(); ++i) {
        EXPECT_EQ(after[i].second, state[i].second) << "the " << state[i].first << " changed";
      }
      if (this->HasFailure()) return;
    }
    SCOPED_TRACE("after the roads taken in turn");
    if (waiting) {
      JudgeNothingInWait(cases.back());
    } else {
      JudgeNothing(cases.back(), Mean(before));
    }
    // What else each shows, once the ticks have read what it changed.
    for (const RoadCase& c : cases) {
      SCOPED_TRACE(RoadCaseName({c, 0}));
      CheckMore(c);
    }
    if (this->HasFatalFailure()) return;
    FollowThrough(cases.back());
  }

  // A stage that drives nothing (a test paused; none under way after an
  // end), brought to once: every road of `cases` taken there by a handler
  // that neither ends a test nor is the next step itself, in turn, each
  // named: the stage holds, nothing is driven, nothing trips. Then the run's
  // next step (NextStep: the servo, the sweep, the test switched on again)
  // takes up all they changed, judged as a road's next step is
  // (FollowThrough): no abort, no drive step beyond what was asked, the
  // level settled on the level the panel shows.
  void TakeInTurnAtRest(const std::vector<RoadCase>& cases) {
    const std::string stage = this->GetParam().stage;
    BringTo(stage);
    if (this->HasFatalFailure()) return;
    ASSERT_TRUE(StageHolds(stage)) << "not brought to " << stage << ": " << StatusText();
    ASSERT_FALSE(AbortTripped()) << StatusText();
    // What the test drove before it came to rest.
    TakeDrives();
    const auto atRest = [this](const std::vector<double>& drives) {
      for (const double d : drives) ASSERT_TRUE(AtRest(d)) << "driven at rest: " << d;
    };
    RunFor(1);
    atRest(TakeDrives());
    if (this->HasFatalFailure()) return;
    int taken = 0;
    for (const RoadCase& c : cases) {
      const bool byHandler = c.source == RoadSource::Control || c.source == RoadSource::Key || ChangesNumber(c) ||
                             c.source == RoadSource::SameNumber || c.source == RoadSource::EditorUpdate;
      if (c.stage != stage || !byHandler || c.road.Ends() || IsNextStep(c)) continue;
      SCOPED_TRACE(RoadCaseName({c, 0}));
      dialogs.messageAnswers.clear();
      dialogs.inputAnswers.clear();
      dialogs.fileAnswers.clear();
      Answer(c);
      AnswerNumber(c);
      if (this->HasFatalFailure()) return;
      Take(c);
      if (this->HasFatalFailure()) return;
      ++taken;
      ASSERT_TRUE(StageHolds(stage)) << "left " << stage << ": " << StatusText();
      ASSERT_FALSE(AbortTripped()) << StatusText();
      atRest(TakeDrives());
      if (this->HasFatalFailure()) return;
    }
    ASSERT_GT(taken, 0) << "no road taken in " << stage;
    SCOPED_TRACE("after the roads taken in turn in " + stage);
    RunFor(1);
    ASSERT_TRUE(StageHolds(stage)) << StatusText();
    atRest(TakeDrives());
    if (this->HasFatalFailure()) return;
    FollowThrough(cases.back(), true);
  }

  void JudgeEnd(const RoadCase& c) {
    using End = typename Program::RunEnd;
    const End reason = c.road.template Reason<End>();
    ASSERT_FALSE(UnderWay()) << "declared to end the test, which goes on";
    EXPECT_EQ(p.run.Run.lastEnd, reason);
    // A road taken in a tick (a remote line or file) comes after the
    // tick's own drive.
    const std::vector<double> atEnd = TakeDrives();
    ASSERT_FALSE(atEnd.empty()) << "the drive was left on the card";
    EXPECT_TRUE(AtRest(atEnd.back())) << "the drive left at " << atEnd.back();
    // A waiting stage's work would come at the end of its wait.
    RunFor(std::max(2.0, WaitSeconds(c.stage) + 1));
    for (const double d : TakeDrives()) ASSERT_TRUE(AtRest(d)) << "driven after the test ended: " << d;
    const std::string words = EndWords(c);
    if (!words.empty()) EXPECT_EQ(StatusText(), words);
  }

  // No road comes between the test's end and the run the command then runs
  // within itself: the first drive after the road puts the test's at rest
  // where the test was driving (a road taken in a tick may come after the
  // tick's own drive), that run is over by its declared end, with nothing of
  // any run left under way, and the drive is left at rest with nothing
  // driven after it.
  void JudgeEndThenRunWithin(const RoadCase& c, bool wasDriving) {
    using End = typename Program::RunEnd;
    ASSERT_FALSE(TestUnderWay(p)) << "a run goes on after the command: " << StatusText();
    EXPECT_EQ(p.run.Run.lastEnd, c.road.template WithinEnd<End>()) << StatusText();
    const std::vector<double> drives = TakeDrives();
    const bool inTick = c.source != RoadSource::Key && c.source != RoadSource::Control;
    const auto rest = std::ranges::find_if(drives, [this](double d) { return AtRest(d); });
    ASSERT_NE(rest, drives.end()) << "the test's drive was never put at rest";
    if (!inTick && wasDriving) {
      EXPECT_TRUE(rest == drives.begin()) << "driven before the test's drive was put at rest: " << drives.front();
    }
    const std::vector<double> within(wasDriving ? rest : drives.begin(), drives.end());
    ASSERT_GT(within.size(), 1u) << "the run within drove nothing";
    EXPECT_TRUE(AtRest(within.back())) << "the drive left at " << within.back();
    JudgeRunWithin(c, within);
    RunFor(2);
    for (const double d : TakeDrives()) ASSERT_TRUE(AtRest(d)) << "driven after the run within ended: " << d;
    // The run within has words of its own after the end's (its verdict).
    const std::string words = EndWords(c);
    if (!words.empty()) EXPECT_TRUE(StatusText().starts_with(words)) << StatusText() << " without " << words;
  }

  // A road declared to adjust the test sends, as the glue carries it out
  // (ControllerRunState::roadChanges), an adjustment of the kind it
  // declares. One that sends none must have changed nothing the next drive
  // is made from (DriveState): a command in force already (Servo On with
  // the servo on, a remote line whose run is the one under way), or one
  // this stage takes otherwise. A handler that made its change and handed
  // back nothing, or sent another kind past the glue, leaves the run
  // unadjusted whatever the drive shows. A road taken in a tick has the
  // tick's own changes in those numbers: only the kind it sent is judged.
  void JudgeKindSent(const RoadCase& c, const RoadChangeRecord& before,
                     const std::vector<std::pair<std::string, double>>& stateBefore) {
    const int declared = c.road.template As<RoadOf<Program>>().kind;
    const RoadChangeRecord& after = p.run.roadChanges;
    if (after.sent > before.sent) {
      EXPECT_EQ(after.lastKind, declared) << "declared to adjust with kind " << declared << ", and sent another";
      return;
    }
    const bool byHandler = c.source == RoadSource::Control || c.source == RoadSource::Key || ChangesNumber(c) ||
                           c.source == RoadSource::EditorUpdate;
    if (!byHandler) return;
    const auto state = DriveState();
    for (std::size_t i = 0; i < state.size() && i < stateBefore.size(); ++i) {
      EXPECT_EQ(state[i].second, stateBefore[i].second)
          << "declared to adjust with kind " << declared << ", sent none, and the " << state[i].first << " changed";
    }
  }

  // The change may ask for its new reference at once or a tick later (the
  // switch to full level a transition allows), or move the level measured
  // under the same reference (the equalisation started again): a drive may
  // step by the furthest the reference has moved so far, plus 1 dB, and by
  // the level's error that the first tick measured, plus 1 dB, as the servo
  // answers it. A program that drives before it measures (a sine pass, a
  // pulse) has its first drive judged without that allowance: its first
  // measurement would excuse a change that throws the drive itself. The
  // first drive after the road is judged against the last before it; a
  // drive at rest (a test the change holds still) steps from nothing.
  void JudgeAdjustment(const RoadCase& c, double referenceBefore, double lastBefore) {
    ASSERT_TRUE(UnderWay()) << "declared to adjust the test, which ended";
    double allowedStepDb = std::abs(Db(Reference() / referenceBefore)) + 1;
    double previous = lastBefore;
    for (int i = 0; i < static_cast<int>(std::lround(AdjustSeconds() / TickSeconds())); ++i) {
      Tick();
      const bool workDone = WaitSeconds(c.stage) > 0 && !UnderWay() && WorkDone();
      ASSERT_TRUE(UnderWay() || workDone) << "ended " << i * TickSeconds() << " s after the change: " << StatusText();
      ASSERT_FALSE(AbortTripped()) << StatusText();
      allowedStepDb = std::max(allowedStepDb, std::abs(Db(Reference() / referenceBefore)) + 1);
      const double levelStepDb = std::abs(LevelErrorDb().value_or(0)) + 1;
      if (i == 0 && !DrivesBeforeMeasuring()) allowedStepDb = std::max(allowedStepDb, levelStepDb);
      for (const double d : TakeDrives()) {
        if (!AtRest(previous) && !AtRest(d)) {
          ASSERT_LE(std::abs(Db(d / previous)), allowedStepDb)
              << "a drive step from " << previous << " to " << d << " at " << i * TickSeconds() << " s";
        }
        previous = d;
      }
      if (i == 0) allowedStepDb = std::max(allowedStepDb, levelStepDb);
    }
    if (const auto error = LevelErrorDb()) EXPECT_LE(std::abs(*error), 1.5) << "the level did not come back";
  }

  // A servo started again drops to its start drive, never above the drive
  // it had, and climbs: no drive more than 1 dB over the one it settles on
  // (no overshoot), none more than 1 dB under the drive before it once the
  // climb began (no dip), no abort, the level back within 1.5 dB.
  void JudgeRestart(const RoadCase&, double lastBefore) {
    ASSERT_TRUE(UnderWay()) << "declared to adjust the test, which ended";
    std::vector<double> drives;
    for (int i = 0; i < static_cast<int>(std::lround(AdjustSeconds() / TickSeconds())); ++i) {
      Tick();
      ASSERT_TRUE(UnderWay()) << "ended " << i * TickSeconds() << " s after the change: " << StatusText();
      ASSERT_FALSE(AbortTripped()) << StatusText();
      for (const double d : TakeDrives()) drives.push_back(d);
    }
    ASSERT_FALSE(drives.empty());
    EXPECT_LE(drives.front(), lastBefore) << "a restart that threw the drive up";
    const double settled = drives.back();
    for (std::size_t i = 0; i < drives.size(); ++i) {
      ASSERT_LE(Db(drives[i] / settled), 1) << "overshoot at drive " << i << ": " << drives[i] << " over " << settled;
      if (i > 0 && !AtRest(drives[i - 1])) {
        ASSERT_GE(Db(drives[i] / drives[i - 1]), -1) << "a dip at drive " << i << " from " << drives[i - 1];
      }
    }
    if (const auto error = LevelErrorDb()) EXPECT_LE(std::abs(*error), 1.5) << "the level did not come back";
  }

  // The servo moves the drive a little at every tick: the drive of the
  // second after the road, on the mean, stays within 0.5 dB of the second
  // before, and no single drive leaves it by more than the servo's own
  // steps.
  void JudgeNothing(const RoadCase&, double driveBefore) {
    ASSERT_TRUE(UnderWay()) << "needs nothing of the test, which ended: " << StatusText();
    std::vector<double> after;
    for (int i = 0; i < static_cast<int>(std::lround(1 / TickSeconds())) + 1; ++i) {
      if (i > 0) Tick();
      ASSERT_TRUE(UnderWay()) << StatusText();
      ASSERT_FALSE(AbortTripped()) << StatusText();
      for (const double d : TakeDrives()) {
        ASSERT_LE(std::abs(Db(d / driveBefore)), 1.5) << "the drive moved from " << driveBefore << " to " << d;
        after.push_back(d);
      }
    }
    ASSERT_FALSE(after.empty()) << "nothing driven after the road";
    EXPECT_LE(std::abs(Db(Mean(after) / driveBefore)), 0.5)
        << "the drive went from " << driveBefore << " to " << Mean(after) << " on the mean";
  }

  // The wait goes on to its work, which drives what it drives when no road
  // comes, pulse for pulse.
  void JudgeNothingInWait(const RoadCase& c) {
    ASSERT_TRUE(UnderWay()) << "needs nothing of the wait, which ended: " << StatusText();
    RunFor(WaitSeconds(c.stage) + 1);
    ASSERT_FALSE(AbortTripped()) << StatusText();
    ASSERT_TRUE(WorkDone()) << "the work did not follow the wait: " << StatusText();
    std::vector<double> work;
    for (const double d : TakeDrives()) {
      if (!AtRest(d)) work.push_back(d);
    }
    std::vector<double> alone;
    for (const double d : undisturbed) {
      if (!AtRest(d)) alone.push_back(d);
    }
    ASSERT_EQ(work.size(), alone.size()) << "a work of another length";
    for (std::size_t i = 0; i < work.size(); ++i) {
      ASSERT_LE(std::abs(Db(work[i] / alone[i])), 0.5) << "drive " << i << " at " << work[i] << ", alone " << alone[i];
    }
  }

  static double Mean(const std::vector<double>& v) {
    double sum = 0;
    for (const double x : v) sum += x;
    return v.empty() ? 0 : sum / static_cast<double>(v.size());
  }

  std::optional<LoggedCard> tap;
  TempFolder folder;
  std::vector<double> undisturbed;
};

}  // namespace qtx::testing_support
