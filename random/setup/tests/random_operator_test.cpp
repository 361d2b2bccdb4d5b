// A random operator drives every declared road of the random program, with
// waits and the pretest's end between, from power-on against the stand-in
// card: at every tick the level measured follows the level the panel shows,
// no test goes on past a system limit or the open-loop trip, no abort comes
// of a value the program took, every end puts the drive at rest with its
// words, the readouts agree. The sequences found failing once
// are kept below as fixed cases.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "card/card_registers.h"
#include "random/core/random_core.h"
#include "random/setup/random_setup.h"
#include "random/setup/tests/random_on_stand_in.h"
#include "shared/core/units.h"
#include "shared/setup/common_setup_commands.h"
#include "shared/testing/random_operator.h"
#include "shared/testing/stand_in_operator.h"

namespace qtx::random {
namespace {

using testing_support::OperatorAct;
using testing_support::RoadSource;

// The level measured is judged once the servo has had this long at it.
constexpr double kSettlingSeconds = 8;
constexpr double kLevelToleranceDb = 1.5;
// The level of one block wanders about the level the servo holds by up to
// 1.6 dB on the stand-in card (the block's own noise, and the servo's step
// on it), while a second of blocks keeps within 0.35 dB: the level measured
// is the rms of the last second's blocks.
constexpr int kJudgedBlocks = 10;

// The number of a caption ("  Gref = 10.65 G-RMS "), or nothing.
std::optional<double> CaptionNumber(const std::string& caption) {
  const auto eq = caption.find('=');
  std::istringstream in(caption.substr(eq == std::string::npos ? 0 : eq + 1));
  double v = 0;
  if (!(in >> v)) return std::nullopt;
  return v;
}

class RandomOperator : public RandomOnStandIn<testing_support::StandInOperator<RandomProgram>> {
 public:
  void Prepare() override { profile = SaveProfile(); }
  void Tick() override {
    clock.Advance(0.1);
    OnUpdateTimer(p);
    // The tick's own readings and drive, before a command it took (a remote
    // start) begins a test on them.
    pastALimit = TestUnderWay(p) ? PastALimit() : "";
    p.taken.RunAll(p);
  }
  bool StepDone(const OperatorAct&) override { return AtFullLevel(p) || !TestUnderWay(p); }
  // The profile editor's Update: the second row's level 2 dB up.
  void DoOwn(const OperatorAct&) override {
    ProfileEditor editor(p);
    editor.Load();
    testing_support::ScaleCell(editor.grid, 2, 2, 1.585);
    editor.Update();
  }
  bool AbortTripped() override { return p.run.AbortCode != 0; }
  // The panel's words for the last end, as the operator reads them: how
  // the test stopped, and why where a change stopped it. In demo mode the
  // control mode label reads " DEMO MODE  " whatever ended the test (after
  // an abort too): only the mode label says how.
  std::string EndWords() override {
    if (p.run.DemoMode) {
      switch (p.run.Run.lastEnd) {
        case RunEnd::None: return "";
        case RunEnd::Pause: return " PAUSED  DEMO MODE";
        case RunEnd::Abort: return "ABORTED  DEMO MODE";
        case RunEnd::Finished: return "FINISHED  DEMO MODE";
        default: return "STOPPED  DEMO MODE";
      }
    }
    switch (p.run.Run.lastEnd) {
      case RunEnd::None: return "";
      case RunEnd::Stop: return "STOPPED";
      case RunEnd::Pause: return " PAUSED";
      case RunEnd::Abort: return "ABORTED";
      case RunEnd::SetupChanged: return "STOPPED  SETUP CHANGED";
      case RunEnd::ProfileOpened: return "STOPPED  PROFILE OPENED";
      case RunEnd::BaseAddress: return "STOPPED  BASE ADDRESS";
      case RunEnd::DemoRoutine: return p.run.DemoMode ? "STOPPED  DEMO MODE" : "STOPPED  DEMO ROUTINE";
      case RunEnd::InputsChanged: return "STOPPED  INPUTS CHANGED";
      case RunEnd::Finished: return "FINISHED";
    }
    return "";
  }
  // An abort limit that tripped keeps its words over an end after it; demo
  // mode entered after an end has the control mode label say so in place
  // of why.
  bool ExplainsMore(const std::string& status) override {
    return (p.run.AbortCode > 0 && status.starts_with("ABORTED  ")) ||
           (p.run.DemoMode && status.find(EndWords()) != std::string::npos);
  }
  void Answer(const OperatorAct&) override {
    dialogs.fileAnswers = {profile};
    dialogs.inputAnswers = {"6200"};
  }

