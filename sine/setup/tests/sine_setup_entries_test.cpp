// Every number-entry item of the sine menus, one table: what it accepts,
// what it repairs before the box and which boxes answer a number; then the
// items that work a value out (Enter Time) and the menus' marks.
#include <gtest/gtest.h>

#include <cmath>

#include "sine/core/window_names.h"
#include "sine/setup/tests/setup_fixture.h"

namespace qtx::sine {
namespace {

// One row of the number-entry table: the item clicked, the setup slot it writes, the value put
// there before the click, the text typed into the box, the value expected after, and the titles of
// the message boxes that answer, in order. When calibration is set, slot indexes the Calibration
// table instead of the setup slots. Units is written to the Units slot before the click.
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

// Prints a row as item, old value and answer, so a failing row of the table can be told apart; a
// Cancel shows as "(cancel)".
std::ostream& operator<<(std::ostream& os, const EntryCase& c) {
  return os << c.control << " " << c.before << " <- " << c.answer.value_or("(cancel)");
}

// Empty fixture: each row builds its own SetupProgram, so no state passes from one row to the
// next.
class SineNumberEntryItem : public ::testing::TestWithParam<EntryCase> {};

TEST_P(SineNumberEntryItem, StoresOnlyWhatItsRangeAccepts) {
  const EntryCase& c = GetParam();
  SetupProgram s;
  // Units is set first, because the maximum displacement and velocity rows run with other Units
  // values than the rest and must see them when their box opens.
  s.p.setup[Units] = c.units;
  // A reference, not a copy, so the check after the click reads what the item stored in the setup
  // slot or calibration element.
  float& setting = c.calibration ? s.p.setup.Calibration[c.slot] : s.p.setup[c.slot];
  setting = c.before;
  SyncMenusFromSetup(s.p);  // the dwell copies follow their slots
  // Exactly one answer is queued: an item that opened a second input box would find none.
  s.dialogs.inputAnswers = {c.answer};
  s.Click(c.control);
  // EXPECT_EQ on floats: the stored value must match bit for bit, so a row's after value is
  // written as the float the item stores, such as 5.5f.
  EXPECT_EQ(setting, c.after);
  std::vector<std::string> titles;
  // Input boxes are left out: only the message boxes that answer the number are compared, in the
  // order shown, and an empty titles list means the item showed no message box at all.
  for (const ShownBox& box : s.dialogs.shown) {
    if (box.kind == ShownBox::Kind::Message) titles.push_back(box.title);
  }
  EXPECT_EQ(titles, c.titles);
}

// A box judges a number as the profile file will hold it, seven digits:
// 1999.9999 below an upper limit of 2000 is saved as 2000, and the file
// would then be refused; what the box takes, the saved file brings back.
TEST(SineNumberEntryItem, JudgesANumberAsTheFileWillHoldIt) {
  // An upper limit of 2000 makes 1999.9999 fail, since at seven significant digits it becomes
  // 2000, which is not below the limit.
  SetupProgram s;
  s.p.setup[UpperFreqLimit] = 2000;
  // Two answers for two clicks, taken in order.
  s.dialogs.inputAnswers = {"1999.9999", "1999.999"};
  s.Click(names::kSweepLL);
  // The first answer is refused, and the lower limit keeps the default profile's 5.
  EXPECT_EQ(s.p.setup[LowerFreqLimit], 5);
  EXPECT_TRUE(s.dialogs.ShowedMessage("below the Upper Limit of 2000 Hz."));
  s.Click(names::kSweepLL);
  // 1999.999 already fits in seven digits, so it is stored as the float 1999.999f and survives the
  // file unchanged.
  EXPECT_EQ(s.p.setup[LowerFreqLimit], 1999.999f);
  const std::string path = s.File("QTXFileS.030");
  // The same path answers the save box and then the open box.
  s.dialogs.fileAnswers = {path, path};
  s.Click(names::kFileSaveProfile);
  s.Click(names::kFileOpenProfile);
  // The open sets ProfileName only when the file's values pass; on failure the last message's text
  // is printed to say why.
  EXPECT_EQ(s.p.run.ProfileName, path) << (s.dialogs.LastMessage() ? s.dialogs.LastMessage()->text : "");
}

// Rows traced: the lower limit takes 2.0 and up, below the upper limit; a value under the first
// profile point, 5, adds a CAUTION, even after an Out Of Bounds, as "1.99" shows. The upper limit
// takes at most 6250, the power-on range's top, and must lie above the lower limit; past 5000, the
// last profile point, a CAUTION follows. "nan" for the upper limit and "inf" for a dwell time are
// refused with no box.
const std::string kOut = "Out Of Bounds";
const std::string kCaution = "CAUTION";

// The default profile starts at 5 Hz and its rising points end at 5000 Hz.
INSTANTIATE_TEST_SUITE_P(
    Table, SineNumberEntryItem,
    ::testing::Values(
        // Sweep Setup
        EntryCase{names::kSweepLL, LowerFreqLimit, 5, "2", 2, {kCaution}},
        EntryCase{names::kSweepLL, LowerFreqLimit, 5, "1.99", 5, {kOut, kCaution}},
        EntryCase{names::kSweepLL, LowerFreqLimit, 5, "5", 5},
        EntryCase{names::kSweepLL, LowerFreqLimit, 5, "7", 7},
        EntryCase{names::kSweepLL, LowerFreqLimit, 5, "1e39", 5, {kOut}},
        // Below the upper limit (5000), which the message names.
        EntryCase{names::kSweepLL, LowerFreqLimit, 5, "5000", 5, {kOut}},
        EntryCase{names::kSweepLL, LowerFreqLimit, 5, "4999", 4999},

        // At most the top of the power-on Frequency Range, 6250 Hz.
        EntryCase{names::kSweepUL, UpperFreqLimit, 5000, "6250", 6250, {kCaution}},
        EntryCase{names::kSweepUL, UpperFreqLimit, 5000, "6251", 5000, {kOut, kCaution}},
        EntryCase{names::kSweepUL, UpperFreqLimit, 5000, "10000", 5000, {kOut, kCaution}},
        EntryCase{names::kSweepUL, UpperFreqLimit, 5000, "4000", 4000},
        EntryCase{names::kSweepUL, UpperFreqLimit, 5000, "0", 5000, {kOut}},
        // Above the lower limit (5).
        EntryCase{names::kSweepUL, UpperFreqLimit, 5000, "5", 5000, {kOut}},
        EntryCase{names::kSweepUL, UpperFreqLimit, 5000, "5.5", 5.5f},
        EntryCase{names::kSweepUL, UpperFreqLimit, 5000, "nan", 5000},
        EntryCase{names::kSweepNumber, NumberOfSweeps, 1, "0", 1, {kOut}},
        EntryCase{names::kSweepNumber, NumberOfSweeps, 1, "-2", 1, {kOut}},
        EntryCase{names::kSweepNumber, NumberOfSweeps, 1, "4", 4},
        // Counted in half sweeps: under a quarter is none.
        EntryCase{names::kSweepNumber, NumberOfSweeps, 1, "1E-45", 1, {kOut}},
        EntryCase{names::kSweepNumber, NumberOfSweeps, 1, "0.3", 0.5f},
        EntryCase{names::kSweepNumber, NumberOfSweeps, 1, "2.6", 2.5f},
        EntryCase{names::kSweepDwellFreq1, DwellFreq1, 200, "5", 200},
        EntryCase{names::kSweepDwellFreq1, DwellFreq1, 200, "4", 200, {kOut}},
        EntryCase{names::kSweepDwellFreq2, DwellFreq2, 400, "5.5", 5.5f},
        // 0 is no dwell; below 0.01 is refused after its message.
        EntryCase{names::kSweepDwellTime1, DwellTime1, 0.1f, "0", 0},
        EntryCase{names::kSweepDwellTime1, DwellTime1, 0.1f, "0.005", 0.1f, {kOut}},
        EntryCase{names::kSweepDwellTime1, DwellTime1, 0.1f, "-2", 0.1f, {kOut}},
        EntryCase{names::kSweepDwellTime1, DwellTime1, 0.1f, "0.01", 0.01f},
        EntryCase{names::kSweepDwellTime2, DwellTime2, 0.1f, "2.5", 2.5f},
        EntryCase{names::kSweepDwellTime2, DwellTime2, 0.1f, "inf", 0.1f},
        EntryCase{names::kSweepRateEnter, SweepRate, 3, "0.01", 0.01f},
        EntryCase{names::kSweepRateEnter, SweepRate, 3, "0.009", 3, {kOut}},
        // System
        EntryCase{names::kSystemUpdate, UpdateRate, 50, "1", 50, {kOut}},
        EntryCase{names::kSystemUpdate, UpdateRate, 50, "20", 20},
        EntryCase{names::kSystemManualSteps, ManualStep, 0, std::nullopt, 0.1f},
        EntryCase{names::kSystemManualSteps, ManualStep, 0.2f, "0", 0.2f},
        EntryCase{names::kSystemMaxD, MaxDisplacement, 1000, "1", 1000},
        EntryCase{names::kSystemMaxD, MaxDisplacement, 1000, "50", 50, {}, false, 1},
        EntryCase{names::kSystemMaxV, MaxVelocity, 100, "50", 100, {}, false, 2},
        EntryCase{names::kSystemMaxA, MaxAcceleration, 200, "1", 200},
        EntryCase{names::kSystemMaxA, MaxAcceleration, 200, "1.5", 1.5f},
        EntryCase{names::kSystemLowGain, LowGainTrip, 0.5f, std::nullopt, 20},
        EntryCase{names::kSystemLowGain, LowGainTrip, 20, "1", 20},
        // Under the compression the servo starts from.
        EntryCase{names::kSystemLowGain, LowGainTrip, 20, "65.9", 65.9f},
        EntryCase{names::kSystemLowGain, LowGainTrip, 20, "66", 20, {kOut}},
        EntryCase{names::kSystemLowGain, LowGainTrip, 20, "170", 20, {kOut}},
        EntryCase{names::kSystemOpenLoop, OpenLoopTrip, 0.05f, std::nullopt, 0.5f},
        EntryCase{names::kSystemOpenLoop, OpenLoopTrip, 0.5f, "0.1", 0.5f},
        EntryCase{names::kSystemOpenLoop, OpenLoopTrip, 0.5f, "3", 3},
        EntryCase{names::kSystemCalCh1Gain, 1, 1, "1.25", 1.25f, {}, true},
        EntryCase{names::kSystemCalCh2Gain, 2, 1, "0.75", 0.75f, {}, true},
        EntryCase{names::kSystemCalCh3Gain, 3, 1, "1.26", 1, {kOut}, true},
        EntryCase{names::kSystemCalCh4Gain, 4, 1, "0.74", 1, {kOut}, true},
        // Inputs: no upper test
        EntryCase{names::kInputsCh1Sens, Ch1Sensitivity, 10, "4.9", 10, {kOut}},
        EntryCase{names::kInputsCh2Sens, Ch2Sensitivity, 10, "5", 5},
        EntryCase{names::kInputsCh3Sens, Ch3Sensitivity, 10, "2000", 2000},
        EntryCase{names::kInputsCh4Sens, Ch4Sensitivity, 10, "-1e999", 10, {kOut}},
        // Test Setup: the uniform abort limit above 0 and at most 100 dB
        EntryCase{names::kTestAbort, AbortLimitDb, 6, "-3", 6, {kOut}},
        EntryCase{names::kTestAbort, AbortLimitDb, 6, "0", 6, {kOut}},
        EntryCase{names::kTestAbort, AbortLimitDb, 6, "100", 100},
        EntryCase{names::kTestAbort, AbortLimitDb, 6, "100.5", 6, {kOut}},
        EntryCase{names::kTestAbort, AbortLimitDb, 6, "1e39", 6, {kOut}}));

// A count of no half sweep and a low-gain trip point the servo's start
// drive already passes are refused in words that say why.
TEST(SineNumberEntryItem, RefusedCountsAndTripPointsSayWhy) {
  // The two answers go to the two clicks in order: 0.2 comes to no half sweep, and 70 lies above
  // the servo's start compression.
  SetupProgram s;
  s.dialogs.inputAnswers = {"0.2", "70"};
  s.Click(names::kSweepNumber);
  s.Click(names::kSystemLowGain);
  EXPECT_EQ(s.dialogs.MessageTexts(),
            (std::vector<std::string>{"The Number must be at least 0.5.",
                                      "The Number must be less than 66 Db., the compression the servo starts from."}));
  // 20 log10(1 / 0.0005): the words' number is the start drive's.
  EXPECT_NEAR(20 * std::log10(1 / kServoStartDrive), kServoStartCompressionDb, 0.05);
}

// The limits' messages say the range the other limit leaves.
TEST(SweepItems, LimitMessagesNameTheOtherLimit) {
  // 1e40 for the lower limit is refused in words naming the upper limit, 5000; 3 for the upper
  // limit is not above the lower limit of 5 and is refused in words naming it.
  SetupProgram s;
  s.dialogs.inputAnswers = {"1e40", "3"};
  s.Click(names::kSweepLL);
  s.Click(names::kSweepUL);
  EXPECT_TRUE(s.dialogs.ShowedMessage("The Number must be 2.0 or greater and below the Upper Limit of 5000 Hz."));
  EXPECT_TRUE(s.dialogs.ShowedMessage("The Number must be above the Lower Limit of 5 Hz."));
}

TEST(SweepItems, DwellEntriesMoveTheRunLoopsCopyWithTheSlot) {
  SetupProgram s;
  // Each click shows its own input box, so shown[0] and shown[1] are those two boxes, in order,
  // when both values pass without a message between.
  s.dialogs.inputAnswers = {"300", "0.5"};
  s.Click(names::kSweepDwellFreq1);
  s.Click(names::kSweepDwellTime2);
  // The run loop's dwell copy holds the first dwell frequency at index 0 and the second dwell time
  // at index 3, and follows the slot with no SyncMenusFromSetup call.
  EXPECT_EQ(s.p.run.DwellPoints[0], 300);
  EXPECT_EQ(s.p.run.DwellPoints[3], 0.5f);
  // The box offers the slot's old value, 200, as its default text.
  EXPECT_EQ(s.dialogs.shown[0].defaultText, "200");
  EXPECT_EQ(s.dialogs.shown[1].title, "Setup Sweep Parameters");
}

// One Enter Time row: the sweep type, the two limits and the rate before the click, the default
// text expected in the box (nullptr when no box should open), the answer typed, and the rate and
// Mil167DwellTime expected after.
struct TimeCase {
  float type, lower, upper, rate;
  const char* shown;  // the default in the box
  const char* answer;
  float rateAfter;
  // 2 is what a row expects Mil167DwellTime to keep when the answer does not go there.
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
  // The refused rows keep rate 3: 0.05 minutes, a dwell of 0.001, and 1e6 seconds, which would
  // give 4995 / 1e6 = 0.004995 Hz/s, under the 0.01 floor.
  s.Click(names::kSweepRateTime);
  // EXPECT_FLOAT_EQ allows the few units of rounding that the logarithm and the division bring
  // into the rate.
  EXPECT_FLOAT_EQ(s.p.setup[SweepRate], c.rateAfter);
  EXPECT_EQ(s.p.setup[Mil167DwellTime], c.mil167After);
  // A null shown means the item opens no box, so the queued answer is never read.
  if (c.shown) {
    ASSERT_GE(s.dialogs.shown.size(), 1u);
    EXPECT_EQ(s.dialogs.shown[0].defaultText, c.shown);
  } else {
    EXPECT_TRUE(s.dialogs.shown.empty());
  }
}

// Type 1 counts octaves as 1.443 * ln(5000 / 5) = 9.967891, so 10 minutes gives 0.9967891 octaves
// a minute, and the default is 9.967891 / 3 = 3.32263 minutes. Type 2 spans 4995 Hz, so 100
// seconds gives 49.95 Hz/s, and the default is 4995 / 3 = 1665. Type 3 stores its answer in
// Mil167DwellTime and leaves the rate. Type 4 opens no box.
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

// The Upper Limit and the Frequency Range keep each other: a range whose
// top lies under the Upper Limit is refused with its words, the range in
// force kept and a test under way going on; an Upper Limit above the top
// of the range in force is refused with the top's words.
TEST(SetupMarks, TheFrequencyRangeAndTheUpperLimitKeepEachOther) {
  // An upper limit of 2000 lies above the 1250 range's top. The servo runs so that a refused range
  // can be seen not to stop it.
  SetupProgram s;
  s.p.setup[UpperFreqLimit] = 2000;
  StartServo(s.p);
  s.Click(names::kSystemFreq1250);
  EXPECT_EQ(s.dialogs.MessageTexts(),
            (std::vector<std::string>{"The 1250 Hz. range does not reach the Upper Limit of 2000 Hz. Lower the Upper "
                                      "Limit to 1250 Hz. or less first; the Frequency Range was not changed."}));
  // Range code 0 is the 6250 Hz range in force at power-on; it stays, with its mark.
  EXPECT_EQ(s.p.setup[FrequencyRange], 0);
  EXPECT_TRUE(s.Ticked(names::kSystemFreq6250));
  EXPECT_FALSE(s.Ticked(names::kSystemFreq1250));
  EXPECT_TRUE(s.p.run.ServoOn()) << "a refused range ended the test";

  // With the upper limit lowered to 1250, exactly the top, the same range is taken and stored as
  // code 2.
  s.p.setup[UpperFreqLimit] = 1250;
  // The earlier boxes are cleared, so MessageTexts covers only this click.
  s.dialogs.shown.clear();
  s.Click(names::kSystemFreq1250);
  EXPECT_TRUE(s.dialogs.MessageTexts().empty());
  EXPECT_EQ(s.p.setup[FrequencyRange], 2);
  s.dialogs.inputAnswers = {"1251"};
  // Two Ok answers, one for each message box a refused number may bring; only the first text is
  // checked.
  s.dialogs.messageAnswers = {MsgAnswer::Ok, MsgAnswer::Ok};
  s.Click(names::kSweepUL);
  ASSERT_FALSE(s.dialogs.MessageTexts().empty());
  EXPECT_EQ(s.dialogs.MessageTexts().front(), "The Number must be 1250 or less, the top of the Frequency Range in force.");
  EXPECT_EQ(s.p.setup[UpperFreqLimit], 1250);

  // The 10000 range reaches above the upper limit of 1250, so it is taken without a word; its
  // refusal names 10,000 in its own words, not the range in force.
  s.Click(names::kSystemFreq10000);
  s.dialogs.shown.clear();
  s.dialogs.inputAnswers = {"10001"};
  s.dialogs.messageAnswers = {MsgAnswer::Ok, MsgAnswer::Ok};
  s.Click(names::kSweepUL);
  ASSERT_FALSE(s.dialogs.MessageTexts().empty());
  EXPECT_EQ(s.dialogs.MessageTexts().front(), "The Number must be less than or equal to 10,000.");
  s.dialogs.inputAnswers = {"10000"};
  s.Click(names::kSweepUL);
  EXPECT_EQ(s.p.setup[UpperFreqLimit], 10000);
}

// The Sweep Type in force chosen again during a test changes nothing: the
// servo drives on at its level, nothing is said; another type ends it.
TEST(SetupMarks, TheSweepTypeInForceChosenAgainChangesNothing) {
  SetupProgram s;
  s.p.run.DriveFrequency = 1000;
  // A drive frequency of 1000 Hz and fifty passes of the loop let the servo build a drive level
  // before the type is chosen again.
  StartServo(s.p);
  RunSweep(s.p);
  for (int pass = 0; pass < 50; ++pass) s.Pass();
  const float drive = s.p.run.DriveLevel;
  // Log, code 1, is the type in force, so this click must leave the servo, the sweep and the drive
  // as they were.
  s.Click(names::kSweepTypeLog);
  EXPECT_TRUE(s.p.run.ServoOn());
  EXPECT_TRUE(s.p.run.SweepRunning());
  EXPECT_EQ(s.p.run.DriveLevel, drive);
  EXPECT_EQ(s.p.setup[SweepType], 1);
  // A pass after the click shows the control caption unchanged.
  s.Pass();
  EXPECT_EQ(s.p.window.Caption(names::kLblControl), " CONTROL");
  // Linear, code 2, differs from the type in force: it stops the servo, and the caption says why.
  s.Click(names::kSweepTypeLinear);
  EXPECT_FALSE(s.p.run.ServoOn());
  EXPECT_EQ(s.p.window.Caption(names::kLblControl), " TYPE CHANGED");
}

TEST(SetupMarks, RadioItemsStoreTheirCodesAndCallWhatTheyName) {
  SetupProgram s;
  // An upper limit of 1000 lets the 1250 range be taken.
  s.p.setup[UpperFreqLimit] = 1000;
  s.Click(names::kSystemFreq1250);
  EXPECT_EQ(s.p.setup[FrequencyRange], 2);
  EXPECT_EQ(s.p.card.SampleClockCode, 173);
  s.Click(names::kSweepTypeLinear);
  EXPECT_TRUE(s.Ticked(names::kSweepTypeLinear));
  EXPECT_FALSE(s.Ticked(names::kSweepTypeLog));
  EXPECT_EQ(s.p.setup[SweepType], 2);
  EXPECT_EQ(s.p.setup[SweepRate], 3);  // the number stays, its meaning follows the type
  // The servo is started so that the Manual control click can be seen to open the loop and set the
  // reference level back to 1.0.
  BeginRun(s.p, RunBegin::ServoOn);
  s.Click(names::kTestControlManual);
  EXPECT_EQ(s.p.setup[ControlMode], 1);
  EXPECT_FALSE(s.p.run.ServoOn());
  EXPECT_EQ(s.p.run.ReferenceLevel, 1.0f);
  // The channel 3 current source is stored as code 2 and sets bit 6, value 64, of the card's
  // current source bits.
  s.Click(names::kInputsCh3Current);
  EXPECT_EQ(s.p.setup[Ch3Current], 2);
  EXPECT_EQ(s.p.card.CurrentSourceBits, 64);
  s.Click(names::kTestAutoSave);
  EXPECT_EQ(s.p.setup[AutoSave], 1);
  s.Click(names::kInputsDllControl);
  EXPECT_EQ(s.p.setup[SoftwareRemote], 1);
  s.Click(names::kFileColorColors);
  EXPECT_EQ(s.p.run.PrintColorMode, PrintColor::kColors);
}

TEST(SetupMarks, TheLastControlChannelStaysTicked) {
  SetupProgram s;
  s.Click(names::kTestControlCh1);  // the only one
  EXPECT_TRUE(s.Ticked(names::kTestControlCh1));
  EXPECT_EQ(s.p.setup[Ch1Control], 2);
  // The lone channel stays ticked with code 2, and one message box is shown.
  EXPECT_EQ(s.dialogs.Count(ShownBox::Kind::Message), 1u);
  // With channel 2 ticked, channel 1 may be cleared: code 1 is off, code 2 is on.
  s.Click(names::kTestControlCh2);
  s.Click(names::kTestControlCh1);
  EXPECT_FALSE(s.Ticked(names::kTestControlCh1));
  EXPECT_EQ(s.p.setup[Ch1Control], 1);
  EXPECT_EQ(s.p.setup[Ch2Control], 2);
}

TEST(SystemItems, BaseAddressTakesHexOnlyAndSetsTheCardUpEveryTime) {
  SetupProgram s;
  // Three answers for three clicks: hex 3a0, a string with a digit that is not hex, and Cancel.
  s.dialogs.inputAnswers = {"3a0", "3g0", std::nullopt};
  s.Click(names::kSystemAddress);
  // 3a0 is 3 * 256 + 10 * 16 = 928; the card handle then comes out as 929.
  EXPECT_EQ(s.p.setup[BaseAddress], 928);
  EXPECT_EQ(s.p.card.CardHandle, 929);
  EXPECT_EQ(s.dialogs.shown[0].defaultText, "6200");
  EXPECT_EQ(s.dialogs.shown[0].title, " JWQ System Setup");
  s.Click(names::kSystemAddress);  // not hex: refused like a wrong length
  EXPECT_EQ(s.p.setup[BaseAddress], 928);
  // The calls are cleared, so the count below covers only the cancelled click.
  s.card.ClearCalls();
  s.Click(names::kSystemAddress);  // Cancel still brings the card in
  EXPECT_EQ(s.p.card.CardHandle, 929);
  EXPECT_EQ(s.card.Count("INITIALIZECARD"), 1u);
  // The card is brought in with the stored address's handle, 929, not the refused string's.
  EXPECT_EQ(s.card.Calls("INITIALIZECARD")[0].args[0], 929);
}

TEST(SystemItems, UnitsThereAndBackGiveTheLevelsAndLimitsBack) {
  SetupProgram s;
  // A seventh profile row with level type kLevelPerRadian is added, so that its level, 62.8, is
  // converted by the g factor 9.807, as the check below expects.
  s.p.setup.Profile[6] = ProfilePoint{6000, kLevelPerRadian, 62.8f, 6, 0, ""};
  // A full copy of the setup before any conversion, for the round-trip comparison.
  const SineSetup before = s.p.setup;
  s.Click(names::kUnitsMetric);
  EXPECT_FLOAT_EQ(s.p.setup.Profile[1].Level, 12.7f);   // 500 mils
  EXPECT_FLOAT_EQ(s.p.setup.Profile[2].Level, 98.07f);  // 10 g
  EXPECT_FLOAT_EQ(s.p.setup.Profile[6].Level, 62.8f * 9.807f);
  // 1000 mils is 25.4 mm, 100 IPS is 254 cm/s, and 200 g is 200 * 9.807 m/s^2.
  EXPECT_FLOAT_EQ(s.p.setup[MaxDisplacement], 25.4f);
  EXPECT_FLOAT_EQ(s.p.setup[MaxVelocity], 254);
  EXPECT_FLOAT_EQ(s.p.setup[MaxAcceleration], 200 * 9.807f);
  // editorRefilled counts refills of the profile editor; a conversion refills it once.
  EXPECT_EQ(s.editorRefilled, 1);
  s.Click(names::kUnitsMetric);  // already metric: nothing converted
  EXPECT_EQ(s.editorRefilled, 1);
  // Five more round trips. The comparison below uses EXPECT_EQ, not a tolerance, so the English
  // values must come back bit for bit.
  for (int round = 0; round < 5; ++round) {
    s.Click(names::kUnitsEnglish);
    s.Click(names::kUnitsMetric);
  }
  s.Click(names::kUnitsEnglish);
  for (int i = 0; i < ProfileTable::kRows; ++i) EXPECT_EQ(s.p.setup.Profile[i].Level, before.Profile[i].Level) << i;
  for (int slot : {MaxDisplacement, MaxVelocity, MaxAcceleration}) EXPECT_EQ(s.p.setup[slot], before[slot]) << slot;
}

}  // namespace
}  // namespace qtx::sine

