// Every number-entry item of the random menus, one table: what the box
// shows before, what it accepts, what it repairs and when it says
// "Out Of Bounds".
#include <gtest/gtest.h>

#include "random/core/window_names.h"
#include "random/setup/tests/setup_fixture.h"

namespace qtx::random {
namespace {

// One row of the table below: the control to click, the setting stored before the click, the
// answer typed into its box, the setting expected afterwards and the refusal box's title. Units is
// written to the Units slot before the click, so one control can be checked in both unit systems;
// the MaxD rows show this, where "50" is stored under units 1 but 1000 is kept under units 2.
struct EntryCase {
  const char* control;
  float before;                       // the setting before the click
  // A cancelled box can still change the setting: manual steps 0 becomes 0.1 and low gain 0.5
  // becomes 20, so the click repairs a stored value outside its range even when nothing is typed.
  std::optional<std::string> answer;  // nullopt: Cancel
  float after;
  // nullptr means no message box may appear at all. Many refused answers, such as "0.1" for the
  // update rate or "ten", are dropped silently and the old setting stays.
  const char* messageTitle = nullptr;  // the refusal box, if any
  float units = 0;
};

// gtest uses this to name a failing row, as the control, the value before and the answer, or
// "(cancel)" when the box was cancelled.
std::ostream& operator<<(std::ostream& os, const EntryCase& c) {
  return os << c.control << " " << c.before << " <- " << c.answer.value_or("(cancel)");
}

class RandomNumberEntryItem : public ::testing::TestWithParam<EntryCase> {};

// The order of the steps matters: units, the value before and the queued answer must all be in
// place before the click, because the click reads the current setting and takes the next answer
// from the queue.
TEST_P(RandomNumberEntryItem, StoresOnlyWhatItsRangeAccepts) {
  const EntryCase& c = GetParam();
  SetupProgram s;
  s.p.setup[Units] = c.units;
  s.Setting(c.control) = c.before;
  s.dialogs.inputAnswers = {c.answer};
  s.Click(c.control);
  EXPECT_EQ(s.Setting(c.control), c.after);
  // Only Message boxes are counted, so the number-entry box the click opens is never counted as a
  // refusal.
  const std::size_t boxes = s.dialogs.Count(ShownBox::Kind::Message);
  if (c.messageTitle) {
    ASSERT_EQ(boxes, 1u);
    EXPECT_EQ(s.dialogs.LastMessage()->title, c.messageTitle);
  } else {
    EXPECT_EQ(boxes, 0u);
  }
}

// The system items' refusal title has no leading space, while the sensitivity and clipping items
// use the spaced title below; titles are compared exactly, so the two must stay apart.
const char* const kOut = "Out Of Bounds";
const char* const kBlankOut = " Out Of Bounds";

// The rows set each range's ends. Update rate takes above 0.1 up to 1000: "0.1" and "0.05" are
// kept silently, while "1001" shows a box. Manual steps takes above 0 up to 10. The calibration
// gains take 0.75 to 1.25 inclusive. Sensitivities take 5 to 10000 inclusive, and clipping takes 1
// to 5. A number too large for a float, such as "1e39", is dropped silently for Max V but refused
// with a box for a gain or a sensitivity.
INSTANTIATE_TEST_SUITE_P(
    Table, RandomNumberEntryItem,
    ::testing::Values(
        // System
        EntryCase{names::kSystemUpdate, 10, "0.1", 10}, EntryCase{names::kSystemUpdate, 10, "0.05", 10},
        EntryCase{names::kSystemUpdate, 10, "0.2", 0.2f},
        EntryCase{names::kSystemUpdate, 10, "1000", 1000},
        // Above the timer's rate the refusal says the range.
        EntryCase{names::kSystemUpdate, 10, "1001", 10, kOut}, EntryCase{names::kSystemUpdate, 10, "2000", 10, kOut},
        EntryCase{names::kSystemUpdate, 10, "ten", 10},
        EntryCase{names::kSystemManualSteps, 0, std::nullopt, 0.1f},
        EntryCase{names::kSystemManualSteps, 0.2f, "0", 0.2f},
        EntryCase{names::kSystemManualSteps, 0.2f, "0.5", 0.5f},
        EntryCase{names::kSystemManualSteps, 0.2f, "10", 10},
        EntryCase{names::kSystemManualSteps, 0.2f, "10.001", 0.2f, kOut},
        EntryCase{names::kSystemManualSteps, 0.2f, "3.4E+38", 0.2f, kOut},
        EntryCase{names::kSystemMaxD, 1000, "1", 1000}, EntryCase{names::kSystemMaxD, 1000, "1.5", 1.5f},
        EntryCase{names::kSystemMaxD, 1000, "50", 50, nullptr, 1},
        EntryCase{names::kSystemMaxD, 1000, "50", 1000, nullptr, 2},
        EntryCase{names::kSystemMaxV, 100, "1", 100}, EntryCase{names::kSystemMaxV, 100, "1e39", 100},
        EntryCase{names::kSystemMaxV, 100, "3e38", 3e38f}, EntryCase{names::kSystemMaxA, 100, "1", 100},
        EntryCase{names::kSystemMaxA, 100, "250", 250},
        EntryCase{names::kSystemLowGain, 0.5f, std::nullopt, 20},
        EntryCase{names::kSystemLowGain, 20, "1", 20}, EntryCase{names::kSystemLowGain, 20, "2", 2},
        EntryCase{names::kSystemOpenLoop, 0.05f, std::nullopt, 0.5f},
        EntryCase{names::kSystemOpenLoop, 0.5f, "0.1", 0.5f},
        EntryCase{names::kSystemOpenLoop, 0.5f, "100", 0.5f},
        EntryCase{names::kSystemOpenLoop, 0.5f, "99", 99},
        EntryCase{names::kSystemCalCh1Gain, 1, "0.75", 0.75f},
        EntryCase{names::kSystemCalCh2Gain, 1, "1.25", 1.25f},
        EntryCase{names::kSystemCalCh3Gain, 1, "0.7499", 1, kOut},
        EntryCase{names::kSystemCalCh4Gain, 1, "1.2501", 1, kOut},
        EntryCase{names::kSystemCalCh4Gain, 1, "1e400", 1, kOut},
        EntryCase{names::kSystemCalCh1Gain, 1, std::nullopt, 1},
        // Inputs: up to the most sensitive accelerometer made
        EntryCase{names::kInputsSensitivity[0], 10, "4.99", 10, kBlankOut},
        EntryCase{names::kInputsSensitivity[1], 10, "5", 5}, EntryCase{names::kInputsSensitivity[2], 10, "5000", 5000},
        EntryCase{names::kInputsSensitivity[2], 10, "10000", 10000},
        EntryCase{names::kInputsSensitivity[0], 10, "10001", 10, kBlankOut},
        EntryCase{names::kInputsSensitivity[0], 10, "1e6", 10, kBlankOut},
        EntryCase{names::kInputsSensitivity[3], 10, "1e39", 10, kBlankOut},
        EntryCase{names::kInputsSensitivity[3], 10, std::nullopt, 10},
        // Test Setup
        EntryCase{names::kTestDuration, 600, "0.1", 600},
        EntryCase{names::kTestDuration, 600, "0.11", 0.11f}, EntryCase{names::kTestPretest, 6, "-8", 6},
        EntryCase{names::kTestPretest, 6, "8", 8}, EntryCase{names::kTestPretest, 6, "1", 1},
        EntryCase{names::kTestFull, 2, "0", 0}, EntryCase{names::kTestFull, 2, "20", 20},
        EntryCase{names::kTestFull, 2, "-3", 2},
        // Profile Setup
        EntryCase{names::kProfileClip, 3, "5", 5}, EntryCase{names::kProfileClip, 3, "1", 1},
        EntryCase{names::kProfileClip, 3, "5.5", 3, kBlankOut},
        EntryCase{names::kProfileClip, 3, "0.5", 3, kBlankOut},
        EntryCase{names::kProfileClip, 3, "-1e999", 3, kBlankOut}));

// A refusal says the range the box keeps, the range a profile is held to.
TEST(RandomNumberEntryItem, RefusalsAboveTheRangeSayTheRange) {
  // Each of the three clicks takes the next queued answer in order. All three answers are above
  // their ranges, so each click adds exactly one refusal box whose text gives the range.
  SetupProgram s;
  s.dialogs.inputAnswers = {"2000", "11", "20000"};
  s.Click(names::kSystemUpdate);
  s.Click(names::kSystemManualSteps);
  s.Click(names::kInputsSensitivity[0]);
  // The count is asserted first, so a missing box stops the test before the text checks run.
  ASSERT_EQ(s.dialogs.Count(ShownBox::Kind::Message), 3u);
  EXPECT_TRUE(s.dialogs.ShowedMessage("The Number must be above 0.1 and at most 1000."));
  EXPECT_TRUE(s.dialogs.ShowedMessage("The Number must be above 0 and at most 10."));
  EXPECT_TRUE(s.dialogs.ShowedMessage(" The Number must be from 5.0 to 10000."));
}

// No answers are queued: only the boxes' title, prompt and prefilled value are checked, not what
// gets stored.
TEST(RandomNumberEntryItem, BoxesShowTheirPromptTitleAndCurrentValue) {
  SetupProgram s;
  s.p.setup[LowGainTrip] = 0.5f;
  // The box is prefilled with "20", not the stored 0.5, so a low-gain value out of range is shown
  // already repaired.
  s.Click(names::kSystemLowGain);
  s.Click(names::kSystemMaxD);
  // The prompt's unit follows the Units setting read at each click, so the second MaxD box, shown
  // after this line, says MM instead of Mils.
  s.p.setup[Units] = 1;
  s.Click(names::kSystemMaxD);
  ASSERT_EQ(s.dialogs.shown.size(), 3u);
  EXPECT_EQ(s.dialogs.shown[0].title, " Setup Low Gain Trip Point");
  EXPECT_EQ(s.dialogs.shown[0].defaultText, "20");
  EXPECT_EQ(s.dialogs.shown[1].text,
            " Enter the maximum allowable system displacement in Mils-peak-peak.");
  EXPECT_EQ(s.dialogs.shown[1].defaultText, "1000");
  EXPECT_EQ(s.dialogs.shown[2].text,
            " Enter the maximum allowable system displacement in MM-peak-peak.");
}

// With ',' as the desktop separator, "2,5" and "0,9" parse as 2.5 and 0.9. "1.000,5" contains a
// grouping point, so it is no number and leaves 2.5. "4.5" shows that the point is still accepted.
// None of these answers shows a box.
TEST(RandomNumberEntryItem, TakeTheDesktopsDecimalSeparatorAsWellAsThePoint) {
  SetupProgram s;
  s.dialogs.decimalSeparator = ',';
  s.dialogs.inputAnswers = {"2,5", "0,9", "1.000,5", "4.5"};
  s.Click(names::kProfileClip);
  EXPECT_EQ(s.p.setup[ClippingRatio], 2.5f);
  s.Click(names::kSystemCalCh1Gain);
  // Channel 1's gain is stored in Calibration slot 17.
  EXPECT_EQ(s.p.setup.Calibration[17], 0.9f);
  s.Click(names::kProfileClip);  // no digit grouping: not a number
  EXPECT_EQ(s.p.setup[ClippingRatio], 2.5f);
  s.Click(names::kTestAbort);
  EXPECT_EQ(s.p.setup[AbortLimitDb], 4.5f);
  EXPECT_EQ(s.dialogs.Count(ShownBox::Kind::Message), 0u);
}

// Row 7 gets its own band of 3 before the clicks. The first answer "6" leaves that row's band and
// causes no editor refill, while "4.5" sets the setting, writes 4.5 into every row and refills the
// editor once.
TEST(AbortLimits, NewValueOverwritesEveryRowAndTheSameValueKeepsRowBands) {
  SetupProgram s;
  s.p.setup.Profile[7].AbortDb = 3;
  s.dialogs.inputAnswers = {"6", "4.5"};
  s.Click(names::kTestAbort);
  EXPECT_EQ(s.p.setup.Profile[7].AbortDb, 3);
  // editorRefilled counts how often the profile editor's grid was filled again from the setup.
  EXPECT_EQ(s.editorRefilled, 0);
  s.Click(names::kTestAbort);
  EXPECT_EQ(s.p.setup[AbortLimitDb], 4.5f);
  for (const ProfilePoint& row : s.p.setup.Profile.rows) EXPECT_EQ(row.AbortDb, 4.5f);
  EXPECT_EQ(s.editorRefilled, 1);
}

}  // namespace
}  // namespace qtx::random
