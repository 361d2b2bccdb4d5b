// A random operator drives every declared road of the shock program, with
// waits and the next pulse between, from power-on against the stand-in card
// with a repetitive half-sine run set up and equalised: every full-level pulse the learned
// gain fires reaches LEVEL within 10 %, no abort comes of a value the
// program took, every end puts the drive at rest with its words. The
// sequences found failing once are kept below as fixed cases.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "card/card_registers.h"
#include "shared/core/common_window_names.h"
#include "shared/setup/common_setup_commands.h"
#include "shared/testing/random_operator.h"
#include "shared/testing/stand_in_operator.h"
#include "shock/core/shock_core.h"
#include "shock/core/test_run.h"
#include "shock/core/window_names.h"
#include "shock/setup/shock_setup.h"
#include "shock/setup/tests/shock_on_stand_in.h"

namespace qtx::shock {
namespace {

using testing_support::OperatorAct;
using testing_support::RoadSource;

constexpr double kPulseTolerance = 1.10;  // 10 %

class ShockOperator : public ShockOnStandIn<testing_support::StandInOperator<ShockProgram>> {
 public:
  // A shaker weaker than the card's unity: the gain learned is far from
  // 1, so that a pulse fired with another shows.
  ShockOperator() { setenv("QTX_CARD_SHAKER_GAIN", "0.6", 1); }
  // Equalised, as an operator's day begins: a Start then runs at once.
  void Prepare() override {
    PlaceRepetitiveRun();
    p.setup[EqualizeDelay] = kShortSettling;
    EqualizeSystem(p);
  }
  ~ShockOperator() override { unsetenv("QTX_CARD_SHAKER_GAIN"); }

  void AfterTimer() override { JudgePulse(); }

  void Do(const OperatorAct& act) override {
    if (act.kind == OperatorAct::Kind::Step) {
      stepPulses = p.run.PulseCount;
      return;
    }
    StandInOperator::Do(act);
  }
  bool StepDone(const OperatorAct&) override { return p.run.PulseCount != stepPulses || !TestUnderWay(p); }

  std::vector<float> RemoteInForce() override { return {p.run.ReferenceAmplitude}; }
  // The words of the last end, as the operator reads them: the run it
  // ended and why; an abort, a press refused and an equalisation's verdict
  // in words of their own (the gain's figure follows the verdict).
  std::string EndWords() override {
    const ShockRun ran = p.run.EndedPhase.run;
    const std::string run = ran == ShockRun::Pretest      ? " PRE-TEST LEVEL SHOCK RUN ENDED"
                            : ran == ShockRun::Equalizing ? " EQUALIZATION ENDED"
                                                          : " FULL TEST LEVEL SHOCK RUN ENDED";
    switch (p.run.Run.lastEnd) {
      case RunEnd::None: return "";
      case RunEnd::LastPulse:
      case RunEnd::EqualizeAsked: return run;
      case RunEnd::EqualizationDone:
        return p.setup[ControlMode] == kManualControl ? " MANUAL CONTROL: NOTHING TO EQUALIZE, DRIVE GAIN SET TO 1"
                                                      : "EQUALIZATION COMPLETE ,SYSTEM GAIN = ";
      case RunEnd::EqualizationFailed: return " SYSTEM NOT EQUALIZED ,SYSTEM GAIN = ";
      case RunEnd::Abort: return " ABORTED";
      case RunEnd::RefusedPulse: return " NO PULSE: ";
      case RunEnd::SetupChanged: return run + " - SETUP CHANGED";
      case RunEnd::ProfileOpened: return run + " - PROFILE OPENED";
      case RunEnd::BaseAddress: return run + " - BASE ADDRESS ENTERED";
    }
    return "";
  }
  // Out of a run, the panel says why no pulse can be fired, over the end;
  // and a press refused at or after the end (Equalize, whose road ends the
  // run first) says which press fired nothing and why.
  bool ExplainsMore(const std::string& status) override {
    return status.starts_with(" NO PULSE: ") ||
           (p.run.RefusedRun != ShockRun::Idle && status.find(" - NO PULSE: ") != std::string::npos);
  }
  void Answer(const OperatorAct& act) override { AnswerBoxesOf(act.name); }

  // (a) A full-level pulse of the automatic gain, once the run has fired
  // its first (the gain learned in the equalisation, or its first pulse's),
  // reaches the level in force within 10 %.
  void JudgePulse() {
    if (p.run.PulseCount == pulsesSeen) return;
    pulsesSeen = p.run.PulseCount;
    const bool full = p.run.Run.phase.run == ShockRun::FullLevel && p.setup[ControlMode] != kManualControl;
    if (!full) {
      fullPulses = 0;
      return;
    }
    // A highest drive the operator set below what LEVEL needs holds the
    // pulses under it.
    if (++fullPulses < 3 || plantToldOtherwise) return;
    const double wanted = p.run.PulseLevelFactor * p.run.ReferenceAmplitude;
    const double measured = p.live.MeasuredPeakG;
    std::ostringstream m;
    m << "full-level pulse " << p.run.PulseCount << " peaked at " << measured << " g against " << wanted
      << " g (LEVEL x " << p.run.PulseLevelFactor << ")";
    Check(measured <= wanted * kPulseTolerance && measured * kPulseTolerance >= wanted, "a.level-as-shown", m.str());
  }
  void JudgeMore() override {
    if (!TestUnderWay(p)) fullPulses = 0;
  }

