// The number-entry box, the base address answer and the units change as the
// three programs share them. Each program's items are tested as its own table.
#include <gtest/gtest.h>

#include <cmath>

#include "shared/setup/base_address.h"
#include "shared/setup/number_entry.h"
#include "shared/setup/units.h"
#include "shared/testing/scripted_dialogs.h"

namespace qtx::setup {
namespace {

// Bounds of 1 and 5, with a MessageTest over the same range whose text and title make up the
// refusal box.
NumberEntry BoundedWithMessage() {
  NumberEntry e;
  e.prompt = "p";
  e.title = "t";
  e.lower = Bound{1, true};
  e.upper = Bound{5, true};
  e.message = MessageTest{1, 5, " The Number must be between 1 and 5.", " Out Of Bounds"};
  return e;
}

TEST(NumberEntry, NumbersThatCannotBeStoredAreRefusedWithTheBoxMessage) {
  NumberEntry silent = BoundedWithMessage();
  silent.message.reset();
  NumberEntry lowerOnly;
  lowerOnly.lower = Bound{5, true};
  lowerOnly.message = MessageTest{5, std::nullopt, "m", "t"};
  // Each answer is beyond the range of a float, about 3.4e38. They are refused with the message
  // even when there is only a lower bound, and refused without one when the entry has no
  // MessageTest.
  for (const char* answer : {"1e39", "-1e39", "1e400", "-1e999"}) {
    SCOPED_TRACE(answer);
    EXPECT_EQ(JudgeAnswer(BoundedWithMessage(), answer).kind,
              EntryVerdict::Kind::RefusedWithMessage);
    EXPECT_EQ(JudgeAnswer(lowerOnly, answer).kind, EntryVerdict::Kind::RefusedWithMessage);
    EXPECT_EQ(JudgeAnswer(silent, answer).kind, EntryVerdict::Kind::Refused);
  }
  // 3e38 is still a float, so it passes a lower bound of 5.
  EXPECT_EQ(JudgeAnswer(lowerOnly, "3e38").kind, EntryVerdict::Kind::Accepted);
  // Text that is not a number, or an empty answer, counts as not a number rather than out of
  // bounds.
  EXPECT_EQ(JudgeAnswer(lowerOnly, "abc").kind, EntryVerdict::Kind::NotANumber);
  EXPECT_EQ(JudgeAnswer(lowerOnly, "").kind, EntryVerdict::Kind::NotANumber);
}

TEST(NumberEntry, RepairHoldsEvenWhenTheBoxIsCancelled) {
  NumberEntry e;
  e.prompt = "p";
  e.lower = Bound{1, false};
  // A setting below 1 is repaired to 20 before the box opens, so 0.5 becomes 20 and the box offers
  // 20 as its default.
  e.repair = Repair{Repair::When::Below, 1, 20};
  ScriptedDialogs dialogs;  // cancels
  float setting = 0.5f;
  // Cancel makes EnterNumber return false, but the repair has already been written.
  EXPECT_FALSE(EnterNumber(dialogs, e, setting));
  EXPECT_EQ(setting, 20);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].defaultText, "20");
}

// 0 for none is taken beside the range, by the box and by a profile's check,
// and the bounds say so; the rest of the range stands.
TEST(NumberEntry, ZeroForNoneIsTakenBesideTheRange) {
  // ZeroForNone lets exactly 0 through beside the range; 0.5 and -1 are still refused with the
  // message, and the plain entry still refuses 0.
  const NumberEntry e = ZeroForNone(BoundedWithMessage());
  EXPECT_EQ(JudgeAnswer(e, "0").kind, EntryVerdict::Kind::Accepted);
  EXPECT_EQ(JudgeAnswer(e, "0").value, 0);
  EXPECT_EQ(JudgeAnswer(e, "0.5").kind, EntryVerdict::Kind::RefusedWithMessage);
  EXPECT_EQ(JudgeAnswer(e, "-1").kind, EntryVerdict::Kind::RefusedWithMessage);
  EXPECT_EQ(JudgeAnswer(BoundedWithMessage(), "0").kind, EntryVerdict::Kind::RefusedWithMessage);
  EXPECT_TRUE(WithinBounds(e, 0));
  // The bounds text names 0 as well as the range.
  EXPECT_EQ(BoundsText(e), "0 or at least 1 and at most 5");
}

TEST(NumberEntry, UnitsChooseThePromptAndAnyOtherCodeShowsNoBox) {
  NumberEntry e;
  e.prompt = "english";
  e.metricPrompt = "metric";
  e.lower = Bound{1, false};
  // Units code 0 picks the English prompt and 1 the metric one. Code 2 shows no box, returns false
  // and leaves the setting at 10.
  for (const auto& [units, prompt] :
       std::vector<std::pair<float, const char*>>{{0, "english"}, {1, "metric"}, {2, nullptr}}) {
    ScriptedDialogs dialogs;
    dialogs.inputAnswers = {"50"};
    float setting = 10;
    EXPECT_EQ(EnterNumber(dialogs, e, setting, units), prompt != nullptr);
    if (prompt) {
      ASSERT_EQ(dialogs.shown.size(), 1u);
      EXPECT_EQ(dialogs.shown[0].text, prompt);
      EXPECT_EQ(setting, 50);
    } else {
      EXPECT_TRUE(dialogs.shown.empty());
      EXPECT_EQ(setting, 10);
    }
  }
}

