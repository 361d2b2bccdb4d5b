// A random operator drives every declared road of the random program, with
// waits and the pretest's end between, from power-on against the stand-in
// card: at every tick the level measured follows the level the panel shows,
// no abort comes of a value the program took, every end puts the drive at
// rest with its words, the readouts agree. The sequences found failing once
// are kept below as fixed cases.
#include <gtest/gtest.h>

#include <cmath>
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
  bool StepDone(const OperatorAct&) override { return AtFullLevel(p) || !TestUnderWay(p); }
  bool AbortTripped() override { return p.run.AbortCode != 0; }
  // The panel's words for the last end, as the operator reads them: how
  // the test stopped, and why where a change stopped it.
  std::string EndWords() override {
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
  // An abort limit that tripped keeps its words over an end after it.
  bool ExplainsMore(const std::string& status) override {
    return p.run.AbortCode > 0 && status.starts_with("ABORTED  ");
  }
  void Answer(const OperatorAct&) override {
    dialogs.fileAnswers = {profile};
    dialogs.inputAnswers = {"6200"};
  }

  void JudgeMore() override {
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
      // Within Gref's rounding and the field's last digit.
      const double slack = std::max(r.digit, r.expected * (0.006 / *gref + 0.001));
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
      target = p.run.TargetRms;
      fullLevel = AtFullLevel(p);
      if (!driven) return;
    }
    drivenSeconds += justActed ? 0 : TickSeconds();
    if (secondsSinceAct < kSettlingSeconds || drivenSeconds < kSettlingSeconds) return;
    const std::optional<double> gref = CaptionNumber(p.window.Caption(names::kLblAref));
    if (!gref || *gref <= 0) return;
    const double shownG = *gref / (p.setup[Units] == kMetricUnits ? kMetresPerSecondSquaredPerG<double> : 1);
    const double wanted = AtFullLevel(p) ? shownG : shownG * std::pow(10.0, -p.setup[PretestLevelDb] / 20);
    // A Gref printed with two decimals: a level under 1 g reads coarsely.
    if (wanted < 0.2) return;
    const double errorDb = testing_support::Db(p.live.ControlValue / wanted);
    std::ostringstream m;
    m << "the level measured " << p.live.ControlValue << " g against " << wanted << " g the panel shows ("
      << p.window.Caption(names::kLblAref) << (AtFullLevel(p) ? "" : ", pretest") << "): " << errorDb << " dB";
    Check(std::fabs(errorDb) <= kLevelToleranceDb, "a.level-as-shown", m.str());
  }

  std::string profile;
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
// stops a test after DOWN clicks and restarts it.
TEST_F(RandomOperatorTest, SeedsHoldEveryCheck) {
  for (const std::uint64_t seed : {1, 2, 3, 16055}) {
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
                                       "Click spnDirection_SpinDown; Click mnuRunStart"}),
                         testing_support::FixedOperatorCaseName);

}  // namespace
}  // namespace qtx::random