  int pulsesSeen = 0;
  int fullPulses = 0;
  int stepPulses = 0;
};

std::vector<OperatorAct> ShockActs() {
  std::vector<OperatorAct> acts =
      testing_support::OperatorActsOf(ShockCoreDescription(), ShockSetupDescription(), {common_names::kExit});
  acts.push_back(testing_support::StepAct("NextPulse"));
  return acts;
}

// A full-level run, its pulses and its level changed come often.
double ShockWeight(const OperatorAct& a) {
  if (a.kind == OperatorAct::Kind::Step) return 8;
  const std::string& n = a.name;
  if (n == names::kCmdStart) return 10;
  if (n == names::kCmdEqual || n == names::kCmdPreTest) return 3;
  if (n == names::kShockAmplitude) return 4;
  if (a.source == RoadSource::RemoteOverride || a.source == RoadSource::RemoteOverrideChanged) return 3;
  if (a.source == RoadSource::RemoteLine || a.source == RoadSource::RemoteFile) return 0.7;
  if (a.source == RoadSource::Key) return 0.4;
  return 0.6;
}

testing_support::SessionFactory ShockSession() {
  return [] { return std::make_unique<ShockOperator>(); };
}

class ShockOperatorTest : public ::testing::Test {
 protected:
  void TearDown() override { unsetenv("QTX_CARD_REMOTE_LINES"); }
};

// The seeds CI plays: a few minutes of an operator's work each; each
// fires full-level pulses after a change of the amplitude or a new run.
TEST_F(ShockOperatorTest, SeedsHoldEveryCheck) {
  for (const std::uint64_t seed : {26, 67, 69, 72}) {
    SCOPED_TRACE(seed);
    const auto report = testing_support::PlaySeed("shock", ShockSession(), ShockActs(), ShockWeight, seed);
    EXPECT_FALSE(report) << *report;
  }
}

// A number item taken lowered: the value in force (LEVEL 15 G) taken the
// act's share of the way down to the box's lower bound (0.5 G), as an
// operator types it, and its text read back as it is printed.
TEST_F(ShockOperatorTest, ALoweredNumberIsTakenDownTowardItsLowerBound) {
  struct Case {
    const char* acts;
    float level;
  };
  for (const Case& c : {Case{"NumberLowered mnuShockAmplitude @0.5", 7.75f},
                        Case{"NumberLowered mnuShockAmplitude @1", 0.5f},
                        Case{"NumberLowered mnuShockAmplitude @0", 14.8f}}) {
    SCOPED_TRACE(c.acts);
    const std::vector<OperatorAct> acts = testing_support::ParseActs(c.acts, ShockActs());
    ASSERT_EQ(acts.size(), 1u);
    EXPECT_EQ(testing_support::ActsText(acts), std::string("  ") + c.acts + "\n");
    ShockOperator s;
    s.Begin();
    ASSERT_EQ(s.p.setup[PulseAmplitude], 15);
    s.Do(acts[0]);
    EXPECT_FLOAT_EQ(s.p.setup[PulseAmplitude], c.level);
  }
}

// scripts/operator.sh: one seed, one sequence's acts, or a long run.
TEST_F(ShockOperatorTest, DISABLED_FromTheEnvironment) {
  testing_support::RunOperatorFromEnvironment("shock", ShockSession(), ShockActs(), ShockWeight);
}

// The sequences the operator found failing, kept.
class ShockOperatorFound : public ShockOperatorTest,
                           public ::testing::WithParamInterface<testing_support::FixedOperatorCase> {};

TEST_P(ShockOperatorFound, HoldsEveryCheck) {
  testing_support::ExpectFixedCase(ShockSession(), ShockActs(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Shock, ShockOperatorFound, ::testing::Values(
    // An abort while a remote level past the limits was in force: the
    // status line's " ABORTED" gave way to why no pulse could be fired, and
    // that to nothing once the abort's request let the level go.
    testing_support::FixedOperatorCase{"AnAbortStaysSaid", 797424513,
                                       "RemoteOverrideChanged 16 @2.34; Click cmdEqual; "
                                       "RemoteOverrideChanged 16 @2.04; RemoteFile 2"}),
                         testing_support::FixedOperatorCaseName);

}  // namespace
}  // namespace qtx::shock