TEST(TextEntry, EmptyAnswerOrCancelKeepsTheTextAndALongOneIsCut) {
  ScriptedDialogs dialogs;
  // The answers, in order, are empty, cancel, a short text and a 200000-character text.
  dialogs.inputAnswers = {std::string(), std::nullopt, "352C65", std::string(200000, '\xB5')};
  std::string model = "old";
  // Both an empty answer and a cancel return false and leave the text as old.
  EXPECT_FALSE(EnterText(dialogs, "p", "t", model, 20));
  EXPECT_FALSE(EnterText(dialogs, "p", "t", model, 20));
  EXPECT_EQ(model, "old");
  EXPECT_TRUE(EnterText(dialogs, "p", "t", model, 20));
  EXPECT_EQ(model, "352C65");
  // The box opens on the current text.
  EXPECT_EQ(dialogs.shown[2].defaultText, "old");
  EXPECT_TRUE(EnterText(dialogs, "p", "t", model, 20));
  // A long answer is cut to the 20-character limit.
  EXPECT_EQ(model, std::string(20, '\xB5'));
}

struct AddressCase {
  const char* answer;
  std::optional<std::int32_t> address;
};

class BaseAddressAnswer : public ::testing::TestWithParam<AddressCase> {};

// Only three or four hex digits are read, upper or lower case: 6200 is 0x6200, which is 25088, and
// 300 is 768. Two or five digits, a space, a sign, a non-hex digit or an empty answer give
// nothing.
TEST_P(BaseAddressAnswer, ReadsThreeOrFourHexDigitsOnly) {
  EXPECT_EQ(ParseBaseAddressAnswer(GetParam().answer), GetParam().address);
}

INSTANTIATE_TEST_SUITE_P(Cases, BaseAddressAnswer,
                         ::testing::Values(AddressCase{"6200", 25088}, AddressCase{"300", 768},
                                           AddressCase{"3a0", 928}, AddressCase{"62a0", 0x62A0},
                                           AddressCase{"FFFF", 0xFFFF}, AddressCase{"6G00", {}},
                                           AddressCase{"62 0", {}}, AddressCase{"-20", {}},
                                           AddressCase{"62", {}}, AddressCase{"62000", {}},
                                           AddressCase{"", {}}));

TEST(BaseAddress, BoxShowsTheAddressInHexAndKeepsItOnABadAnswer) {
  // The address is shown as uppercase hex with no prefix.
  EXPECT_EQ(BaseAddressText(25088), "6200");
  EXPECT_EQ(BaseAddressText(0x62A0), "62A0");
  ScriptedDialogs dialogs;
  dialogs.inputAnswers = {"6G00", "300"};
  float setting = 25088;
  // A bad answer returns false and keeps 25088; the next answer, 300, is stored as 768.
  EXPECT_FALSE(AskBaseAddress(dialogs, " Card Setup", setting));
  EXPECT_EQ(setting, 25088);
  EXPECT_TRUE(AskBaseAddress(dialogs, " Card Setup", setting));
  EXPECT_EQ(setting, 768);
  EXPECT_EQ(dialogs.shown[0].defaultText, "6200");
  EXPECT_EQ(dialogs.shown[0].title, " Card Setup");
}

TEST(Units, MetricAndBackKeepsTheOldFactorsCreep) {
  TestSetupVector setup{};
  const UnitsLayout layout{22, 17, 19, 18};
  setup[17] = 100;
  setup[18] = 1000;
  setup[19] = 100;
  ProfileTable table;
  table[0].Level = 0.1f;
  table[64].Level = 0.1f;

  // Asking for the units already in force returns false and changes nothing.
  EXPECT_FALSE(ChangeUnits(setup, table, layout, kEnglishUnits, AsdLevelFactor));
  EXPECT_EQ(table[0].Level, 0.1f);
  ASSERT_TRUE(ChangeUnits(setup, table, layout, kMetricUnits, AsdLevelFactor));
  // Going metric sets the units flag to 1 and scales the setup values by 9.807 and 0.0254. A
  // profile level of 0.1 becomes 0.1 times 96.16, about 9.616.
  EXPECT_EQ(setup[22], 1);
  EXPECT_EQ(setup[17], static_cast<float>(100.0f * 9.807));
  EXPECT_EQ(setup[18], static_cast<float>(1000.0f * 0.0254));
  EXPECT_EQ(table[64].Level, static_cast<float>(0.1f * 96.16));
  EXPECT_FALSE(ChangeUnits(setup, table, layout, kMetricUnits, AsdLevelFactor));
  ASSERT_TRUE(ChangeUnits(setup, table, layout, kEnglishUnits, AsdLevelFactor));
  // Going back does not restore the exact values: 0.1 returns as about 0.1000064 and 100 as about
  // 100.0314, because the reverse factors are not exact inverses of the forward ones, and the test
  // pins that drift.
  EXPECT_NEAR(table[0].Level, 0.1000064, 1e-8);
  EXPECT_NEAR(setup[17], 100.0314, 1e-4);
  // setup[19] comes back within 1e-3 of 100.
  EXPECT_NEAR(setup[19], 100.0, 1e-3);
}

}  // namespace
}  // namespace qtx::setup
