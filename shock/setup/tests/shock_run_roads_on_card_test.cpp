// Roads into and out of a run against the stand-in card, every converter
// load and pulse logged: every declared road taken into a repetitive
// pretest and full-level run, and into an equalisation waiting for its
// accelerometers, does what it declares (a new Ch#1 scale or
// current source also leaves the next run to equalise first); a Manual
// pulse teaches the automatic gain nothing; a polarity change or key E
// during a run ends it before its equalisation; an ended run leaves the
// drive at 0 until the next pulse loads its own; Demo Routine during a run
// on the card brings the drive to 0 before the card stops being written;
// key P while idle leaves the drive at 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "card/card_registers.h"
#include "card/testing/logged_card.h"
#include "card/testing/standin_card.h"
#include "shock/core/test_run.h"
#include "shock/core/window_names.h"
#include "shock/setup/tests/shock_on_card.h"
#include "shock/setup/tests/shock_roads_fixture.h"
#include "shared/testing/run_roads.h"
#include "shared/testing/temp_folder.h"
#include "shared/core/numbers.h"
#include "shared/core/system_paths.h"

namespace qtx::shock {
namespace {

// ---- every declared road, in a repetitive pretest and full-level run

class DeclaredRoad : public ShockRoadsOnStandIn {};

// Full level also with a shaker of 0.3 and of 3 times the gain, and in
// Manual control.
const std::vector<std::string> kStages = {"Pretest", "FullLevel", "Equalizing", "WeakShaker", "StrongShaker", "Manual"};

// In Manual control key E has nothing to equalise: it ends the run as the
// Equalize button does, and runs nothing within. Shock has no profile
// editor, so no Update road among them.
std::vector<testing_support::RoadCase> ShockRoadCases() {
  std::vector<testing_support::RoadCase> cases =
      testing_support::RoadCasesOf(ShockCoreDescription(), ShockSetupDescription(), kStages);
  std::erase_if(cases, [](const testing_support::RoadCase& c) {
    return c.stage == "Manual" && c.source == testing_support::RoadSource::Key && c.name == "E";
  });
  return cases;
}

TEST_P(DeclaredRoad, DoesWhatItsRoadDeclares) { TakeAndJudge(); }

INSTANTIATE_TEST_SUITE_P(Shock, DeclaredRoad, ::testing::ValuesIn(testing_support::JudgedAlone(ShockRoadCases())),
                         testing_support::RoadCaseName);

class NeedsNothingRoads : public ShockRoadsOnStandIn {};

TEST_P(NeedsNothingRoads, TakenInTurnLeaveTheTestAsItWas) {
  TakeInTurnAndJudge(testing_support::InTurnAt(ShockRoadCases(), GetParam().stage));
}

INSTANTIATE_TEST_SUITE_P(Shock, NeedsNothingRoads, ::testing::ValuesIn(testing_support::StagesOf(kStages)),
                         testing_support::StageName);

// Each end of a run, and each abort limit, in the operator's words: the
// status line (a limit named after the abort), the mode labels after a
// limit, and the limit's box.
struct ShockEndWordsCase {
  const char* name;
  int abortCode;  // an abort limit tripped; 0: the single pulse fired, or Abort
  bool abortClicked;
  const char* status;
  const char* controlMode;  // after a limit: its text
};

void PrintTo(const ShockEndWordsCase& k, std::ostream* os) { *os << k.name; }

class ShockEndWords : public ::testing::TestWithParam<ShockEndWordsCase> {};

TEST_P(ShockEndWords, SayHowTheRunEnded) {
  const ShockEndWordsCase& k = GetParam();
  ShockOnCard c;
  ShockProgram& p = c.p;
  ASSERT_FALSE(p.run.DemoMode);
  EqualizeSystem(p);
  ASSERT_TRUE(p.run.Equalized) << c.Caption(names::kLblStatus);
  p.setup[RepetitionMode] = kSinglePulse;
  StartTest(p);
  c.dialogs.shown.clear();
  if (k.abortCode > 0) {
    p.run.AbortCode = k.abortCode;
    AbortWithMessage(p);
  } else if (k.abortClicked) {
    c.Click(common_names::kRunAbort);
  } else {
    OnPulseTimer(p);
  }
  ASSERT_EQ(p.run.Run.phase.run, ShockRun::Idle);
  UpdateStatusPanel(p);
  EXPECT_EQ(c.Caption(names::kLblStatus), k.status);
  if (k.abortCode > 0) {
    EXPECT_EQ(c.Caption(names::kLblMode), "ABORTED");
    EXPECT_EQ(c.Caption(names::kLblControlMode), std::string("  ") + k.controlMode);
    const auto texts = c.dialogs.MessageTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), k.controlMode);
  }