  // What the abort checks judge of a tick, past its limit, with the test
  // still under way after it (the check of that tick did not end it).
  std::string PastALimit() {
    std::ostringstream m;
    const double trip = OpenLoopTripDrive(p.setup);
    if (static_cast<float>(p.card.DriveLevelCode) > static_cast<float>(trip)) {
      m << "the drive " << p.card.DriveLevelCode << " past the open-loop trip at " << trip << "; ";
    }
    if (const UnitFactors* f = ReadingFactors(p.setup[Units])) {
      const LiveReadings& l = p.live;
      const struct {
        const char* what;
        float reading, limit;
      } readings[] = {{"acceleration", Scaled(l.MeasuredAccel, f->acceleration), p.setup[MaxAcceleration]},
                      {"velocity", Scaled(l.MeasuredVel, f->velocity), p.setup[MaxVelocity]},
                      {"displacement", Scaled(l.MeasuredDisp, f->displacement), p.setup[MaxDisplacement]}};
      for (const auto& r : readings) {
        if (r.reading > r.limit) m << "the " << r.what << " " << r.reading << " past its limit " << r.limit << "; ";
      }
    }
    return m.str().empty() ? "" : m.str() + "the test under way (" + StatusText() + ")";
  }

  void JudgeMore() override {
    if (!justActed && !pastALimit.empty()) {
      Check(false, "c.system-limits", pastALimit);
      pastALimit.clear();
    }
    // The panel is written at the tick: an act's change shows at the next.
    if (!justActed) JudgeReadouts();
    JudgeLevel();
  }

  // Gref, Vref and Dref of one level: each the profile's reference times
  // the level Gref shows, a number that fits its field.
  void JudgeReadouts() {
    const bool metric = p.setup[Units] == kMetricUnits;
    const std::string& aref = p.window.Caption(names::kLblAref);
    const std::optional<double> gref = CaptionNumber(aref);
    if (!Check(gref.has_value() && *gref < (metric ? 9999.95 : 999.995), "g.readouts-agree",
               "Gref reads \"" + aref + "\"")) {
      return;
    }
    const double g = metric ? kMetresPerSecondSquaredPerG<double> : 1;
    // Two decimals: a Gref under 1 gives its level too coarsely to judge.
    if (*gref < 1 || !(p.live.ProfileRms > 0)) return;
    const double level = *gref / g / p.live.ProfileRms;
    struct Readout {
      const char* label;
      double expected;
      double fieldMax;
      double digit;  // the field's last
    };
    const Readout readouts[] = {
        {names::kLblVref, level * p.live.ReferenceVel * (metric ? 2.54 : 1), 999.995, 0.01},
        {names::kLblDref, level * p.live.ReferenceDisp * (metric ? 0.0254 : 1), metric ? 999.995 : 9999.95,
         metric ? 0.01 : 0.1},
    };
    for (const Readout& r : readouts) {
      const std::string& caption = p.window.Caption(r.label);
      const std::optional<double> shown = CaptionNumber(caption);
      std::ostringstream m;
      m << r.label << " reads \"" << caption << "\" beside \"" << aref << "\" (" << r.expected << ")";
      if (!Check(shown.has_value(), "g.readouts-agree", m.str())) return;
      if (r.expected >= r.fieldMax) continue;
      // Within Gref's rounding (two decimals in G, one in m/s^2) and the
      // rounding of the field's own last digit.
      const double slack = r.expected * ((metric ? 0.06 : 0.006) / *gref + 0.001) + r.digit / 2;
      if (!Check(std::fabs(*shown - r.expected) <= slack, "g.readouts-agree", m.str())) return;
    }
  }

