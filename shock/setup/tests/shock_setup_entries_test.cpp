// Every number-entry item of the shock menus, one table: what it stores,
// and the boxes it shows, in order.
#include <gtest/gtest.h>

#include "shock/core/window_names.h"
#include "shock/setup/tests/setup_fixture.h"

namespace qtx::shock {
namespace {

struct EntryCase {
  const char* control;
  float before;                       // the setting before the click
  std::optional<std::string> answer;  // nullopt: Cancel
  float after;
  std::vector<std::string> messages = {};  // texts of the boxes shown, in order
  float units = 0;
};

std::ostream& operator<<(std::ostream& os, const EntryCase& c) {
  return os << c.control << " " << c.before << " <- " << c.answer.value_or("(cancel)");
}

// System limits that no pulse of these tests reaches, so that only the
// entries' own boxes are shown.
void WideLimits(ShockProgram& p) {
  for (int slot : {MaxDisplacement, MaxVelocity, MaxAcceleration}) p.setup[slot] = 1e9f;
}

class ShockNumberEntryItem : public ::testing::TestWithParam<EntryCase> {};

TEST_P(ShockNumberEntryItem, StoresOnlyWhatItsRangeAcceptsAndSaysWhatItsTableSays) {
  const EntryCase& c = GetParam();
  SetupProgram s;
  WideLimits(s.p);
  s.p.setup[Units] = c.units;
  s.Setting(c.control) = c.before;
  s.dialogs.inputAnswers = {c.answer};
  s.Click(c.control);
  EXPECT_EQ(s.Setting(c.control), c.after);
  EXPECT_EQ(s.dialogs.MessageTexts(), c.messages);
}

const std::string kAmplitude = " The Number must be between 0.5 and 200.";
const std::string kTime = " The Number must be between 1 and 100.";
const std::string kLong = " Long duration pulses may require lower Sampling Rates and slower Repetition Rates.";
const std::string kComp = " The Number must be between 1 and 25.";
const std::string kTooLong33 =
    "A pulse of 33 ms does not fit the 200 ms record at 5.12 kHz: after its pre-pulse compensation it ends five pulse "
    "widths into the record, at 165 ms, and its drive needs a pulse width and a quarter more to come to rest. At "
    "5.12 kHz a pulse lasts at most 32 ms. Choose a lower Sampling Frequency for a longer pulse.";
const std::string kWholePulses = " The Number must be a whole number between 1 and 9999.";
const std::string kGain = "The Number must be between 0.75 and 1.25.";
const std::string kSens = " The Number must be 5.0 or greater.";

INSTANTIATE_TEST_SUITE_P(
    Table, ShockNumberEntryItem,
    ::testing::Values(
        // Shock Setup
        EntryCase{names::kShockAmplitude, 15, "0.4", 15, {kAmplitude}},
        EntryCase{names::kShockAmplitude, 15, "0.5", 0.5f},
        // 200 G as the message says, in G or in m/s^2.
        EntryCase{names::kShockAmplitude, 15, "200", 200}, EntryCase{names::kShockAmplitude, 15, "250", 15, {kAmplitude}},
        EntryCase{names::kShockAmplitude, 15, "1e30", 15, {kAmplitude}},
        EntryCase{names::kShockAmplitude, 147, "1961.4", 1961.4f, {}, 1},
        EntryCase{names::kShockAmplitude, 147, "1962", 147, {" The Number must be between 0.5 and 1961.4."}, 1},
        EntryCase{names::kShockAmplitude, 15, "-3", 15, {kAmplitude}},
        EntryCase{names::kShockAmplitude, 15, "1e39", 15, {kAmplitude}},
        EntryCase{names::kShockAmplitude, 15, "nan", 15}, EntryCase{names::kShockAmplitude, 15, std::nullopt, 15},
        EntryCase{names::kShockAmplitude, 15, "98.07", 98.07f, {}, 1},
        // At the power-on 5.12 kHz a pulse lasts at most 32 ms (PulseLength).
        EntryCase{names::kShockDurationTime, 10, "20", 20}, EntryCase{names::kShockDurationTime, 10, "25", 25, {kLong}},
        EntryCase{names::kShockDurationTime, 10, "32", 32, {kLong}},
        // Too long for its record, it gets the refusal alone: the note is for a stored value.
        EntryCase{names::kShockDurationTime, 10, "33", 10, {kTooLong33}},
        EntryCase{names::kShockDurationTime, 10, "0.5", 10, {kTime}},
        EntryCase{names::kShockDurationTime, 10, "0", 10, {kTime}},
        // The range its message names.
        // Refused by its range, the duration gets no long-pulse note: it was not stored.
        EntryCase{names::kShockDurationTime, 10, "101", 10, {kTime}},
        EntryCase{names::kShockDurationTime, 10, "150", 10, {kTime}},
        EntryCase{names::kShockDurationTime, 10, "1e999", 10, {kTime}},
        EntryCase{names::kShockCompLevelsPre, 13, "0", 13, {kComp}},
        EntryCase{names::kShockCompLevelsPre, 13, "30", 13}, EntryCase{names::kShockCompLevelsPre, 13, "25", 25},
        EntryCase{names::kShockCompLevelsPost, 13, "1", 1},
        // Test Setup
        EntryCase{names::kTestAbortl, 6, "0.5", 6, {" The Number must be between 1 and 20."}},
        EntryCase{names::kTestAbortl, 6, "21", 6, {" The Number must be between 1 and 20."}},
        EntryCase{names::kTestAbortl, 6, "-6", 6, {" The Number must be between 1 and 20."}},
        EntryCase{names::kTestAbortl, 6, "1", 1}, EntryCase{names::kTestAbortl, 6, "20", 20},
        EntryCase{names::kTestEqual, 3, "0.4", 3, {" The Number must be between .5 and 10."}},
        EntryCase{names::kTestEqual, 3, "11", 3}, EntryCase{names::kTestEqual, 3, "10", 10},
        EntryCase{names::kTestPretest, 6, "20.5", 6, {" The Number must be between .5 and 20."}},
        EntryCase{names::kTestPretest, 6, "0.5", 0.5f}, EntryCase{names::kTestPretest, 6, "20", 20},
        EntryCase{names::kTestNumber, 1, "0", 1, {kWholePulses}},
        EntryCase{names::kTestNumber, 1, "10000", 1, {kWholePulses}},
        // A whole number of pulses; a fraction is refused, not rounded.
        EntryCase{names::kTestNumber, 1, "2.5", 1, {kWholePulses}}, EntryCase{names::kTestNumber, 1, "2.6", 1, {kWholePulses}},
        EntryCase{names::kTestNumber, 1, "3", 3}, EntryCase{names::kTestNumber, 1, "0.5", 1, {kWholePulses}},
        EntryCase{names::kTestNumber, 1, "9999", 9999},
        EntryCase{names::kTestRepRate, 1, "0.1", 0.1f}, EntryCase{names::kTestRepRate, 1, "999", 999},
        EntryCase{names::kTestRepRate, 1, "0.05", 1, {" The Number must be between .1 and 999."}},
        EntryCase{names::kTestRepRate, 1, "1000", 1, {" The Number must be between .1 and 999."}},
        EntryCase{names::kTestDrive, 4, "0.05", 0.05f}, EntryCase{names::kTestDrive, 4, "10", 10},
        EntryCase{names::kTestDrive, 4, "0.04", 4, {" The Number must be between .05 and 10."}},
        // System: the repairs stay even when the box is cancelled
        EntryCase{names::kSystemManualSteps, 0, std::nullopt, 0.1f},
        EntryCase{names::kSystemManualSteps, 0.1f, "0", 0.1f},
        EntryCase{names::kSystemMaxA, 100, "1", 100}, EntryCase{names::kSystemMaxA, 100, "1.5", 1.5f},
        EntryCase{names::kSystemMaxD, 1000, "50", 50, {}, 1}, EntryCase{names::kSystemMaxV, 100, "1e40", 100},
        EntryCase{names::kSystemLowGain, 0.5f, std::nullopt, 20}, EntryCase{names::kSystemLowGain, 20, "1", 20},
        EntryCase{names::kSystemOpenLoop, 0.05f, std::nullopt, 0.5f},
        EntryCase{names::kSystemOpenLoop, 0.5f, "100", 0.5f}, EntryCase{names::kSystemOpenLoop, 0.5f, "99.9", 99.9f},
        EntryCase{names::kSystemCalCh1Gain, 1, "1.25", 1.25f}, EntryCase{names::kSystemCalCh1Gain, 1, "0.75", 0.75f},
        EntryCase{names::kSystemCalCh1Gain, 1, "1.26", 1, {kGain}},
        EntryCase{names::kSystemCalCh1Gain, 1, "0.74", 1, {kGain}},
        // Inputs
        EntryCase{names::kInputsCh1Sens, 10, "4.9", 10, {kSens}}, EntryCase{names::kInputsCh1Sens, 10, "0", 10, {kSens}},
        EntryCase{names::kInputsCh1Sens, 10, "5", 5}, EntryCase{names::kInputsCh2Sens, 10, "5000", 5000}));

TEST(ShockNumberEntryItem, BoxesShowPromptTitleAndCurrentValueByUnits) {
  SetupProgram s;
  s.Click(names::kShockAmplitude);
  s.p.setup[Units] = 1;
  s.Click(names::kShockAmplitude);
  s.Click(names::kSystemMaxA);
  s.Click(names::kInputsCh1Sens);
  ASSERT_EQ(s.dialogs.shown.size(), 4u);
  EXPECT_EQ(s.dialogs.shown[0].text, "Enter Shock Pulse Amplitude in G-peak");
  EXPECT_EQ(s.dialogs.shown[0].title, "Setup Shock Pulse");
  EXPECT_EQ(s.dialogs.shown[0].defaultText, "15");
  EXPECT_EQ(s.dialogs.shown[1].text, "Enter Shock Pulse Amplitude in M/Sec^2");
  EXPECT_EQ(s.dialogs.shown[2].text, " Enter the maximum allowable system acceleration in M/Sec^2");
  EXPECT_EQ(s.dialogs.shown[3].title, "Setup Inputs");
}

TEST(ShockNumberEntryItem, PretestLevelKeepsItsDesignMark) {
  SetupProgram s;
  EXPECT_TRUE(s.Ticked(names::kTestPretest));
  s.dialogs.inputAnswers = {"3"};
  s.Click(names::kTestPretest);
  EXPECT_TRUE(s.Ticked(names::kTestPretest));
}

TEST(ShockNumberEntryItem, OutOfBoundsBoxesHaveTheirTitleAndTheLongPulseBoxTheProgramsOwn) {
  SetupProgram s;
  s.dialogs.inputAnswers = {"0.5", "300", "1.3", "2.5", "25", "50"};
  s.Click(names::kShockDurationTime);
  s.Click(names::kShockDurationTime);
  s.Click(names::kSystemCalCh1Gain);
  s.Click(names::kTestNumber);
  s.Click(names::kShockDurationTime);
  s.Click(names::kShockDurationTime);
  // 300 ms is refused by its range alone and 50 ms by its record alone: the
  // long-pulse note is for a duration the box takes, as 25 ms.
  ASSERT_EQ(s.dialogs.Count(ShownBox::Kind::Message), 6u);
  std::vector<std::string> titles;
  for (const ShownBox& box : s.dialogs.shown) {
    if (box.kind == ShownBox::Kind::Message) titles.push_back(box.title);
  }
  EXPECT_EQ(titles, (std::vector<std::string>{" Out Of Bounds", " Out Of Bounds", "Out Of Bounds", " Out Of Bounds",
                                              "", " Out Of Bounds"}));
}

struct FrequencyCase {
  std::optional<std::string> answer;
  float duration;
  std::vector<std::string> messages;
};

TEST(EnterFrequency, OffersTheCurrentDurationsFrequencyAndStoresHalfItsPeriod) {
  const FrequencyCase cases[] = {
      {"50", 10, {}},
      {"100", 5, {}},
      {"1000", 0.5f, {}},
      {"2000", 10, {}},
      {"5", 10, {" The Number must be between 10 and 1000."}},
      {"20", 25, {kLong}},
      {"15.625", 32, {kLong}},
      {"12", 10, {"A pulse of 41.7 ms does not fit the 200 ms record at 5.12 kHz: after its pre-pulse "
                  "compensation it ends five pulse widths into the record, at 208.3 ms, and its drive needs "
                  "a pulse width and a quarter more to come to rest. At 5.12 kHz a pulse lasts at most 32 "
                  "ms. Choose a lower Sampling Frequency for a longer pulse."}},
      {"25", 20, {}},
      {std::nullopt, 10, {}},
  };
  for (const FrequencyCase& c : cases) {
    SetupProgram s;
    WideLimits(s.p);
    s.dialogs.inputAnswers = {c.answer};
    s.Click(names::kShockDurationFreq);
    EXPECT_EQ(s.dialogs.shown[0].defaultText, "50");
    EXPECT_EQ(s.dialogs.shown[0].text, "Shock Pulse Duration Entered In Hertz");
    EXPECT_EQ(s.p.setup[PulseDuration], c.duration) << c.answer.value_or("cancel");
    EXPECT_EQ(s.dialogs.MessageTexts(), c.messages) << c.answer.value_or("cancel");
  }
}

// The main pulse ends five pulse widths into the 1024-sample record, after
// its pre-pulse compensation, and the drive needs a pulse width and a
// quarter more to come to rest: at each sampling frequency Enter Time takes
// the longest that fits (at 1.28 kHz the box's own 100 ms) and refuses a
// tenth of a millisecond more, naming the duration, the record and the
// frequency.
TEST(PulseLength, EnterTimeTakesWhatFitsTheRecordAtTheSamplingFrequency) {
  const struct {
    const char* item;
    const char* longest;
    const char* tooLong;  // nullptr: the box stops first
    const char* refusal;
  } cases[] = {
      {names::kShockSample128, "100", nullptr, nullptr},
      {names::kShockSample256, "64", "64.1", "A pulse of 64.1 ms does not fit the 400 ms record at 2.56 kHz"},
      {names::kShockSample512, "32", "32.1", "A pulse of 32.1 ms does not fit the 200 ms record at 5.12 kHz"},
      {names::kShockSample1024, "16", "16.1", "A pulse of 16.1 ms does not fit the 100 ms record at 10.24 kHz"},
      {names::kShockSample1024, "16", "20", "A pulse of 20 ms does not fit the 100 ms record at 10.24 kHz"},
  };
  for (const auto& c : cases) {
    SetupProgram s;
    WideLimits(s.p);
    s.Click(c.item);
    if (c.tooLong) {
      s.dialogs.inputAnswers = {c.tooLong};
      s.Click(names::kShockDurationTime);
      EXPECT_EQ(s.p.setup[PulseDuration], 10) << c.tooLong;
      const ShownBox* box = s.dialogs.LastMessage();
      ASSERT_NE(box, nullptr) << c.tooLong;
      EXPECT_EQ(box->text.rfind(c.refusal, 0), 0u) << box->text;
      EXPECT_NE(box->text.find("a pulse lasts at most " + std::string(c.longest) + " ms"), std::string::npos)
          << box->text;
      EXPECT_EQ(box->text.find("nine"), std::string::npos) << box->text;
      EXPECT_EQ(box->title, " Out Of Bounds");
    }

    s.dialogs.inputAnswers = {c.longest};
    s.Click(names::kShockDurationTime);
    EXPECT_EQ(s.p.setup[PulseDuration], std::stof(c.longest)) << c.item;
    // The main pulse leaves a pulse width and a quarter of the record for
    // the drive to come to rest.
    EXPECT_LE(6.25 * s.p.run.PulseWidthSamples, 1025) << c.longest;
  }
}

// The sampling frequency of a pulse that would not fit its record is
// refused, and the setting, its mark and the pulse stay; one that fits is
// taken.
TEST(PulseLength, ASamplingFrequencyTheRecordCannotHoldThePulseAtIsRefused) {
  SetupProgram s;
  WideLimits(s.p);
  s.Click(names::kShockSample128);
  s.dialogs.inputAnswers = {"50"};
  s.Click(names::kShockDurationTime);
  ASSERT_EQ(s.p.setup[PulseDuration], 50);
  const auto pulse = s.p.signals.ReferencePulse;
  s.dialogs.shown.clear();

  s.Click(names::kShockSample512);
  EXPECT_EQ(s.p.setup[SampleRate], 1);
  EXPECT_TRUE(s.Ticked(names::kShockSample128));
  EXPECT_FALSE(s.Ticked(names::kShockSample512));
  EXPECT_EQ(s.p.signals.ReferencePulse, pulse);
  EXPECT_EQ(s.dialogs.MessageTexts(),
            std::vector<std::string>{"A pulse of 50 ms does not fit the 200 ms record at 5.12 kHz: after its pre-pulse "
                                     "compensation it ends five pulse widths into the record, at 250 ms, and its "
                                     "drive needs a pulse width and a quarter more to come to rest. At 5.12 kHz a "
                                     "pulse lasts at most 32 ms. Choose a lower Sampling Frequency for a longer pulse."});

  s.Click(names::kShockSample256);
  EXPECT_EQ(s.p.setup[SampleRate], 2);
  EXPECT_TRUE(s.Ticked(names::kShockSample256));
  EXPECT_EQ(s.dialogs.MessageTexts().size(), 1u);

  // A custom shape fills its record at any rate: the duration slot it does
  // not use is not judged.
  s.p.setup[PulseShape] = 9;
  s.Click(names::kShockSample1024);
  EXPECT_EQ(s.p.setup[SampleRate], 4);
  EXPECT_TRUE(s.Ticked(names::kShockSample1024));
  EXPECT_EQ(s.dialogs.MessageTexts().size(), 1u);
  // A synthesised shape takes the slot up again: the status line says at
  // once that it cannot be fired at this rate, and where it can.
  s.Click(names::kShockShapeHalfsine);
  EXPECT_EQ(s.Caption(names::kLblStatus), " NO PULSE: 50 ms fits at 2.56 kHz, not at 10.24 kHz (at most 16 ms there)");
}

TEST(PulseEntries, DurationRebuildsThePulseAndAmplitudeShowsTheTestProfile) {
  SetupProgram s;
  ShowView(s.p, names::kViewCh1, true);
  ShowView(s.p, names::kViewTest, false);
  s.p.run.Equalized = true;
  s.dialogs.inputAnswers = {"30"};
  s.Click(names::kShockAmplitude);
  EXPECT_TRUE(s.Ticked(names::kViewTest));
  EXPECT_FALSE(s.Ticked(names::kViewCh1));
  EXPECT_EQ(s.p.run.ReferenceAmplitude, 30);
  EXPECT_TRUE(s.p.run.Equalized) << "the amplitude only redraws";

  s.dialogs.inputAnswers = {"5"};
  s.Click(names::kShockDurationTime);
  EXPECT_FLOAT_EQ(s.p.run.PulseWidthSamples, 5 * 1.28f * 4);
  EXPECT_FALSE(s.p.run.Equalized);
}

}  // namespace
}  // namespace qtx::shock
