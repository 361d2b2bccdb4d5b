// The roads into a running test against the stand-in card, on a profile
// like the ones in the field: rows at 2 to 5 g, a displacement segment below
// 16 Hz, bands of 3 dB.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <ostream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "card/card_registers.h"
#include "card/testing/logged_card.h"
#include "shared/core/common_window_names.h"
#include "shared/setup/common_setup_commands.h"
#include "shared/setup/profile_file.h"
#include "shared/testing/run_roads.h"
#include "shared/testing/temp_folder.h"
#include "sine/core/tests/sine_stand_in_fixture.h"
#include "sine/core/window_names.h"
#include "sine/setup/sine_setup.h"
#include "sine/setup/tests/sine_roads_fixture.h"

namespace qtx::sine {
namespace {

class SineRoads : public SineStandIn {
 protected:
  void PowerOn() override {
    p.setupCommands = SetupCommandsOf(SineSetupDescription());
    SineStandIn::PowerOn();
    PlaceFieldProfile(p);
  }

  void Click(const char* item) { HandleCommand(p, item); }

  // Servo On and Sweep Run at `hz`, heading up, the grace after Servo On over.
  void StartTestAt(float hz, bool hold) {
    p.run.DriveFrequency = hz;
    StartServo(p);
    RunSweep(p);
    if (hold) HoldSweep(p);
    for (int pass = 0; pass < 1750; ++pass) Pass();
    ASSERT_EQ(p.run.AbortCode, 0) << p.run.AbortText;
    ASSERT_NEAR(LevelRatio(), 1, 0.06) << "the servo had not settled";
  }
};

double Db(double ratio) { return 20 * std::log10(ratio); }

// Held at 12.5 Hz, on the displacement segment, five FREQ up clicks 80 ms
// apart: each moves the drive by less than the servo follows, all of them
// by more. No abort, the drive never at rest, the level back from 3 s on.
TEST_F(SineRoads, FrequencySpinClicksInHoldAreFollowedWithoutAnAbort) {
  StartTestAt(12.5f, true);
  dialogs.shown.clear();
  float lowestDrive = 1;
  for (int press = 0; press < 5; ++press) {
    HandleCommand(p, names::kSpnFreqUp);
    for (int pass = 0; pass < 4; ++pass) {
      Pass();
      lowestDrive = std::min(lowestDrive, p.run.DriveLevel);
    }
  }
  const float at = p.run.DriveFrequency;
  EXPECT_GT(at, 16.0f);
  double worstDb = 0;
  for (int pass = 0; pass < 500; ++pass) {  // 10 s
    Pass();
    ASSERT_EQ(p.run.AbortCode, 0) << p.run.AbortText << " at pass " << pass;
    lowestDrive = std::min(lowestDrive, p.run.DriveLevel);
    if (pass >= 150) worstDb = std::max(worstDb, std::fabs(Db(LevelRatio())));
  }
  EXPECT_TRUE(dialogs.MessageTexts().empty()) << dialogs.MessageTexts().front();
  EXPECT_GT(lowestDrive, 0.0001f) << "the drive went to rest";
  EXPECT_EQ(p.run.DriveFrequency, at);
  EXPECT_LT(worstDb, 1.5) << "the level was not back 3 s after the clicks";
}

// A level raised by 3 dB at the frequency the shaker is driven at: the
// drive follows at once, and no pass drives below the drive before.
TEST_F(SineRoads, ALevelRaisedAtTheDriveScalesTheDriveWithNoDip) {
  StartTestAt(382, true);
  const double before = p.run.DriveLevel;
  ProfileEditor editor(p);
  editor.Load();
  editor.grid.SetCell(3, 3, "  7.063");
  editor.Update();
  double lowest = 1;
  double worstDb = 0;
  for (int pass = 0; pass < 500; ++pass) {
    Pass();
    ASSERT_EQ(p.run.AbortCode, 0) << p.run.AbortText;
    lowest = std::min(lowest, static_cast<double>(p.run.DriveLevel));
    // The new level from the first passes, not once the servo has climbed.
    if (pass >= 1 && pass < 5) EXPECT_LT(std::fabs(Db(LevelRatio())), 1) << "pass " << pass;
    if (pass >= 150) worstDb = std::max(worstDb, std::fabs(Db(LevelRatio())));
  }
  EXPECT_NEAR(p.live.ProfileAccel, 7.063, 0.01);
  EXPECT_GT(Db(lowest / before), -3) << "the drive dipped below the drive before the raise";
  EXPECT_LT(worstDb, 0.5) << "the new level was not held";
}

// The LEVEL spin clicked ten times 60 ms apart, up by 8 dB and back down:
// faster than the servo climbs, so the drive must follow each click. No
// abort either way, and the new level held.
TEST_F(SineRoads, QuickLevelClicksAreFollowedWithoutAnAbort) {
  p.setup[ManualStep] = 0.1f;
  StartTestAt(382, true);
  for (const char* click : {names::kSpnLevelUp, names::kSpnLevelDown}) {
    SCOPED_TRACE(click);
    for (int press = 0; press < 10; ++press) {
      HandleCommand(p, click);
      for (int pass = 0; pass < 3; ++pass) {
        Pass();
        ASSERT_EQ(p.run.AbortCode, 0) << p.run.AbortText << " at press " << press;
      }
    }
    double worstDb = 0;
    for (int pass = 0; pass < 250; ++pass) {
      Pass();
      ASSERT_EQ(p.run.AbortCode, 0) << p.run.AbortText;
      if (pass >= 100) worstDb = std::max(worstDb, std::fabs(Db(LevelRatio())));
    }
    EXPECT_LT(worstDb, 0.5) << "the new level was not held";
  }
  EXPECT_NEAR(p.run.LevelFactor, 1, 1e-4);
}

// A remote level taken up beside the profile's, then moved by more than
// the band each way and let go: the drive follows each at once. No abort,
// and every level held.
TEST_F(SineRoads, RemoteLevelsBeyondTheBandAreFollowedWithoutAnAbort) {
  StartTestAt(382, true);
  const float profileLevel = p.live.ProfileAccel;
  for (const float level : {profileLevel, 2 * profileLevel, 0.4f * profileLevel, 0.0f}) {
    SCOPED_TRACE(level);
    p.run.RemoteLevelOn = level > 0;
    p.run.RemoteLevel = level;
    const float target = level > 0 ? level : profileLevel;
    double worstDb = 0;
    for (int pass = 0; pass < 250; ++pass) {
      Pass();
      ASSERT_EQ(p.run.AbortCode, 0) << p.run.AbortText << " at pass " << pass;
      if (pass >= 100) worstDb = std::max(worstDb, std::fabs(Db(MeterG(p) / target)));
    }
    EXPECT_LT(worstDb, 0.5) << "the level was not held";
  }
}

// A remote frequency taken up away from the sweep (its override's road):
// the servo starts again there and the test goes on, never at rest, the
// level held.
TEST_F(SineRoads, ARemoteFrequencyIsFollowedWithoutAnAbort) {
  StartTestAt(330, false);
  p.run.RemoteFreq = 500;
  p.run.RemoteFreqOn = true;
  float lowestDrive = 1;
  for (int pass = 0; pass < 400; ++pass) {  // 8 s
    Pass();
    ASSERT_EQ(p.run.AbortCode, 0) << p.run.AbortText << " at pass " << pass;
    lowestDrive = std::min(lowestDrive, p.run.DriveLevel);
  }
  EXPECT_EQ(p.run.DriveFrequency, 500);
  EXPECT_TRUE(p.run.ServoOn());
  EXPECT_GT(lowestDrive, 0.0001f) << "the drive went to rest";
  EXPECT_LT(std::fabs(Db(LevelRatio())), 1.5) << "the level was not held";
  EXPECT_EQ(p.window.Caption(names::kLblControl), " CONTROL");
}

// A limit moved past the sweep restarts the servo at the new frequency:
// no history row records its ramp as a response there.
TEST_F(SineRoads, AfterAJumpTheHistoryBeginsOnlyOnceTheLevelIsBack) {
  StartTestAt(300, false);
  const int rowsBefore = p.run.HistoryIndex;
  dialogs.inputAnswers = {"200"};
  HandleCommand(p, names::kSweepUL);
  ASSERT_EQ(p.run.DriveFrequency, 200);
  for (int pass = 0; pass < 500; ++pass) Pass();
  ASSERT_EQ(p.run.AbortCode, 0) << p.run.AbortText;
  ASSERT_GT(p.run.HistoryIndex, rowsBefore + 3);
  for (int row = rowsBefore; row < p.run.HistoryIndex; ++row) {
    const auto& r = p.signals.ResponseHistory[static_cast<std::size_t>(row)];
    const float hz = r[kFrequencyColumn];
    const double wanted = *ProfileAccelAt(p, hz);
    EXPECT_LT(std::fabs(Db(r[kLevelColumn] / wanted)), 1.1) << "row " << row << " at " << hz << " Hz";
  }
}

// Sweep Setup > Lower Limit raised under a running sweep, then an Update
// with a level changed: a check that would move point 1 beyond point 2 is
// refused with words and changes nothing; one that keeps the order is put
// in force once its boxes are answered, and the grid shows what it moved.
struct RaisedLimitCase {
  const char* name;
  const char* lowerLimit;
  bool refused;
  const char* firstCell;  // the grid's point 1 after the Update
};

void PrintTo(const RaisedLimitCase& k, std::ostream* os) { *os << k.name; }

class SineUpdateAfterARaisedLowerLimit : public SineRoads, public ::testing::WithParamInterface<RaisedLimitCase> {};

TEST_P(SineUpdateAfterARaisedLowerLimit, NeverAbortsNorAppliesAProfileOutOfOrder) {
  const RaisedLimitCase& k = GetParam();
  StartTestAt(330, true);
  RunSweep(p);
  dialogs.inputAnswers = {k.lowerLimit};
  HandleCommand(p, names::kSweepLL);
  for (int pass = 0; pass < 50; ++pass) Pass();
  const ProfileTable before = p.setup.Profile;
  dialogs.shown.clear();
  // The passes go on behind the boxes, on the profile in force.
  float levelWhileAsked = 0;
  dialogs.whileOpen = [&](const ShownBox&) {
    levelWhileAsked = p.setup.Profile[3].Level;
    for (int pass = 0; pass < 3; ++pass) Pass();
  };
  ProfileEditor editor(p);
  editor.Load();
  editor.grid.SetCell(3, 3, "  5.61");
  editor.Update();
  dialogs.whileOpen = nullptr;
  EXPECT_EQ(levelWhileAsked, 5.0f) << "the new profile acted before its check's box was answered";
  const auto texts = dialogs.MessageTexts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front().rfind("The initial point must be equal to or greater than the Lower Limit.", 0), 0u) << texts.front();
  for (int pass = 0; pass < 500; ++pass) {
    Pass();
    ASSERT_EQ(p.run.AbortCode, 0) << p.run.AbortText << " at pass " << pass;
  }
  EXPECT_EQ(editor.grid.Cell(1, 1), k.firstCell);
  if (k.refused) {
    EXPECT_NE(texts.front().find("not updated"), std::string::npos) << texts.front();
    ProfileEditor inForce(p);
    inForce.Load();
    EXPECT_EQ(editor.grid.Cell(3, 3), inForce.grid.Cell(3, 3)) << "the grid kept the refused level";
    for (int i = 1; i <= 32; ++i) {
      EXPECT_EQ(p.setup.Profile[i].Frequency, before[i].Frequency) << "point " << i;
      EXPECT_EQ(p.setup.Profile[i].Level, before[i].Level) << "point " << i;
    }
  } else {
    EXPECT_EQ(p.setup.Profile[1].Frequency, std::stof(k.lowerLimit));
    EXPECT_EQ(p.setup.Profile[3].Level, 5.61f);
  }
  EXPECT_LT(p.setup.Profile[1].Frequency, p.setup.Profile[2].Frequency);
}

INSTANTIATE_TEST_SUITE_P(Sine, SineUpdateAfterARaisedLowerLimit,
                         ::testing::Values(RaisedLimitCase{"BeyondPoint2", "150", true, "  5"},
                                           RaisedLimitCase{"OntoPoint2", "15.92", true, "  5"},
                                           RaisedLimitCase{"BelowPoint2", "10", false, "  10"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- every declared road, sweeping and in HOLD

class DeclaredRoad : public SineRoadsOnStandIn {};

const std::vector<std::string> kStages = {"Sweeping", "Hold"};

std::vector<testing_support::RoadCase> SineRoadCases() {
  return testing_support::RoadCasesOf(SineCoreDescription(), SineSetupDescription(), kStages);
}

TEST_P(DeclaredRoad, DoesWhatItsRoadDeclares) { TakeAndJudge(); }

INSTANTIATE_TEST_SUITE_P(Sine, DeclaredRoad, ::testing::ValuesIn(testing_support::JudgedAlone(SineRoadCases())),
                         testing_support::RoadCaseName);

class NeedsNothingRoads : public SineRoadsOnStandIn {};

TEST_P(NeedsNothingRoads, TakenInTurnLeaveTheTestAsItWas) {
  TakeInTurnAndJudge(testing_support::InTurnAt(SineRoadCases(), GetParam().stage));
}

INSTANTIATE_TEST_SUITE_P(Sine, NeedsNothingRoads, ::testing::ValuesIn(testing_support::StagesOf(kStages)),
                         testing_support::StageName);

// After Servo Off and after an abort, where nothing is driven: every road
// that ends no test taken in turn, then Servo On and RUN.
class RoadsAtRest : public SineRoadsOnStandIn {};

const std::vector<std::string> kRestingStages = {"ServoOff", "Aborted"};

TEST_P(RoadsAtRest, TakenInTurnThenServoOnAndRun) {
  TakeInTurnAtRest(testing_support::RoadCasesOf(SineCoreDescription(), SineSetupDescription(), kRestingStages));
}

INSTANTIATE_TEST_SUITE_P(Sine, RoadsAtRest, ::testing::ValuesIn(testing_support::StagesOf(kRestingStages)),
                         testing_support::StageName);

// A remote level refused at the drive frequency, past the velocity limit
// there but within it a little further up the sweep, then the sweep goes
// on through where it would fit and into its next row: the request is never
// taken, the reference stays the profile's, and the level measured settles
// on it with no drive step beyond the servo's.
class RefusedRemoteLevel : public SineRoadsOnStandIn {};

TEST_F(RefusedRemoteLevel, IsNeverTakenLaterInTheSweep) {
  BringTo("Sweeping");
  if (HasFatalFailure()) return;
  const float hz = p.run.DriveFrequency;
  const float level = 8;
  // The limit in in/s peak at which `level` fits from 5 % further up on.
  p.setup[MaxVelocity] = level * 386.1f / (2 * 3.14159265f * hz * 1.05f);
  ASSERT_GT(level, HighestLevelWithinSystemLimits(p, hz));
  ASSERT_LE(level, HighestLevelWithinSystemLimits(p, hz * 1.1f));
  ASSERT_LT(p.live.ProfileAccel, HighestLevelWithinSystemLimits(p, hz) * 0.9f);
  EnableRemoteFile();
  const testing_support::RoadCase c{"Sweeping", testing_support::RoadSource::RemoteOverride, "16",
                                    Road{kAdjusts<RemoteLevel>}};
  testing_support::TempFolder::Write(p.io.paths.remoteCommandFile, OverrideRequest(c, {level, hz}));
  Tick();
  ASSERT_FALSE(p.run.RemoteLevelOn) << "taken at " << hz << " Hz, past the velocity limit";
  TakeDrives();
  for (int i = 0; i < static_cast<int>(std::lround(8 / TickSeconds())); ++i) {
    Tick();
    ASSERT_FALSE(p.run.RemoteLevelOn) << "taken " << i * TickSeconds() << " s later, at " << p.run.DriveFrequency
                                      << " Hz";
    ASSERT_FALSE(AbortTripped()) << StatusText();
  }
  ASSERT_GT(p.run.DriveFrequency, hz * 1.1f) << "the sweep did not go on to where the level fits";
  FollowThrough(c);
}

// Each end of a test, and each abort limit, in the operator's words: the
// control label, and a limit's text in its box.
struct SineEndWordsCase {
  const char* name;
  int abortCode;  // an abort limit tripped; 0: Abort, or the sweeps done
  bool finish;
  const char* control;
  const char* box;
};

void PrintTo(const SineEndWordsCase& k, std::ostream* os) { *os << k.name; }

class SineEndWords : public SineRoads, public ::testing::WithParamInterface<SineEndWordsCase> {};

TEST_P(SineEndWords, SayHowTheTestEnded) {
  const SineEndWordsCase& k = GetParam();
  // One sweep over a few hertz, to its end.
  p.setup[LowerFreqLimit] = 320;
  p.setup[UpperFreqLimit] = 345;
  p.setup[NumberOfSweeps] = 1;
  p.setup[SweepRate] = 10;
  p.run.DriveFrequency = 330;
  StartServo(p);
  RunSweep(p);
  for (int pass = 0; pass < 50; ++pass) Pass();
  ASSERT_TRUE(TestUnderWay(p));
  dialogs.shown.clear();
  if (k.abortCode > 0) {
    p.run.AbortCode = k.abortCode;
    AbortWithMessage(p);
  } else if (k.finish) {
    for (int pass = 0; pass < 5000 && TestUnderWay(p); ++pass) Pass();
  } else {
    HandleCommand(p, names::kRunAbort);
  }
  ASSERT_FALSE(TestUnderWay(p));
  UpdateStatusPanel(p);
  EXPECT_EQ(p.window.Caption(names::kLblControl), k.control);
  const auto texts = dialogs.MessageTexts();
  if (*k.box) {
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts.front(), k.box);
  }

  // With no test under way an end ends nothing: Abort, or a profile opened,
  // leave the end and its words as they were; and Sweep Run then Hold, a
  // sweep that drives no test, run and stand.
  const RunEnd last = p.run.Run.lastEnd;
  HandleCommand(p, names::kRunAbort);
  EndRun(p, RunEnd::ProfileOpened);
  UpdateStatusPanel(p);
  EXPECT_EQ(p.run.Run.lastEnd, last);
  EXPECT_EQ(p.window.Caption(names::kLblControl), k.control);
  HandleCommand(p, names::kCmdRun);
  EXPECT_TRUE(p.run.SweepRunning());
  EXPECT_FALSE(TestUnderWay(p)) << "a sweep alone is no test";
  HandleCommand(p, names::kCmdHold);
  EXPECT_FALSE(p.run.SweepRunning());
}

INSTANTIATE_TEST_SUITE_P(
    Sine, SineEndWords,
    ::testing::Values(SineEndWordsCase{"Abort", 0, false, " ABORTED", ""},
                      SineEndWordsCase{"Finished", 0, true, " FINISHED", ""},
                      SineEndWordsCase{"OpenLoop", 1, false, " ABORTED", " OPEN LOOP"},
                      SineEndWordsCase{"DisplacementLimit", 2, false, " ABORTED", " >D LIMIT  "},
                      SineEndWordsCase{"VelocityLimit", 3, false, " ABORTED", " >V LIMIT  "},
                      SineEndWordsCase{"UnderTest", 4, false, " ABORTED", " UNDER-TEST "},
                      SineEndWordsCase{"OverTest", 5, false, " ABORTED", " OVER-TEST "},
                      SineEndWordsCase{"LowGain", 6, false, " ABORTED", " LOW GAIN  "},
                      SineEndWordsCase{"AccelerationLimit", 7, false, " ABORTED", " >A LIMIT "}),
    [](const auto& info) { return std::string(info.param.name); });

// A profile of all 32 points, entered in the editor: the last point sets
// the profile's end and the upper limit, the sweep runs up on row 31's level
// to it and back down, finishing with no abort.
TEST_F(SineRoads, AThirtyTwoPointProfileEndsAtItsLastPoint) {
  p.setup[UpperFreqLimit] = 5000;
  p.setup[SweepRate] = 10;
  ProfileEditor editor(p);
  editor.Load();
  float hz = 20;
  for (int row = 1; row <= 32; ++row) {
    editor.grid.SetCell(row, 1, "  " + std::to_string(hz));
    editor.grid.SetCell(row, 2, "  A");
    editor.grid.SetCell(row, 3, row == 31 ? "  3" : "  2");
    editor.grid.SetCell(row, 4, "  6");
    hz *= 1.15f;
  }
  const float last = std::stof(editor.grid.Cell(32, 1));
  editor.Update();
  ASSERT_EQ(p.setup[LowerFreqLimit], 20);
  EXPECT_FLOAT_EQ(p.run.ProfileEndFreq, last);
  EXPECT_FLOAT_EQ(p.setup[UpperFreqLimit], last) << "the upper limit did not move down to point 32";
  EXPECT_EQ(ProfileAccelAt(p, last * 0.99f), 3.0f) << "row 31 does not hold up to point 32";

  p.run.DriveFrequency = 20;
  StartServo(p);
  RunSweep(p);
  float highest = 0;
  int passes = 0;
  for (; passes < 20000 && p.run.SweepRunning(); ++passes) {
    Pass();
    ASSERT_EQ(p.run.AbortCode, 0) << p.run.AbortText << " at " << p.run.DriveFrequency << " Hz";
    highest = std::max(highest, p.run.DriveFrequency);
  }
  EXPECT_FALSE(p.run.SweepRunning()) << "the sweep did not finish";
  EXPECT_FLOAT_EQ(highest, last);
  EXPECT_EQ(p.window.Caption(names::kLblControl), kFinishedText);
}

// A step of the profile's level between two passes: 2 to 5 g at 100 Hz
// (8 dB), and 2 to 2.825 g at 24.6 Hz (3 dB, the band itself), swept up
// through and back down, at the slow and the fast rate. The shaker holds the
// old level while the reference steps: the drive must follow at once, with
// no abort and the new level held from the first passes after the step.
struct ProfileStepCase {
  const char* name;
  float stepHz;
  float above;  // g from the step on (2 g below it)
  float rate;   // oct/min
};

void PrintTo(const ProfileStepCase& k, std::ostream* os) { *os << k.name; }

class SineProfileStep : public SineRoads, public ::testing::WithParamInterface<ProfileStepCase> {};

TEST_P(SineProfileStep, IsSweptUpAndDownWithoutAnAbort) {
  const ProfileStepCase& k = GetParam();
  p.setup.Profile[3] = {k.stepHz, kAcceleration, k.above, 3, 0, ""};
  p.setup.Profile[4] = {2000, kAcceleration, k.above, 3, 0, ""};
  p.setup[SweepRate] = k.rate;
  StartTestAt(k.stepHz / 1.3f, true);
  RunSweep(p);
  int crossings = 0;
  int sinceCrossing = 1000;
  double worstDb = 0;
  bool above = false;
  for (int pass = 0; pass < 40000 && (crossings < 2 || sinceCrossing < 200); ++pass) {
    Pass();
    ASSERT_EQ(p.run.AbortCode, 0) << p.run.AbortText << " at " << p.run.DriveFrequency << " Hz";
    const bool nowAbove = p.run.DriveFrequency >= k.stepHz;
    if (nowAbove != above) {
      sinceCrossing = 0;
      ++crossings;
    }
    above = nowAbove;
    // The meter lags the step by the pass that finds the new reference.
    if (++sinceCrossing >= 3 && sinceCrossing < 50) worstDb = std::max(worstDb, std::fabs(Db(LevelRatio())));
    if (p.run.DriveFrequency > k.stepHz * 1.3f && p.run.SweepDirection == Direction::kUp) ToggleSweepDirection(p);
  }
  EXPECT_EQ(crossings, 2) << "the sweep did not cross the step both ways";
  EXPECT_LT(worstDb, 1.5) << "the level did not follow the step";
}

INSTANTIATE_TEST_SUITE_P(Sine, SineProfileStep,
                         ::testing::Values(ProfileStepCase{"TwoToFiveGAt100Hz", 100, 5, 3},
                                           ProfileStepCase{"TwoToFiveGAt100HzFast", 100, 5, 10},
                                           ProfileStepCase{"ThreeDbAt24Hz", 24.6f, 2.825f, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// After a servo start - the first of a test at the lower limit, or a
// restart after an abort with the level decayed - nothing is recorded until
// the level is within 1 dB of the profile: no history row (nor the export
// and page that read it) lies further off. The sweep runs slowly, so that
// the servo is not back before the next recording tick.
struct ServoStartCase {
  const char* name;
  float hz;
  bool afterAnAbort;
};

void PrintTo(const ServoStartCase& k, std::ostream* os) { *os << k.name; }

class SineRecordingAfterAServoStart : public SineRoads, public ::testing::WithParamInterface<ServoStartCase> {};

TEST_P(SineRecordingAfterAServoStart, BeginsOnlyOnceTheLevelIsWithin1Db) {
  const ServoStartCase& k = GetParam();
  p.setup[SweepRate] = 1;
  if (k.afterAnAbort) {
    StartTestAt(k.hz, false);
    HandleCommand(p, names::kRunAbort);
    for (int pass = 0; pass < 150; ++pass) Pass();  // the level decays
    StartServo(p);
    RunSweep(p);
  } else {
    p.run.DriveFrequency = k.hz;
    StartServo(p);
    RunSweep(p);
  }
  const int firstRow = p.run.HistoryIndex;
  for (int pass = 0; pass < 1500; ++pass) {
    Pass();
    ASSERT_EQ(p.run.AbortCode, 0) << p.run.AbortText;
  }
  ASSERT_GT(p.run.HistoryIndex, firstRow + 3) << "nothing recorded after the start";
  for (int row = firstRow; row < p.run.HistoryIndex; ++row) {
    const auto& r = p.signals.ResponseHistory[static_cast<std::size_t>(row)];
    const float hz = r[kFrequencyColumn];
    const double wanted = *ProfileAccelAt(p, hz);
    EXPECT_LT(std::fabs(Db(r[kLevelColumn] / wanted)), 1.2) << "row " << row << " at " << hz << " Hz";
  }
}

INSTANTIATE_TEST_SUITE_P(Sine, SineRecordingAfterAServoStart,
                         ::testing::Values(ServoStartCase{"FirstAtTheLowerLimit", 5, false},
                                           ServoStartCase{"AfterAnAbortAt794Hz", 794, true},
                                           ServoStartCase{"AfterAnAbortAt31Hz", 31, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A level the shaker cannot reach is recorded as it stands once the servo
// has had its settling time: the history does not stay empty. A weak
// shaker at full drive holds about half the level, inside bands of 20 dB;
// the open-loop trip is off, so that the full drive does not end the test.
TEST_F(SineRoads, ALevelNeverReachedIsRecordedAfterTheSettlingTime) {
  setenv("QTX_CARD_SHAKER_GAIN", "0.013", 1);
  struct Restore {
    ~Restore() { unsetenv("QTX_CARD_SHAKER_GAIN"); }
  } restore;
  for (int i = 1; i <= 4; ++i) p.setup.Profile[i].AbortDb = 20;
  p.setup[SweepRate] = 1;
  p.setup[OpenLoopTrip] = 0;
  p.run.DriveFrequency = 382;
  StartServo(p);
  RunSweep(p);
  const int firstRow = p.run.HistoryIndex;
  int passes = 0;
  for (; passes < 3000 && p.run.HistoryIndex == firstRow; ++passes) {
    Pass();
    ASSERT_EQ(p.run.AbortCode, 0) << p.run.AbortText;
  }
  ASSERT_GT(p.run.HistoryIndex, firstRow) << "nothing recorded";
  EXPECT_LT(LevelRatio(), 0.8) << "the level was reached: the case shows nothing";
  EXPECT_GT(passes * p.loop.periodMs / 1000.0, kServoSettlingSeconds - 1) << "recorded before the settling time";
}

// The LEVEL spin clicked up stops a margin (x0.9) under the system limits
// at every frequency the sweep will still pass, not only at the drive's:
// with 2 g below 100 Hz and 5 g above, a 20 g acceleration limit stops the
// factor at 3.6 on the 2 g row already; 1000 mils pk-pk stop it where the
// 154 mils segment and the 2 g row meet the displacement limit. Clicked
// up to the bound, the test then sweeps (or holds where the limit binds)
// for 60 s with no abort. A click down from the bound steps down.
struct LevelBoundCase {
  const char* name;
  float startHz;
  bool hold;
  Direction direction;
  float maxAccel;
  float bound;  // the factor the clicks stop at
};

void PrintTo(const LevelBoundCase& k, std::ostream* os) { *os << k.name; }

class SineLevelToTheBound : public SineRoads, public ::testing::WithParamInterface<LevelBoundCase> {};

TEST_P(SineLevelToTheBound, RunsAMinuteWithNoAbort) {
  const LevelBoundCase& k = GetParam();
  p.setup[MaxAcceleration] = k.maxAccel;
  p.setup[ManualStep] = 0.25f;
  StartTestAt(k.startHz, true);
  p.run.SweepDirection = k.direction;
  for (int click = 0; click < 12; ++click) {
    HandleCommand(p, names::kSpnLevelUp);
    for (int pass = 0; pass < 10; ++pass) Pass();
    ASSERT_EQ(p.run.AbortCode, 0) << p.run.AbortText << " at click " << click;
  }
  EXPECT_NEAR(p.run.LevelFactor, k.bound, 0.01 * k.bound);
  if (!k.hold) RunSweep(p);
  const float from = p.run.DriveFrequency;
  for (int pass = 0; pass < 3000; ++pass) {  // 60 s
    Pass();
    ASSERT_EQ(p.run.AbortCode, 0) << p.run.AbortText << " at " << p.run.DriveFrequency << " Hz";
  }
  EXPECT_TRUE(p.run.ServoOn());
  if (!k.hold) EXPECT_GT(std::fabs(std::log2(p.run.DriveFrequency / from)), 1) << "the sweep did not go far";
}

INSTANTIATE_TEST_SUITE_P(
    Sine, SineLevelToTheBound,
    ::testing::Values(
        // 0.9 x 20 g / 5 g.
        LevelBoundCase{"AccelerationLimitFromThe2gRowSweptOnTo5g", 60, false, Direction::kUp, 20, 3.6f},
        // 1000 mils at 15.92 Hz: 12.97 g, 0.9 of it over 2 g.
        LevelBoundCase{"DisplacementLimitHeldWhereItBinds", 15.92f, true, Direction::kUp, 200, 5.84f},
        LevelBoundCase{"DisplacementLimitSweptDownTheSegment", 40, false, Direction::kDown, 200, 5.84f}),
    [](const auto& info) { return std::string(info.param.name); });

// After a ">D LIMIT" abort, Servo On at the same frequency would climb
// back into the limit that ended the test: it is refused with words, and
// nothing is driven.
TEST_F(SineRoads, ServoOnAfterALimitAbortIsRefusedWithWords) {
  StartTestAt(15.92f, true);
  // 2 g at 15.92 Hz is 154 mils pk-pk.
  p.setup[MaxDisplacement] = 150;
  for (int pass = 0; pass < 500 && p.run.AbortCode == 0; ++pass) Pass();
  ASSERT_EQ(p.run.AbortText, " >D LIMIT  ");
  dialogs.shown.clear();
  HandleCommand(p, names::kCmdServoOn);
  EXPECT_EQ(dialogs.MessageTexts(),
            (std::vector<std::string>{
                "The level of 2 G at 15.92 Hz. would pass the system displacement limit: the servo was not started."}));
  for (int pass = 0; pass < 250; ++pass) {
    Pass();
    ASSERT_LE(p.run.DriveLevel, 0.0001f) << "driven at pass " << pass;
  }
  EXPECT_FALSE(p.run.ServoOn());
  EXPECT_LT(MeterG(p), 0.05) << "the shaker moves";
}

TEST_F(SineRoads, TheLevelSpinStopsAtTheBoundAndStepsDownFromIt) {
  p.setup[MaxAcceleration] = 20;
  p.setup[ManualStep] = 0.25f;
  StartTestAt(382, true);
  for (int click = 0; click < 10; ++click) HandleCommand(p, names::kSpnLevelUp);
  EXPECT_FLOAT_EQ(p.run.LevelFactor * p.live.ProfileAccel, 18);
  HandleCommand(p, names::kSpnLevelDown);
  EXPECT_FLOAT_EQ(p.run.LevelFactor * p.live.ProfileAccel, 14.4f);

  // Manual holds its level across the sweep: 0.9 x 1.279 g, where 1000 mils
  // bind at the lower limit of 5 Hz.
  p.setup[ControlMode] = kManualControl;
  p.setup[ManualStep] = 0.5f;
  p.run.ReferenceLevel = 0.5f;
  for (int click = 0; click < 5; ++click) HandleCommand(p, names::kSpnLevelUp);
  EXPECT_NEAR(p.run.ReferenceLevel, 0.9 * 1000 / 318.0 / 61.45 * 25, 1e-4);
}

}  // namespace
}  // namespace qtx::sine