  // Settled in automatic control, the level measured is the level shown
  // (Gref, under the pretest's attenuation in the pretest).
  void JudgeLevel() {
    const bool driven = TestUnderWay(p) && p.run.Run.phase.drive == RunDrive::Driven &&
                        p.setup[ControlMode] != kManualControl;
    // The servo settles anew on each target: the pretest's end is one.
    if (!driven || p.run.TargetRms != target || AtFullLevel(p) != fullLevel) {
      drivenSeconds = 0;
      blocks.clear();
      target = p.run.TargetRms;
      fullLevel = AtFullLevel(p);
      if (!driven) return;
    }
    // A sensitivity or a drive limit other than the plant's: the program
    // measures, or may drive, another level than the shaker's.
    if (plantToldOtherwise) return;
    if (!justActed) {
      drivenSeconds += TickSeconds();
      blocks.push_back(p.live.ControlValue);
      if (blocks.size() > kJudgedBlocks) blocks.pop_front();
    }
    if (secondsSinceAct < kSettlingSeconds || drivenSeconds < kSettlingSeconds || blocks.size() < kJudgedBlocks) {
      return;
    }
    const std::optional<double> gref = CaptionNumber(p.window.Caption(names::kLblAref));
    if (!gref || *gref <= 0) return;
    const double shownG = *gref / (p.setup[Units] == kMetricUnits ? kMetresPerSecondSquaredPerG<double> : 1);
    const double wanted = AtFullLevel(p) ? shownG : shownG * std::pow(10.0, -p.setup[PretestLevelDb] / 20);
    // A Gref printed with two decimals: a level under 1 g reads coarsely.
    if (wanted < 0.2) return;
    double power = 0;
    for (const double b : blocks) power += b * b;
    const double measured = std::sqrt(power / static_cast<double>(blocks.size()));
    const double errorDb = testing_support::Db(measured / wanted);
    std::ostringstream m;
    m << "the level measured over the last second " << measured << " g against " << wanted << " g the panel shows ("
      << p.window.Caption(names::kLblAref) << (AtFullLevel(p) ? "" : ", pretest") << "): " << errorDb << " dB";
    Check(std::fabs(errorDb) <= kLevelToleranceDb, "a.level-as-shown", m.str());
  }