  // With no run in effect an end ends nothing: Abort leaves the end and its
  // words as they were. A press refused then says why, and is kept as
  // refused apart from the run's ends.
  c.Click(common_names::kRunAbort);
  UpdateStatusPanel(p);
  EXPECT_EQ(c.Caption(names::kLblStatus), k.status);
  const RunEnd last = p.run.Run.lastEnd;
  EXPECT_EQ(p.run.RefusedRun, ShockRun::Idle);
  p.setup[Ch1Sensitivity] = 0;
  c.Click(names::kCmdPreTest);
  EXPECT_EQ(p.run.Run.lastEnd, last);
  EXPECT_EQ(p.run.RefusedRun, ShockRun::Pretest);
  EXPECT_TRUE(c.Caption(names::kLblStatus).starts_with(" PRE-TEST - NO PULSE:")) << c.Caption(names::kLblStatus);
}

INSTANTIATE_TEST_SUITE_P(
    Shock, ShockEndWords,
    ::testing::Values(ShockEndWordsCase{"LastPulse", 0, false, " FULL TEST LEVEL SHOCK RUN ENDED", ""},
                      ShockEndWordsCase{"Abort", 0, true, " ABORTED", ""},
                      ShockEndWordsCase{"OpenLoop", 1, false, " ABORTED - OPEN LOOP", " OPEN LOOP"},
                      ShockEndWordsCase{"AccelerationLimit", 2, false, " ABORTED - A > SYSTEM A LIMIT  ",
                                        " A > SYSTEM A LIMIT  "},
                      ShockEndWordsCase{"DisplacementLimit", 3, false, " ABORTED - D > SYSTEM D LIMIT  ",
                                        " D > SYSTEM D LIMIT  "},
                      ShockEndWordsCase{"VelocityLimit", 4, false, " ABORTED - V > SYSTEM V LIMIT    ",
                                        " V > SYSTEM V LIMIT    "},
                      ShockEndWordsCase{"OverTest", 5, false, " ABORTED - OVER-TEST ", " OVER-TEST "},
                      ShockEndWordsCase{"UnderTest", 6, false, " ABORTED - UNDER-TEST  ", " UNDER-TEST  "},
                      ShockEndWordsCase{"LowGain", 7, false, " ABORTED - LOW GAIN ", " LOW GAIN "}),
    [](const auto& info) { return std::string(info.param.name); });

struct RunRoad {
  const char* name;
  void (*take)(ShockOnCard&);
  // The status right after, while the change's own equalisation (if any)
  // has yet to run.
  const char* status;
  // The status once the equalisation is done: the run ended, then its verdict.
  const char* verdict;
};

class RoadsIntoAnEqualisationOnCard : public ::testing::TestWithParam<RunRoad> {};

