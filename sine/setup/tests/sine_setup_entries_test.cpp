// Every number-entry item of the sine menus, one table: what it accepts,
// what it repairs before the box and which boxes answer a number; then the
// items that work a value out (Enter Time) and the menus' marks.
#include <gtest/gtest.h>

#include "sine/setup/tests/setup_fixture.h"

namespace qtx::sine {
namespace {

struct EntryCase {
  const char* control;
  int slot;  // a CalibrationTable element when calibration
  float before;
  std::optional<std::string> answer;  // nullopt: Cancel
  float after;
  std::vector<std::string> titles = {};  // the message boxes shown, in order
  bool calibration = false;
  float units = 0;
};

std::ostream& operator<<(std::ostream& os, const EntryCase& c) {
  return os << c.control << " " << c.before << " <- " << c.answer.value_or("(cancel)");
}

class NumberEntryItem : public ::testing::TestWithParam<EntryCase> {};

TEST_P(NumberEntryItem, StoresOnlyWhatItsRangeAccepts) {
  const EntryCase& c = GetParam();
  SetupProgram s;
  s.p.setup[Units] = c.units;
  float& setting = c.calibration ? s.p.setup.Calibration[c.slot] : s.p.setup[c.slot];
  setting = c.before;
  SyncMenusFromSetup(s.p);  // the dwell copies follow their slots
  s.dialogs.inputAnswers = {c.answer};
  s.Click(c.control);
  EXPECT_EQ(setting, c.after);
  std::vector<std::string> titles;
  for (const ShownBox& box : s.dialogs.shown) {
    if (box.kind == ShownBox::Kind::Message) titles.push_back(box.title);
  }
  EXPECT_EQ(titles, c.titles);
}

const std::string kOut = "Out Of Bounds";
const std::string kCaution = "CAUTION";

// The default profile starts at 5 Hz and its rising points end at 5000 Hz.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberEntryItem,
    ::testing::Values(
        // Sweep Setup
        EntryCase{"mnuSweepLL", LowerFreqLimit, 5, "2", 2, {kCaution}},
        EntryCase{"mnuSweepLL", LowerFreqLimit, 5, "1.99", 5, {kOut, kCaution}},
        EntryCase{"mnuSweepLL", LowerFreqLimit, 5, "5", 5},
        EntryCase{"mnuSweepLL", LowerFreqLimit, 5, "7", 7},
        EntryCase{"mnuSweepLL", LowerFreqLimit, 5, "1e39", 5, {kOut}},
        EntryCase{"mnuSweepUL", UpperFreqLimit, 5000, "10000", 10000, {kCaution}},
        EntryCase{"mnuSweepUL", UpperFreqLimit, 5000, "10001", 5000, {kOut, kCaution}},
        EntryCase{"mnuSweepUL", UpperFreqLimit, 5000, "4000", 4000},
        EntryCase{"mnuSweepUL", UpperFreqLimit, 5000, "0", 5000},
        EntryCase{"mnuSweepUL", UpperFreqLimit, 5000, "nan", 5000},
        EntryCase{"mnuSweepNumber", NumberOfSweeps, 1, "0", 1},
        EntryCase{"mnuSweepNumber", NumberOfSweeps, 1, "-2", 1},
        EntryCase{"mnuSweepNumber", NumberOfSweeps, 1, "4", 4},
        EntryCase{"mnuSweepDwellFreq1", DwellFreq1, 200, "5", 200},
        EntryCase{"mnuSweepDwellFreq1", DwellFreq1, 200, "4", 200, {kOut}},
        EntryCase{"mnuSweepDwellFreq2", DwellFreq2, 400, "5.5", 5.5f},
        EntryCase{"mnuSweepDwellTime1", DwellTime1, 0.1f, "0", 0, {kOut}},
        EntryCase{"mnuSweepDwellTime2", DwellTime2, 0.1f, "2.5", 2.5f},
        EntryCase{"mnuSweepDwellTime2", DwellTime2, 0.1f, "inf", 0.1f},
        EntryCase{"mnuSweepRateEnter", SweepRate, 3, "0.01", 0.01f},
        EntryCase{"mnuSweepRateEnter", SweepRate, 3, "0.009", 3},
        // System
        EntryCase{"mnuSystemUpdate", UpdateRate, 50, "1", 50},
        EntryCase{"mnuSystemUpdate", UpdateRate, 50, "20", 20},
        EntryCase{"mnuSystemManualSteps", ManualStep, 0, std::nullopt, 0.1f},
        EntryCase{"mnuSystemManualSteps", ManualStep, 0.2f, "0", 0.2f},
        EntryCase{"mnuSystemMaxD", MaxDisplacement, 1000, "1", 1000},
        EntryCase{"mnuSystemMaxD", MaxDisplacement, 1000, "50", 50, {}, false, 1},
        EntryCase{"mnuSystemMaxV", MaxVelocity, 100, "50", 100, {}, false, 2},
        EntryCase{"mnuSystemMaxA", MaxAcceleration, 200, "1", 200},
        EntryCase{"mnuSystemMaxA", MaxAcceleration, 200, "1.5", 1.5f},
        EntryCase{"mnuSystemLowGain", LowGainTrip, 0.5f, std::nullopt, 20},
        EntryCase{"mnuSystemLowGain", LowGainTrip, 20, "1", 20},
        EntryCase{"mnuSystemOpenLoop", OpenLoopTrip, 0.05f, std::nullopt, 0.5f},
        EntryCase{"mnuSystemOpenLoop", OpenLoopTrip, 0.5f, "0.1", 0.5f},
        EntryCase{"mnuSystemOpenLoop", OpenLoopTrip, 0.5f, "3", 3},
        EntryCase{"mnuSystemCalCh1Gain", 1, 1, "1.25", 1.25f, {}, true},
        EntryCase{"mnuSystemCalCh2Gain", 2, 1, "0.75", 0.75f, {}, true},
        EntryCase{"mnuSystemCalCh3Gain", 3, 1, "1.26", 1, {kOut}, true},
        EntryCase{"mnuSystemCalCh4Gain", 4, 1, "0.74", 1, {kOut}, true},
        // Inputs: no upper test
        EntryCase{"mnuInputsCh1Sens", Ch1Sensitivity, 10, "4.9", 10, {kOut}},
        EntryCase{"mnuInputsCh2Sens", Ch2Sensitivity, 10, "5", 5},
        EntryCase{"mnuInputsCh3Sens", Ch3Sensitivity, 10, "2000", 2000},
        EntryCase{"mnuInputsCh4Sens", Ch4Sensitivity, 10, "-1e999", 10, {kOut}},
        // Test Setup: the uniform abort limit takes any finite number
        EntryCase{"mnuTestAbort", AbortLimitDb, 6, "-3", -3},
        EntryCase{"mnuTestAbort", AbortLimitDb, 6, "1e39", 6}));

TEST(SweepItems, DwellEntriesMoveTheRunLoopsCopyWithTheSlot) {
  SetupProgram s;
  s.dialogs.inputAnswers = {"300", "0.5"};
  s.Click("mnuSweepDwellFreq1");
  s.Click("mnuSweepDwellTime2");
  EXPECT_EQ(s.p.run.DwellPoints[0], 300);
  EXPECT_EQ(s.p.run.DwellPoints[3], 0.5f);
  EXPECT_EQ(s.dialogs.shown[0].defaultText, "200");
  EXPECT_EQ(s.dialogs.shown[1].title, "Setup Sweep Parameters");
}

struct TimeCase {
  float type, lower, upper, rate;
  const char* shown;  // the default in the box
  const char* answer;
  float rateAfter;
  float mil167After = 2;
};

class EnterTime : public ::testing::TestWithParam<TimeCase> {};

TEST_P(EnterTime, WorksTheRateOutOnlyFromUsableLimits) {
  const TimeCase& c = GetParam();
  SetupProgram s;
  s.p.setup[SweepType] = c.type;
  s.p.setup[LowerFreqLimit] = c.lower;
  s.p.setup[UpperFreqLimit] = c.upper;
  s.p.setup[SweepRate] = c.rate;
  s.dialogs.inputAnswers = {c.answer};
  s.Click("mnuSweepRateTime");
  EXPECT_FLOAT_EQ(s.p.setup[SweepRate], c.rateAfter);
  EXPECT_EQ(s.p.setup[Mil167DwellTime], c.mil167After);
  if (c.shown) {
    ASSERT_EQ(s.dialogs.shown.size(), 1u);
    EXPECT_EQ(s.dialogs.shown[0].defaultText, c.shown);
  } else {
    EXPECT_TRUE(s.dialogs.shown.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, EnterTime,
    ::testing::Values(TimeCase{1, 5, 5000, 3, "3.32263", "10", 0.9967891f},
                      TimeCase{1, 5, 5000, 3, "3.32263", "0.05", 3},
                      TimeCase{2, 5, 5000, 3, "1665", "100", 49.95f},
                      TimeCase{3, 5, 5000, 3, "2", "0.5", 3, 0.5f},
                      TimeCase{3, 5, 5000, 3, "2", "0.001", 3, 2},
                      TimeCase{4, 5, 5000, 3, nullptr, "1", 3},
                      // A rate or lower limit of 0 from a profile gives no default; the
                      // limits alone give a rate.
                      TimeCase{1, 5, 5000, 0, "", "10", 0.9967891f},
                      TimeCase{1, 0, 5000, 3, "", "10", 3},
                      TimeCase{2, 5000, 5, 3, "", "10", 3},
                      // A time so long that the rate would fall below 0.01.
                      TimeCase{2, 5, 5000, 3, "1665", "1e6", 3}));

TEST(SetupMarks, RadioItemsStoreTheirCodesAndCallWhatTheyName) {
  SetupProgram s;
  s.Click("mnuSystemFreq1250");
  EXPECT_EQ(s.p.setup[FrequencyRange], 2);
  EXPECT_EQ(s.p.card.SampleClockCode, 173);
  s.Click("mnuSweepTypeLinear");
  EXPECT_TRUE(s.Ticked("mnuSweepTypeLinear"));
  EXPECT_FALSE(s.Ticked("mnuSweepTypeLog"));
  EXPECT_EQ(s.p.setup[SweepType], 2);
  EXPECT_EQ(s.p.setup[SweepRate], 3);  // the number stays, its meaning follows the type
  s.p.run.ServoOn = 1;
  s.Click("mnuTestControlManual");
  EXPECT_EQ(s.p.setup[ControlMode], 1);
  EXPECT_EQ(s.p.run.ServoOn, 0);
  EXPECT_EQ(s.p.run.ReferenceLevel, 1.0f);
  s.Click("mnuInputsCh3Current");
  EXPECT_EQ(s.p.setup[Ch3Current], 2);
  EXPECT_EQ(s.p.card.CurrentSourceBits, 64);
  s.Click("mnuTestAutoSave");
  EXPECT_EQ(s.p.setup[AutoSave], 1);
  s.Click("mnuInputsDllControl");
  EXPECT_EQ(s.p.setup[SoftwareRemote], 1);
  s.Click("mnuFileColorColors");
  EXPECT_EQ(s.p.run.PrintColorMode, 2);
}

TEST(SetupMarks, TheLastControlChannelStaysTicked) {
  SetupProgram s;
  s.Click("mnuTestControlCh1");  // the only one
  EXPECT_TRUE(s.Ticked("mnuTestControlCh1"));
  EXPECT_EQ(s.p.setup[Ch1Control], 2);
  EXPECT_EQ(s.dialogs.Count(ShownBox::Kind::Message), 1u);
  s.Click("mnuTestControlCh2");
  s.Click("mnuTestControlCh1");
  EXPECT_FALSE(s.Ticked("mnuTestControlCh1"));
  EXPECT_EQ(s.p.setup[Ch1Control], 1);
  EXPECT_EQ(s.p.setup[Ch2Control], 2);
}

TEST(SystemItems, BaseAddressTakesHexOnlyAndSetsTheCardUpEveryTime) {
  SetupProgram s;
  s.dialogs.inputAnswers = {"3a0", "3g0", std::nullopt};
  s.Click("mnuSystemAddress");
  EXPECT_EQ(s.p.setup[BaseAddress], 928);
  EXPECT_EQ(s.p.card.CardHandle, 929);
  EXPECT_EQ(s.dialogs.shown[0].defaultText, "6200");
  EXPECT_EQ(s.dialogs.shown[0].title, " JWQ System Setup");
  s.Click("mnuSystemAddress");  // not hex: refused like a wrong length
  EXPECT_EQ(s.p.setup[BaseAddress], 928);
  s.card.ClearCalls();
  s.Click("mnuSystemAddress");  // Cancel still brings the card in
  EXPECT_EQ(s.p.card.CardHandle, 929);
  EXPECT_EQ(s.card.Count("INITIALIZECARD"), 1u);
  EXPECT_EQ(s.card.Calls("INITIALIZECARD")[0].args[0], 929);
}

TEST(SystemItems, UnitsThereAndBackGiveTheLevelsAndLimitsBack) {
  SetupProgram s;
  s.p.setup.Profile[6] = ProfilePoint{6000, kLevelPerRadian, 62.8f, 6, 0, ""};
  const SineSetup before = s.p.setup;
  s.Click("mnuSystemUnitsMetric");
  EXPECT_FLOAT_EQ(s.p.setup.Profile[1].Level, 12.7f);   // 500 mils
  EXPECT_FLOAT_EQ(s.p.setup.Profile[2].Level, 98.07f);  // 10 g
  EXPECT_FLOAT_EQ(s.p.setup.Profile[6].Level, 62.8f * 9.807f);
  EXPECT_FLOAT_EQ(s.p.setup[MaxDisplacement], 25.4f);
  EXPECT_FLOAT_EQ(s.p.setup[MaxVelocity], 254);
  EXPECT_FLOAT_EQ(s.p.setup[MaxAcceleration], 200 * 9.807f);
  EXPECT_EQ(s.editorRefilled, 1);
  s.Click("mnuSystemUnitsMetric");  // already metric: nothing converted
  EXPECT_EQ(s.editorRefilled, 1);
  for (int round = 0; round < 5; ++round) {
    s.Click("mnuSystemUnitsEnglish");
    s.Click("mnuSystemUnitsMetric");
  }
  s.Click("mnuSystemUnitsEnglish");
  for (int i = 0; i < ProfileTable::kRows; ++i) EXPECT_EQ(s.p.setup.Profile[i].Level, before.Profile[i].Level) << i;
  for (int slot : {MaxDisplacement, MaxVelocity, MaxAcceleration}) EXPECT_EQ(s.p.setup[slot], before[slot]) << slot;
}

}  // namespace
}  // namespace qtx::sine

namespace qtx::sine {
namespace {

TEST(TestSetupItems, TitleKeeps65CharactersAndTheSameAbortLimitKeepsRowBands) {
  SetupProgram s;
  s.p.setup.Profile[7].AbortDb = 3;
  s.dialogs.inputAnswers = {std::string(80, 'T'), "", "6", "4.5"};
  s.Click("mnuTestTitle");
  EXPECT_EQ(s.Title(), std::string(65, 'T'));
  s.Click("mnuTestTitle");  // empty: kept
  EXPECT_EQ(s.Title(), std::string(65, 'T'));
  s.Click("mnuTestAbort");
  EXPECT_EQ(s.p.setup.Profile[7].AbortDb, 3);
  EXPECT_EQ(s.editorRefilled, 0);
  s.Click("mnuTestAbort");
  for (const ProfilePoint& row : s.p.setup.Profile.rows) EXPECT_EQ(row.AbortDb, 4.5f);
  EXPECT_EQ(s.editorRefilled, 1);
}

}  // namespace
}  // namespace qtx::sine
