/*
 * Tests CheckCardBus and ToggleDemoRoutine against a recording card, scripted dialogs and a window
 * model. Each case sets the sample the card returns on channel 4 and the number of NEWINPUT reads
 * expected. A passing check leaves demo mode off. A failing one turns demo mode on, ticks the demo
 * item, runs the beforeDemo hook once and shows one message that ends with the sample.
 * CurrentSourceBits is checked on four channel values.
 */
#include "shared/core/card_bus.h"

#include <gtest/gtest.h>

#include "card/testing/recording_card.h"
#include "shared/testing/scripted_dialogs.h"

namespace qtx {
namespace {

constexpr const char* kDemoItem = "mnuTestDemo";

// One bus-check case: the card address handed to the check, how many NEWINPUT reads must happen,
// the value channel 4 returns, and whether the check should pass.
struct BusCase {
  const char* name;
  CardAddress address;
  int reads;
  std::int16_t sample;
  bool passes;
};

// Lets gtest label each instantiated case by its name instead of dumping the struct's bytes.
void PrintTo(const BusCase& c, std::ostream* os) { *os << c.name; }

class BusCheck : public ::testing::TestWithParam<BusCase> {
 protected:
  // Built afresh on each call and pointing at the fixture's own fields, so the test reads back
  // what the check changed; beforeDemo only counts its calls in drivesZeroed.
  DemoCard Demo() {
    return {.card = &card,
            .dialogs = &dialogs,
            .window = &window,
            .demoItem = kDemoItem,
            .demoMode = &demoMode,
            .digitalInputWord = &word,
            .address = GetParam().address,
            .busReads = GetParam().reads,
            .beforeDemo = [this] { ++drivesZeroed; }};
  }
  RecordingCard card;
  ScriptedDialogs dialogs;
  WindowModel window;
  bool demoMode = false;
  std::int16_t word = 0;
  // Counts beforeDemo calls: 0 after a pass, 1 after a fall back to demo mode.
  int drivesZeroed = 0;
};

// As the cases show, samples 2028 through 2068 pass, while 2027, 2069 and the floating 4095 fail.
TEST_P(BusCheck, ReadsChannelFourAtTheBaseAddressAndFallsBackToDemoMode) {
  const BusCase& tc = GetParam();
  card.SetSample(4, tc.sample);
  // The digital word is copied into word whether the check passes or not (see the check on word
  // below).
  card.SetDigitalWord(0x5A);
  EXPECT_EQ(CheckCardBus(Demo()), tc.passes);

  const auto reads = card.Calls("NEWINPUT");
  ASSERT_EQ(reads.size(), static_cast<std::size_t>(tc.reads));
  // Every read goes to 25088, channel 4, even for cases whose address is 25089.
  for (const CardCall& call : reads) EXPECT_EQ(call.args, (std::vector<std::int32_t>{25088, 4}));
  EXPECT_EQ(word, 0x5A);
  EXPECT_EQ(demoMode, !tc.passes);
  EXPECT_EQ(window.Checked(kDemoItem), !tc.passes);
  EXPECT_EQ(drivesZeroed, tc.passes ? 0 : 1);
  if (tc.passes) {
    EXPECT_TRUE(dialogs.shown.empty());
  } else {
    ASSERT_EQ(dialogs.MessageTexts().size(), 1u);
    // The message ends with the sample in decimal; HandleReadingTooLow, for example, ends with
    // 2027.
    EXPECT_EQ(dialogs.MessageTexts()[0],
              "Buss not active; check address setting\r\nDemo mode has been activated\r\n"
              "De-select Test Setup-Demo Mode to re-attempt buss-check\r\n" +
                  std::to_string(tc.sample));
    EXPECT_EQ(dialogs.LastMessage()->title, "");
  }
}

// 25088 = 6200 hex, the default base address.
INSTANTIATE_TEST_SUITE_P(
    Shared, BusCheck,
    ::testing::Values(BusCase{"BaseHeldMidScale", {25088, 0}, 2, 2048, true},
                      BusCase{"HandleOneAboveTheBase", {25089, 1}, 2, 2048, true},
                      BusCase{"HandleReadingTooLow", {25089, 1}, 2, 2027, false},
                      BusCase{"JustAboveTheLowEdge", {25088, 0}, 2, 2028, true},
                      BusCase{"JustBelowTheHighEdge", {25089, 1}, 1, 2068, true},
                      BusCase{"HighEdgeFails", {25088, 0}, 1, 2069, false},
                      BusCase{"FloatingBus", {25088, 0}, 2, 4095, false}));

// Runs the fixture with its own cases so the demo-mode toggle sees both a card that answers and
// none.
class DemoRoutine : public BusCheck {};

TEST_P(DemoRoutine, InDemoModeTheCheckDoesNothingTheItemTurnsItOver) {
  demoMode = true;
  window.Check(kDemoItem, false);  // the mode decides, whatever its mark shows
  card.SetSample(4, GetParam().sample);
  // In demo mode the check reports false without a single read of the card.
  EXPECT_FALSE(CheckCardBus(Demo()));
  EXPECT_EQ(card.Count("NEWINPUT"), 0u);

  ToggleDemoRoutine(Demo());  // unticked: the card is tried
  EXPECT_EQ(card.Count("NEWINPUT"), static_cast<std::size_t>(GetParam().reads));
  EXPECT_EQ(demoMode, !GetParam().passes);
  EXPECT_EQ(window.Checked(kDemoItem), !GetParam().passes);
  EXPECT_EQ(drivesZeroed, GetParam().passes ? 0 : 1);

  ToggleDemoRoutine(Demo());  // ticked again, or the card tried again
  // Both roads end in demo mode: after a pass the toggle turns it on, and after a failure the card
  // is tried again and fails again.
  EXPECT_TRUE(demoMode);
  EXPECT_TRUE(window.Checked(kDemoItem));
}

INSTANTIATE_TEST_SUITE_P(Shared, DemoRoutine,
                         ::testing::Values(BusCase{"CardAnswers", {25089, 1}, 2, 2048, true},
                                           BusCase{"NoCard", {25088, 0}, 1, 4095, false}));

// With every channel at 1, no bit is set; the other values give the sums shown.
TEST(CurrentSourceBits, EachChannelOnAddsItsBit) {
  EXPECT_EQ(CurrentSourceBits({1, 1, 1, 1}), 0);
  EXPECT_EQ(CurrentSourceBits({2, 1, 2, 1}), 80);
  EXPECT_EQ(CurrentSourceBits({2, 2, 2, 2}), 240);
  EXPECT_EQ(CurrentSourceBits({1.5f, 1, 1, 1}), 8);
}

}  // namespace
}  // namespace qtx