// A held Start line runs a repetitive full-level run. A change that starts
// an equalisation ends the run first and says so: the equalisation runs, and
// no full-level pulse follows while the line stays held; released and
// raised again, the line gives the next run. Left to take over, the
// equalisation went on into full-level pulses without a word.
TEST_P(RoadsIntoAnEqualisationOnCard, EndTheRunTheHeldLineGave) {
  ShockOnCard c("0x40");
  ShockProgram& p = c.p;
  ASSERT_FALSE(p.run.DemoMode);
  c.ThreePulsesOfAHeldRun(200);
  ASSERT_EQ(p.run.PulseCount, 3) << c.Caption(names::kLblStatus);
  const double fullLevel = c.PulseDrives().back();

  const std::size_t before = c.Logged();
  GetParam().take(c);
  EXPECT_TRUE(c.Caption(names::kLblStatus).starts_with(GetParam().status)) << c.Caption(names::kLblStatus);
  EXPECT_FALSE(c.Ticked(names::kRunStart));
  c.RunTimers(15);
  const std::vector<double> drives = c.PulseDrives(before);
  EXPECT_EQ(drives.size(), 25u) << "the equalisation's pulses, and nothing more";
  for (double drive : drives) EXPECT_LT(drive, fullLevel / 2) << "a full-level pulse";
  EXPECT_TRUE(p.run.Equalized) << c.Caption(names::kLblStatus);
  EXPECT_EQ(p.run.Run.phase.run, ShockRun::Idle);
  EXPECT_TRUE(c.Caption(names::kLblStatus).starts_with(GetParam().verdict)) << c.Caption(names::kLblStatus);
  EXPECT_TRUE(c.Caption(names::kLblStatus).ends_with(" G/V-Drive")) << c.Caption(names::kLblStatus);

  c.Hold("0");
  c.RunTimers(1);
  c.Hold("0x40");
  c.RunTimers(1);
  EXPECT_EQ(c.PulseDrives(before).size(), 26u) << "raised again, the line gives its run";
}

INSTANTIATE_TEST_SUITE_P(
    Roads, RoadsIntoAnEqualisationOnCard,
    ::testing::Values(RunRoad{"Polarity", [](ShockOnCard& c) { c.Click(names::kShockPolarityNeg); },
                              " FULL TEST LEVEL SHOCK RUN ENDED - SETUP CHANGED: EQUALIZING SYSTEM- PLEASE WAIT ",
                              " FULL TEST LEVEL SHOCK RUN ENDED - SETUP CHANGED: EQUALIZATION COMPLETE ,SYSTEM GAIN = "},
                      RunRoad{"Equalize", [](ShockOnCard& c) { c.Click(names::kCmdEqual); },
                              " FULL TEST LEVEL SHOCK RUN ENDED: EQUALIZING SYSTEM- PLEASE WAIT ",
                              " FULL TEST LEVEL SHOCK RUN ENDED: EQUALIZATION COMPLETE ,SYSTEM GAIN = "},
                      // Key E equalises at once: the status is already its verdict.
                      RunRoad{"KeyE",
                              [](ShockOnCard& c) {
                                HandleKeyCommand(c.p, 'E');
                                c.p.taken.RunAll(c.p);
                              },
                              " FULL TEST LEVEL SHOCK RUN ENDED: EQUALIZATION COMPLETE ,SYSTEM GAIN = ",
                              " FULL TEST LEVEL SHOCK RUN ENDED: EQUALIZATION COMPLETE ,SYSTEM GAIN = "}),
    [](const auto& info) { return std::string(info.param.name); });