  std::string profile;
  std::string pastALimit;  // of the last tick
  std::deque<double> blocks;  // the control level of the last blocks judged
  double drivenSeconds = 0;
  float target = 0;
  bool fullLevel = false;
};

std::vector<OperatorAct> RandomActs() {
  std::vector<OperatorAct> acts = testing_support::OperatorActsOf(RandomCoreDescription(), RandomSetupDescription(),
                                                                  {common_names::kExit});
  acts.push_back(testing_support::StepAct("FullLevel"));
  return acts;
}

// A Start, the level spin and the run's own steps come often; views and
// the many keys now and then.
double RandomWeight(const OperatorAct& a) {
  if (a.kind == OperatorAct::Kind::Step) return 6;
  const std::string& n = a.name;
  if (n == names::kCmdStart || n == names::kRunStart) return 8;
  if (n == names::kSpinUp || n == names::kSpinDown) return 6;
  if (n == names::kCmdStop || n == names::kRunRestart) return 6;
  if (n == names::kCmdFullTest || n == names::kRunPause) return 2;
  if (a.source == RoadSource::Key) return 0.3;
  if (a.source == RoadSource::RemoteLine || a.source == RoadSource::RemoteFile) return 0.5;
  return 0.6;
}

testing_support::SessionFactory RandomSession() {
  return [] { return std::make_unique<RandomOperator>(); };
}

class RandomOperatorTest : public ::testing::Test {
 protected:
  void TearDown() override { unsetenv("QTX_CARD_REMOTE_LINES"); }
};

// The seeds CI plays: a few minutes of an operator's work each; 16055
// stops a test after DOWN clicks and restarts it; 32412 clicks Manual's
// level up while stopped and starts.
TEST_F(RandomOperatorTest, SeedsHoldEveryCheck) {
  for (const std::uint64_t seed : {1, 2, 3, 16055, 32412}) {
    SCOPED_TRACE(seed);
    const auto report = testing_support::PlaySeed("random", RandomSession(), RandomActs(), RandomWeight, seed);
    EXPECT_FALSE(report) << *report;
  }
}

// scripts/operator.sh: one seed, one sequence's acts, or a long run.
TEST_F(RandomOperatorTest, DISABLED_FromTheEnvironment) {
  testing_support::RunOperatorFromEnvironment("random", RandomSession(), RandomActs(), RandomWeight);
}

// The sequences the operator found failing, kept.
class RandomOperatorFound : public RandomOperatorTest,
                          public ::testing::WithParamInterface<testing_support::FixedOperatorCase> {};

TEST_P(RandomOperatorFound, HoldsEveryCheck) {
  testing_support::ExpectFixedCase(RandomSession(), RandomActs(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Random, RandomOperatorFound, ::testing::Values(
    // UP clicked in the pretest: the factor went into the target and the
    // servo multiplied by it again, the shaker 1.8 dB over Gref.
    testing_support::FixedOperatorCase{"LevelClicksInThePretest", 11,
                                       "Click cmdStart; Click spnDirection_SpinUp @4"},
    // DOWN clicked while stopped, then START: the same, under Gref.
    testing_support::FixedOperatorCase{"LevelClickWhileStoppedThenStart", 10,
                                       "Click spnDirection_SpinDown; Click mnuRunStart"},
    // A displacement limit under the profile's trips the test; START drove
    // back past it.
    testing_support::FixedOperatorCase{"StartPastADisplacementLimit", 7075,
                                       "Click cmdStart; Number mnuSystemMaxD @0.13; Wait 2.5; Click cmdStart"},
    // An open-loop trip at the drive's floor: every start trips it.
    testing_support::FixedOperatorCase{"StartPastTheOpenLoopTrip", 7154,
                                       "Number mnuSystemOpenLoop @1; Click mnuRunRestart; Wait 2.5; Click cmdStart"},
    // A velocity limit under the profile's: Restart and a key S drove back
    // past it.
    testing_support::FixedOperatorCase{"RestartPastAVelocityLimit", 7356,
                                       "Number mnuSystemMaxV @0.06; Click cmdStart; Wait 0.7; "
                                       "Click spnDirection_SpinDown; Wait 0.3; Click mnuRunRestart"},
    testing_support::FixedOperatorCase{"KeyStartPastAVelocityLimit", 7394,
                                       "Click mnuRunStart; Wait 6; Number mnuSystemMaxV @0.22; "
                                       "Click spnDirection_SpinDown @9; Key S"},
    // A sensitivity unlike the accelerometer's: the test opens its loop and
    // aborts; a remote Restart drove on at full scale with no limit watched.
    testing_support::FixedOperatorCase{"RemoteRestartAfterAnOpenLoop", 7363,
                                       "Number mnuInputsCh1Sens @0.66; Click mnuRunRestart; Wait 1.3; RemoteFile 3"},
    // A Restart after a limit's abort, the limit raised: the test it takes
    // up is watched by every limit again, and the limit lowered trips it.
    testing_support::FixedOperatorCase{"RestartAfterALimitTripIsWatched", 0,
                                       "Click cmdStart; Wait 3; Number mnuSystemMaxD @0.13; Wait 1; "
                                       "Number mnuSystemMaxD @1; Number mnuSystemMaxD @1; Click mnuRunRestart; "
                                       "Wait 5; Number mnuSystemMaxD @0.02; Wait 3"},
    // A setup change ends the test; DOWN clicked at the bound covered its
    // words with the refusal's.
    testing_support::FixedOperatorCase{"RefusedClickAfterASetupChange", 20137,
                                       "Click spnDirection_SpinDown @5; Click mnuRunStart; Click mnuProfileFreq1000; "
                                       "Click spnDirection_SpinDown @8"},
    // An abort band narrower than a block's level wanders trips the test;
    // the next start drove into it again.
    testing_support::FixedOperatorCase{"StartInAnAbortBandTooNarrow", 20967,
                                       "Click mnuRunStart; Number mnuTestAbort @0.01; Wait 2.6; Click cmdStart"},
    testing_support::FixedOperatorCase{"RestartInAnAbortBandTooNarrow", 20584,
                                       "Number mnuTestAbort @0.49; RemoteFile 1; Wait 5.5; Click mnuRunRestart"},
    // UP held in Manual control drove the shaker over the abort band.
    testing_support::FixedOperatorCase{"ManualLevelHeldUp", 30081,
                                       "RemoteLine 3; Wait 5.8; Click mnuTestControlManual; "
                                       "Click spnDirection_SpinUp @12"}),
                         testing_support::FixedOperatorCaseName);

}  // namespace
}  // namespace qtx::random