namespace qtx::sine {
namespace {

// 80 T's are cut to 65; an empty answer keeps the title; 6 is the uniform abort limit already in
// force; and 4.5 is a new one.
TEST(TestSetupItems, TitleKeeps65CharactersAndTheSameAbortLimitKeepsRowBands) {
  SetupProgram s;
  // Row 7's own band of 3 dB shows whether an unchanged limit leaves the row bands alone.
  s.p.setup.Profile[7].AbortDb = 3;
  s.dialogs.inputAnswers = {std::string(80, 'T'), "", "6", "4.5"};
  s.Click(names::kTestTitle);
  EXPECT_EQ(s.Title(), std::string(65, 'T'));
  s.Click(names::kTestTitle);  // empty: kept
  EXPECT_EQ(s.Title(), std::string(65, 'T'));
  // The records are cleared, so the surface holds only what the abort clicks draw.
  s.surface.ClearRecords();
  s.Click(names::kTestAbort);
  EXPECT_EQ(s.p.setup.Profile[7].AbortDb, 3);
  EXPECT_EQ(s.editorRefilled, 0);
  EXPECT_TRUE(s.surface.records.empty()) << "the same limit redraws nothing";
  s.Click(names::kTestAbort);
  // A new limit writes 4.5 into every row, row 7 included, refills the editor once and clears the
  // plot once.
  for (const ProfilePoint& row : s.p.setup.Profile.rows) EXPECT_EQ(row.AbortDb, 4.5f);
  EXPECT_EQ(s.editorRefilled, 1);
  EXPECT_EQ(s.surface.Filter(DrawRecord::Kind::Clear).size(), 1u)
      << "the plot is redrawn with the new bands";
}

// Switching an accelerometer's current source opens the loop, whichever
// channel it is.
TEST(InputItems, EachCurrentSourceSwitchesItsBitAndStopsTheServo) {
  // Each channel's item, the slot it writes and the bit it sets: 16, 32, 64 and 128, one bit per
  // channel from bit 4 up.
  struct Case {
    const char* item;
    int slot;
    std::int16_t bits;
  };
  const Case cases[] = {{names::kInputsCh1Current, Ch1Current, 16},
                        {names::kInputsCh2Current, Ch2Current, 32},
                        {names::kInputsCh3Current, Ch3Current, 64},
                        {names::kInputsCh4Current, Ch4Current, 128}};
  for (const Case& k : cases) {
    // A fresh program per channel, with the servo and a sweep running, so each click is seen to
    // stop the servo on its own.
    SetupProgram s;
    StartServo(s.p);
    RunSweep(s.p);
    s.Click(k.item);
    EXPECT_EQ(s.p.setup[k.slot], 2) << k.item;
    EXPECT_EQ(s.p.card.CurrentSourceBits, k.bits) << k.item;
    EXPECT_FALSE(s.p.run.ServoOn()) << k.item;
    // The drive falls to 0.0001 and the Servo Off mark is ticked.
    EXPECT_EQ(s.p.run.DriveLevel, 0.0001f) << k.item;
    EXPECT_TRUE(s.Ticked(names::kRunServoOff)) << k.item;
  }
}

// Every box of the setup menus asks in its own words: prompt and title.
struct PromptCase {
  // The item, and the sweep type and units set before the click, since the rate, time and limit
  // prompts change with them; then the prompt and title expected.
  const char* item;
  float sweepType, units;
  const char* prompt;
  const char* title;
};

// PrintTo gives gtest a readable name for a failing case: item, sweep type and units.
void PrintTo(const PromptCase& k, std::ostream* os) { *os << k.item << " type " << k.sweepType << " units " << k.units; }

class SetupPrompt : public ::testing::TestWithParam<PromptCase> {};

TEST_P(SetupPrompt, AsksWithItsOwnWords) {
  const PromptCase& k = GetParam();
  SetupProgram s;
  s.p.setup[SweepType] = k.sweepType;
  s.p.setup[Units] = k.units;
  s.Click(k.item);  // cancelled
  ASSERT_FALSE(s.dialogs.shown.empty());
  // The first box shown must be the input box itself, before any message.
  EXPECT_EQ(s.dialogs.shown[0].kind, ShownBox::Kind::Input);
  EXPECT_EQ(s.dialogs.shown[0].text, k.prompt);
  EXPECT_EQ(s.dialogs.shown[0].title, k.title);
}

// The title shared by every Sweep Setup box. The rows below check the Sweep Rate and Enter Time
// wording for types 1 to 3, and the maximum limits for Units 0 and 1.
constexpr const char* kSweep = "Setup Sweep Parameters";

INSTANTIATE_TEST_SUITE_P(
    Texts, SetupPrompt,
    ::testing::Values(
        PromptCase{names::kSweepLL, 1, 0, "Enter the Lower Frequency Limit in Hz.", kSweep},
        PromptCase{names::kSweepUL, 1, 0, "Enter the Upper Frequency Limit in Hz.", kSweep},
        PromptCase{names::kSweepNumber, 1, 0, "Enter the total # of sweep cycles", kSweep},
        PromptCase{names::kSweepDwellFreq1, 1, 0, "Enter the #1 Dwell Frequency in Hz.", kSweep},
        PromptCase{names::kSweepDwellFreq2, 1, 0, "Enter the #2 Dwell Frequency in Hz.", kSweep},
        PromptCase{names::kSweepDwellTime1, 1, 0, "Enter the #1 Dwell Time in seconds.\r\n0 for no dwell.", kSweep},
        PromptCase{names::kSweepDwellTime2, 1, 0, "Enter the #2 Dwell Time in seconds.\r\n0 for no dwell.", kSweep},
        PromptCase{names::kSweepRateEnter, 1, 0,
                   "Enter the sweep rate in Octaves/minute. Octaves can be calculated with the formula Oct = "
                   "1.443*Ln(UL/LL) or 3.322 Log(UL/LL), where UL is the Upper Limit and LL is the lower limit.",
                   kSweep},
        PromptCase{names::kSweepRateEnter, 2, 0, "Enter the sweep rate in Hertz/Second.", kSweep},
        PromptCase{names::kSweepRateEnter, 3, 0,
                   "Enter the sweep frequency step in Hertz/X minutes here; enter the dwell period X in the SWEEP "
                   "SETUP|RATE|TIME menu",
                   kSweep},
        PromptCase{names::kSweepRateTime, 1, 0, "Enter the time T desired for a sweep up or down in minutes.", kSweep},
        PromptCase{names::kSweepRateTime, 2, 0, "Enter the time desired for a sweep up or down in seconds.", kSweep},
        PromptCase{names::kSweepRateTime, 3, 0, "Enter the sweep dwell period in Minutes here", kSweep},
        PromptCase{names::kSystemUpdate, 1, 0,
                   "Enter the system update rate in samples/second.\r\nThe default value is 50 for faster computers",
                   "QTX-4 Update Rate"},
        PromptCase{names::kSystemManualSteps, 1, 0, " Enter the Manual Mode Level step size multiplier",
                   " Setup Manual Mode stepsize"},
        PromptCase{names::kSystemMaxD, 1, 0, " Enter the maximum allowable system displacement in mils-peak-peak.",
                   " Setup Maximum Displacement Limit"},
        PromptCase{names::kSystemMaxD, 1, 1, " Enter the maximum allowable system displacement in MM-peak-peak.",
                   " Setup Maximum Displacement Limit"},
        PromptCase{names::kSystemMaxV, 1, 0, " Enter the maximum allowable system velocity in IPS-peak.",
                   " Setup Maximum Velocity Limit"},
        PromptCase{names::kSystemMaxV, 1, 1, " Enter the maximum allowable system velocity in CM/Sec-peak.",
                   " Setup Maximum Velocity Limit"},
        PromptCase{names::kSystemMaxA, 1, 0, " Enter the maximum allowable system acceleration in G-peak.",
                   " Setup Maximum Acceleration Limit"},
        PromptCase{names::kSystemMaxA, 1, 1, " Enter the maximum allowable system acceleration in M/Sec^2.",
                   " Setup Maximum Acceleration Limit"},
        PromptCase{names::kSystemLowGain, 1, 0,
                   " Enter the Low-Gain trip point in Db. greater than 1.0. Low-Gain is defined as the compression "
                   "point where at least 0.25 G feedback is expected.",
                   " Low Gain Trip Point"},
        PromptCase{names::kSystemOpenLoop, 1, 0,
                   " Enter the Open-Loop trip point in Db. greater than 0.1. Open-Loop is defined as the minimum "
                   "compression point.",
                   " Open-Loop Trip Point"},
        PromptCase{names::kSystemCalCh1Gain, 1, 0, "Enter Channel #1 calibration factor between 0.75 and 1.25",
                   "Setup Calibration Factors"},
        PromptCase{names::kSystemCalCh4Gain, 1, 0, "Enter Channel #4 calibration factor between 0.75 and 1.25",
                   "Setup Calibration Factors"},
        PromptCase{names::kSystemAddress, 1, 0,
                   "Enter the card address in Hex; for ISA cards the range is 300-340 and 6200 is the default for "
                   "PCI cards.\r\nThe QTX-4 default is 6200.",
                   " JWQ System Setup"},
        PromptCase{names::kInputsCh1Sens, 1, 0, "Enter Channel #1 Sensitivity in MV/G between 5.0 and 1000.",
                   "Setup Inputs"},
        PromptCase{names::kInputsCh3Sens, 1, 0, "Enter Channel #3 Sensitivity in MV/G between 5.0 and 1000.",
                   "Setup Inputs"},
        PromptCase{names::kInputsAccelModel, 1, 0, "Enter the accelerometer model #", "Accelerometer Model #"},
        PromptCase{names::kInputsAccelSerial, 1, 0, "Enter the accelerometer serial #", "Accelerometer Serial #"},
        PromptCase{names::kTestAbort, 1, 0,
                   " Enter a uniform Abort Limit for the entire profile In Db. Use Modify Profile to enter "
                   "individual abort segments.",
                   " Test Abort Limits"},
        PromptCase{names::kTestTitle, 1, 0, "Enter a new Test title", "Test Title"}));

// The words of the boxes that answer an entry or ask before acting.
TEST(SetupMessages, SayWhatTheyMean) {
  // The item, the answer typed (nullopt for Cancel), every message text expected in order, and the
  // title of the last message box.
  struct Case {
    const char* item;
    std::optional<std::string> answer;
    std::vector<std::string> texts;
    const char* title;
  };
  // "10001" for the upper limit brings two texts, a refusal at 6250 and a warning that it lies
  // past the last profile point, so the last box is titled CAUTION; the Enter Time row runs with
  // the default sweep type.
  const Case cases[] = {
      {names::kInputsCh2Sens, "4.9", {"The Number must be 5.0 or greater."}, "Out Of Bounds"},
      {names::kSystemCalCh2Gain, "1.26", {"The Number must be between 0.75 and 1.25."}, "Out Of Bounds"},
      {names::kSweepDwellFreq2, "4", {"The Number must be greater than the lower limit."}, "Out Of Bounds"},
      {names::kSweepUL, "10001",
       {"The Number must be 6250 or less, the top of the Frequency Range in force.",
        "WARNING: the Upper Limit is greater than the last point in the profile."},
       "CAUTION"},
      {names::kSweepLL, "3", {"WARNING the number is less than the first point in the profile."}, "CAUTION"},
      // A box refuses no number without a word.
      {names::kSystemUpdate, "1", {"The Number must be greater than 1."}, "Out Of Bounds"},
      {names::kSweepRateEnter, "0.009", {"The Number must be 0.01 or greater."}, "Out Of Bounds"},
      {names::kSweepRateTime, "0.05", {"The Number must be 0.1 or greater."}, "Out Of Bounds"},
      {names::kSystemCalUpdate, std::nullopt, {"This will alter the JWQ calibration file; do you want to alter the file?"}, ""},
  };
  for (const Case& k : cases) {
    SetupProgram s;
    s.dialogs.inputAnswers = {k.answer};
    // Two Ok answers cover the items that show two message boxes in a row.
    s.dialogs.messageAnswers = {MsgAnswer::Ok, MsgAnswer::Ok};
    // The calibration update asks a question; it is answered No, and the question, with its empty
    // title, is the only message.
    if (std::string_view(k.item) == names::kSystemCalUpdate) s.dialogs.messageAnswers = {MsgAnswer::No};
    s.Click(k.item);
    EXPECT_EQ(s.dialogs.MessageTexts(), k.texts) << k.item;
    ASSERT_NE(s.dialogs.LastMessage(), nullptr) << k.item;
    EXPECT_EQ(s.dialogs.LastMessage()->title, k.title) << k.item;
  }
}

}  // namespace
}  // namespace qtx::sine
