// The roads into a running test against the stand-in card, on a profile
// like the ones in the field: rows at 2 to 5 g, a displacement segment below
// 16 Hz, bands of 3 dB.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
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
#include "shared/testing/temp_folder.h"
#include "sine/core/tests/sine_stand_in_fixture.h"
#include "sine/core/window_names.h"
#include "sine/setup/sine_setup.h"

namespace qtx::sine {
namespace {

class SineRoads : public SineStandIn {
 protected:
  void PowerOn() override {
    p.setupCommands = SetupCommandsOf(SineSetupDescription());
    SineStandIn::PowerOn();
    for (int i = 1; i <= 32; ++i) p.setup.Profile[i] = {0, kAcceleration, 1, 3, 0, ""};
    // 154 mils pk-pk meets 2 g at 15.92 Hz.
    p.setup.Profile[1] = {5, kDisplacement, 154, 3, 0, ""};
    p.setup.Profile[2] = {15.92f, kAcceleration, 2, 3, 0, ""};
    p.setup.Profile[3] = {100, kAcceleration, 5, 3, 0, ""};
    p.setup.Profile[4] = {2000, kAcceleration, 5, 3, 0, ""};
    p.setup[LowerFreqLimit] = 5;
    p.setup[UpperFreqLimit] = 2000;
    p.run.ProfileEndFreq = 2000;
    p.run.DwellPoints = {0, 0, 0, 0};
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

// The drive at rest as the card's converter takes it: 0.0001 of full scale,
// or nothing at all as demo mode leaves the card.
constexpr LoggedCard::Load kDriveAtRest{40, 41};
bool AtRest(const LoggedCard::Load& d) { return d == kDriveAtRest || d == LoggedCard::Load{0, 0}; }

// Every road into a running test, sweeping at 330 Hz and settled: each
// either adjusts the test, which goes on at its level with the drive never
// at rest, or ends it at once, the drive at rest on the card before the
// next pass and the panel saying why, or changes nothing, the drive where it
// was. A number typed again, or an item in force chosen again, changes
// nothing.
class SineRoadIntoARunningTest;

// The box's answer: the value it shows, typed again.
constexpr const char* kSameValue = "=";

struct RoadCase {
  const char* name;
  const char* item;      // the menu item, button or spin button
  const char* answer;    // its box's answer, if any
  const char* endsWith;  // the control label's words; nothing where the test goes on
  void (*road)(SineRoadIntoARunningTest&) = nullptr;  // a road that is no item
  bool keepsDrive = false;  // the drive stays where it was, pass by pass
  bool endsFirst = false;   // the drive at rest before the setup, the profile or the card's clock change
};

void PrintTo(const RoadCase& k, std::ostream* os) { *os << k.name; }

// The logging card, telling the test of each converter load before it and
// counting the sample clock's writes.
class WatchedCard : public LoggedCard {
 public:
  using LoggedCard::LoggedCard;
  void LOADMAX532(std::int32_t address, std::int32_t chip, std::int32_t a, std::int32_t b) override {
    if (beforeLoad) beforeLoad();
    LoggedCard::LOADMAX532(address, chip, a, b);
  }
  void PORTOUT(std::int32_t address, std::int32_t reg, std::int32_t value) override {
    if (reg == Number(CardRegister::SampleClock)) ++clockWrites;
    LoggedCard::PORTOUT(address, reg, value);
  }
  std::function<void()> beforeLoad;
  int clockWrites = 0;
};

class SineRoadIntoARunningTest : public SineRoads, public ::testing::WithParamInterface<RoadCase> {
 public:
  void SetUp() override {
    SineRoads::SetUp();
    tap = std::make_unique<WatchedCard>(*card);
    p.io.card = tap.get();
  }
  std::vector<LoggedCard::Load> Drives() const { return tap->Loads(ConverterPair::SineDrive); }
  std::unique_ptr<WatchedCard> tap;
  testing_support::TempFolder folder;
  using SineRoads::dialogs;
  using SineRoads::p;
};

// The profile in force with another frequency range and a higher level,
// saved and opened.
void OpenAnotherProfile(SineRoadIntoARunningTest& t) {
  const std::string path = t.folder.File("QTXFileS.001");
  SineSetup other = t.p.setup;
  other[FrequencyRange] = 1;
  other.Profile[3].Level = 6;
  ASSERT_TRUE(setup::WriteProfileFile(t.dialogs, path, other.TestSetup, other.Profile, "OTHER", "", ""));
  t.dialogs.fileAnswers = {path};
  HandleCommand(t.p, common_names::kFileOpenProfile);
}

TEST_P(SineRoadIntoARunningTest, AdjustsTheTestOrEndsItWithTheDriveAtRest) {
  const RoadCase& k = GetParam();
  p.setup[NumberOfSweeps] = 3;
  StartTestAt(330, false);
  tap->ClearLog();
  dialogs.shown.clear();
  if (k.answer == kSameValue) {
    dialogs.whileOpen = [this](const ShownBox& box) {
      if (box.kind == ShownBox::Kind::Input) dialogs.inputAnswers = {box.defaultText};
    };
  } else if (k.answer) {
    dialogs.inputAnswers = {k.answer};
  }
  // What stood before the road, as the card's first load after it finds it.
  const SineSetup before = p.setup;
  const int clockWritesBefore = tap->clockWrites;
  bool changedBeforeRest = false;
  bool loaded = false;
  tap->beforeLoad = [&] {
    if (loaded) return;
    loaded = true;
    changedBeforeRest = p.setup.TestSetup != before.TestSetup || tap->clockWrites != clockWritesBefore;
    for (int i = 1; i <= 32; ++i) {
      changedBeforeRest = changedBeforeRest || p.setup.Profile[i].Frequency != before.Profile[i].Frequency ||
                          p.setup.Profile[i].Level != before.Profile[i].Level;
    }
  };
  const float driveBefore = p.run.DriveLevel;
  if (k.item) {
    HandleCommand(p, k.item);
  } else {
    k.road(*this);
  }
  dialogs.whileOpen = nullptr;
  if (k.endsWith) {
    // A card set up again is written with its start words after.
    ASSERT_FALSE(Drives().empty()) << "the drive stayed on the card until the next pass";
    EXPECT_EQ(Drives().front(), kDriveAtRest);
    if (k.endsFirst) EXPECT_FALSE(changedBeforeRest) << "the setup, the profile or the clock changed under the drive";
    EXPECT_FALSE(p.run.ServoOn());
    EXPECT_FALSE(p.run.SweepRunning());
    EXPECT_EQ(p.window.Caption(names::kLblControl), k.endsWith);
    const float at = p.run.DriveFrequency;
    for (int pass = 0; pass < 100; ++pass) Pass();
    EXPECT_TRUE(AtRest(Drives().back())) << "the drive came back";
    EXPECT_FALSE(p.run.ServoOn());
    EXPECT_EQ(p.run.DriveFrequency, at) << "the sweep went on";
    EXPECT_EQ(p.window.Caption(names::kLblControl), k.endsWith);
    return;
  }
  if (k.keepsDrive) {
    for (int pass = 0; pass <= 10; ++pass) {
      ASSERT_LT(std::fabs(Db(p.run.DriveLevel / driveBefore)), 0.5) << "the drive moved, pass " << pass;
      Pass();
    }
  }
  for (int pass = 0; pass < 400; ++pass) {  // 8 s
    Pass();
    ASSERT_EQ(p.run.AbortCode, 0) << p.run.AbortText << " at pass " << pass;
  }
  EXPECT_TRUE(p.run.ServoOn());
  EXPECT_TRUE(p.run.SweepRunning());
  const std::vector<LoggedCard::Load> drives = Drives();
  EXPECT_EQ(std::count_if(drives.begin(), drives.end(), AtRest), 0) << "the drive was put at rest";
  EXPECT_LT(std::fabs(Db(LevelRatio())), 1.5) << "the level was not held";
  EXPECT_EQ(p.window.Caption(names::kLblControl), " CONTROL");
}

INSTANTIATE_TEST_SUITE_P(
    Sine, SineRoadIntoARunningTest,
    ::testing::Values(
        RoadCase{"TestRunAbort", names::kRunAbort, nullptr, " ABORTED"},
        RoadCase{"AbortSign", names::kImgAbort, nullptr, " ABORTED"},
        RoadCase{"CurrentSource", names::kInputsCh1Current, nullptr, " INPUT CHANGED"},
        RoadCase{"Ch1Sensitivity", names::kInputsCh1Sens, "20", " INPUT CHANGED"},
        RoadCase{"Ch1SensitivityAgain", names::kInputsCh1Sens, kSameValue, nullptr, nullptr, true},
        RoadCase{"Ch2Sensitivity", names::kInputsCh2Sens, "12.5", " INPUT CHANGED"},
        RoadCase{"Ch1CalibrationFactor", names::kSystemCalCh1Gain, "1.1", " INPUT CHANGED"},
        RoadCase{"Ch1CalibrationFactorAgain", names::kSystemCalCh1Gain, kSameValue, nullptr, nullptr, true},
        RoadCase{"ControlModeExtremal", names::kTestControlExtremal, nullptr, " MODE CHANGED"},
        RoadCase{"ControlModeManual", names::kTestControlManual, nullptr, " MODE CHANGED"},
        RoadCase{"BaseAddress", names::kSystemAddress, "6200", " CARD CHANGED"},
        RoadCase{"DemoRoutine", names::kRunDemo, nullptr, " CARD CHANGED"},
        RoadCase{"SweepTypeLinear", names::kSweepTypeLinear, nullptr, " TYPE CHANGED", nullptr, false, true},
        RoadCase{"SweepTypeMil167", names::kSweepTypeMIL167, nullptr, " TYPE CHANGED", nullptr, false, true},
        RoadCase{"SweepTypeInForce", names::kSweepTypeLog, nullptr, nullptr, nullptr, true},
        RoadCase{"OpenProfile", nullptr, nullptr, " PROFILE OPENED", OpenAnotherProfile, false, true},
        RoadCase{"NewProfile", names::kFileNew, nullptr, " NEW PROFILE", nullptr, false, true},
        RoadCase{"FrequencyRange10000", names::kSystemFreq10000, nullptr, " RANGE CHANGED", nullptr, false, true},
        RoadCase{"FrequencyRangeInForce", names::kSystemFreq6250, nullptr, nullptr, nullptr, true},
        RoadCase{"ServoOnButton", names::kCmdServoOn, nullptr, nullptr, nullptr, true},
        RoadCase{"ServoOnItem", names::kRunServoOn, nullptr, nullptr, nullptr, true},
        RoadCase{"ServoOnKey", nullptr, nullptr, nullptr,
                 [](SineRoadIntoARunningTest& t) { HandleKeyCommand(t.p, 'S'); }, true},
        RoadCase{"ServoOnRemoteFileCommand", nullptr, nullptr, nullptr,
                 [](SineRoadIntoARunningTest& t) { RunRemoteCommandNumber(t.p, kRemote.runCommands, 1); }, true},
        RoadCase{"FrequencySpinUp", names::kSpnFreqUp, nullptr, nullptr},
        RoadCase{"FrequencySpinDown", names::kSpnFreqDown, nullptr, nullptr},
        RoadCase{"RemoteFrequency", nullptr, nullptr, nullptr,
                 [](SineRoadIntoARunningTest& t) {
                   t.p.run.RemoteFreq = 500;
                   t.p.run.RemoteFreqOn = true;
                 }},
        RoadCase{"LowerLimitAboveTheSweep", names::kSweepLL, "400", nullptr},
        RoadCase{"UpperLimitBelowTheSweep", names::kSweepUL, "250", nullptr},
        RoadCase{"TestRunUpperLimit", names::kRunUL, nullptr, nullptr},
        RoadCase{"NumberOfSweeps", names::kSweepNumber, "5", nullptr}),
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

// The LEVEL spin clicked up toward a level beyond the acceleration limit
// (200 g) stops at the limit, in the profile's control and in Manual; a
// click down from there steps down.
TEST_F(SineRoads, TheLevelSpinStopsAtTheSystemLimit) {
  p.setup.Profile[3].Level = 100;
  p.setup.Profile[4].Level = 100;
  p.setup[ManualStep] = 0.25f;
  StartTestAt(382, true);
  for (int click = 0; click < 10; ++click) HandleCommand(p, names::kSpnLevelUp);
  EXPECT_FLOAT_EQ(p.run.LevelFactor * p.live.ProfileAccel, 200);
  HandleCommand(p, names::kSpnLevelDown);
  EXPECT_FLOAT_EQ(p.run.LevelFactor * p.live.ProfileAccel, 160);

  p.setup[ControlMode] = kManualControl;
  p.setup[ManualStep] = 30;
  p.run.ReferenceLevel = 150;
  for (int click = 0; click < 5; ++click) HandleCommand(p, names::kSpnLevelUp);
  EXPECT_FLOAT_EQ(p.run.ReferenceLevel, 200);
}

}  // namespace
}  // namespace qtx::sine