// After a run ends the card holds no drive until the next pulse loads its
// own: a setup applied, the card set up again and a current source switched
// load 0, while the panel goes on showing the level the last pulse loaded.
TEST(AnEndedRunOnCard, LeavesTheDriveAtZeroUntilTheNextPulse) {
  ShockOnCard c;
  ShockProgram& p = c.p;
  ASSERT_FALSE(p.run.DemoMode);
  EqualizeSystem(p);
  StartTest(p);
  OnPulseTimer(p);
  ASSERT_EQ(p.run.Run.phase.run, ShockRun::Idle);
  const double fired = c.PulseDrives().back();
  ASSERT_GT(fired, 100);
  const std::string panel = c.Caption(names::kLblComp);
  ASSERT_EQ(panel, " DRIVE LEVEL= " + FormatPattern(0.025f * static_cast<float>(fired), "###.0") + " %");

  const std::size_t ended = c.Logged();
  c.Click(names::kTestComp3);
  c.dialogs.inputAnswers.push_back("6200");
  c.Click(names::kSystemAddress);
  c.Click(names::kInputsCh1Current);
  c.Click(names::kShockShapeTriangle);
  const std::vector<std::int32_t> loads = c.DriveLoads(ended);
  ASSERT_GE(loads.size(), 4u);
  for (std::int32_t level : loads) EXPECT_EQ(level, 0);
  EXPECT_TRUE(c.PulseDrives(ended).empty());
  EXPECT_EQ(c.Caption(names::kLblComp), panel);

  const std::size_t next = c.Logged();
  EqualizeSystem(p);
  StartTest(p);
  OnPulseTimer(p);
  EXPECT_GT(c.PulseDrives(next).back(), 100) << "the next pulse loads its own level";
}

// Demo Routine ticked during a repetitive run on the card: the drive is at
// 0 on the card before demo mode stops its writes, the run ends, and the
// card is given nothing more.
TEST(DemoRoutineDuringARunOnCard, LeavesTheCardWithTheDriveAtZero) {
  ShockOnCard c;
  ShockProgram& p = c.p;
  ASSERT_FALSE(p.run.DemoMode);
  c.Click(names::kTestControlManual);  // pulses without equalising
  p.setup[RepetitionMode] = 2;
  p.setup[NumberOfPulses] = 50;
  p.setup[RepetitionInterval] = 1;
  StartTest(p);
  c.RunTimers(2.5);
  ASSERT_EQ(p.run.PulseCount, 3);
  ASSERT_GT(c.PulseDrives().back(), 0);

  const std::size_t before = c.Logged();
  c.Click(names::kTestDemo);
  ASSERT_TRUE(p.run.DemoMode);
  const std::vector<std::int32_t> loads = c.DriveLoads(before);
  ASSERT_FALSE(loads.empty());
  for (const std::int32_t level : loads) EXPECT_EQ(level, 0);
  EXPECT_EQ(p.run.Run.phase.run, ShockRun::Idle);
  EXPECT_EQ(c.Caption(names::kLblStatus), " FULL TEST LEVEL SHOCK RUN ENDED - SETUP CHANGED");
  const std::size_t inDemo = c.Logged();
  c.RunTimers(5);
  EXPECT_EQ(c.Logged(), inDemo);
}

// Key P while idle fires one pretest pulse; after it the card holds no
// drive, as after a run, whether or not the pulse ends the count of a
// repetitive run. The pulse's level stayed loaded on the card.
TEST(KeyPWhileIdleOnCard, LeavesTheDriveAtZeroAfterItsPulse) {
  for (const float mode : {kSinglePulse, kRepetitivePulses}) {
    ShockOnCard c;
    ShockProgram& p = c.p;
    ASSERT_FALSE(p.run.DemoMode);
    p.setup[RepetitionMode] = mode;
    p.setup[NumberOfPulses] = 10;
    EqualizeSystem(p);
    ASSERT_TRUE(p.run.Equalized) << c.Caption(names::kLblStatus);

    const std::size_t before = c.Logged();
    HandleKeyCommand(p, 'P');
    p.taken.RunAll(p);
    c.RunTimers(1);
    ASSERT_EQ(c.PulseDrives(before).size(), 1u) << mode;
    EXPECT_GT(c.PulseDrives(before)[0], 30) << mode;
    const std::vector<std::int32_t> loads = c.DriveLoads(before);
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(loads.back(), 0) << mode << ": the pulse's level left on the card";
    EXPECT_EQ(p.run.Run.phase.run, ShockRun::Idle);
  }
}

}  // namespace
}  // namespace qtx::shock
