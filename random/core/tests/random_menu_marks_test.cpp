/*
 * Checks how SyncMenusFromSetup turns stored setting values into menu ticks. A radio group ticks
 * exactly the item whose code is stored and leaves the whole group as it was for any code not
 * listed. A toggle ticks only on its own on value, and the average mask ticks one item per bit
 * after rounding. Demo mode forces all four response items on without touching their slots, and
 * items not tied to a setting keep whatever mark they had.
 */
#include <gtest/gtest.h>

#include <string>

#include "random/core/live_plot.h"
#include "random/core/tests/random_core_fixture.h"
#include "random/core/window_names.h"
#include "shared/testing/demo_mode_views.h"

namespace qtx::random {
namespace {

// A radio group case: the slot, the code written into it, every item of the group, and the only
// item that must then be ticked.
struct RadioCase {
  int slot;
  float code;
  std::vector<const char*> group;
  const char* ticked;  // nullptr: the marks stay as they were
};

void PrintTo(const RadioCase& c, std::ostream* os) { *os << "slot " << c.slot << " = " << c.code; }

const std::vector<const char*> kModes = {names::kTestControlManual, names::kTestControlAverage, names::kTestControlExtremal};
const std::vector<const char*> kFilters = {names::kProfileFilterHamm, names::kProfileFilterHann, names::kProfileFilterRect,
                                           names::kProfileFilterBlack};
const std::vector<const char*> kRanges = {names::kProfileFreq250, names::kProfileFreq500, names::kProfileFreq1000,
                                          names::kProfileFreq2000, names::kProfileFreq4000};
const std::vector<const char*> kRates = {names::kTestRateSlow, names::kTestRateNormal, names::kTestRateFast};
const std::vector<const char*> kBackground = {names::kViewPlotBlack, names::kViewPlotWhite};

class RadioMarks : public ::testing::TestWithParam<RadioCase> {};

TEST_P(RadioMarks, StoredCodeMarksOneItemUnknownCodeLeavesTheGroup) {
  const RadioCase& tc = GetParam();
  CoreProgram c;
  c.StartSettled();
  // The marks are saved before the write, so the unknown-code cases can check that nothing in the
  // group moved.
  std::map<std::string, bool> before;
  for (const char* item : tc.group) before[item] = c.Ticked(item);
  c.p.setup[tc.slot] = tc.code;
  SyncMenusFromSetup(c.p);
  for (const char* item : tc.group) {
    // With a ticked item, exactly that item of the group is on; with nullptr, each item keeps its
    // earlier mark.
    const bool expected = tc.ticked ? std::string(item) == tc.ticked : before[item];
    EXPECT_EQ(c.Ticked(item), expected) << item;
  }
}

// Codes pick items in group order: control mode 1 and 3 pick the first and third modes, window
// type 1 and 4 the first and last filters, range 0 and 4 the 250 and 4000 Hz items, and rate 1 and
// 3 slow and fast. The values 0, 4, 2.5, 7, -1 and 2 each lie outside their group.
INSTANTIATE_TEST_SUITE_P(
    Random, RadioMarks,
    ::testing::Values(RadioCase{ControlMode, 1, kModes, names::kTestControlManual},
                      RadioCase{ControlMode, 3, kModes, names::kTestControlExtremal},
                      RadioCase{ControlMode, 0, kModes, nullptr}, RadioCase{ControlMode, 4, kModes, nullptr},
                      RadioCase{WindowType, 1, kFilters, names::kProfileFilterHamm},
                      RadioCase{WindowType, 4, kFilters, names::kProfileFilterBlack},
                      RadioCase{WindowType, 2.5f, kFilters, nullptr},
                      RadioCase{FrequencyRange, 0, kRanges, names::kProfileFreq250},
                      RadioCase{FrequencyRange, 4, kRanges, names::kProfileFreq4000},
                      RadioCase{FrequencyRange, 7, kRanges, nullptr},
                      RadioCase{ControlRate, 1, kRates, names::kTestRateSlow},
                      RadioCase{ControlRate, 3, kRates, names::kTestRateFast},
                      RadioCase{ControlRate, -1, kRates, nullptr},
                      RadioCase{PlotBackground, 1, kBackground, names::kViewPlotWhite},
                      RadioCase{PlotBackground, 2, kBackground, nullptr}));

// A toggle case: one slot and its value, the item that slot drives, and whether that item must be
// ticked.
struct ToggleCase {
  int slot;
  float value;
  const char* item;
  bool ticked;
};

void PrintTo(const ToggleCase& c, std::ostream* os) { *os << c.item << " slot = " << c.value; }

class ToggleMarks : public ::testing::TestWithParam<ToggleCase> {};

TEST_P(ToggleMarks, TickedExactlyOnTheOnValue) {
  const ToggleCase& tc = GetParam();
  CoreProgram c;
  c.StartSettled();
  InitializeCard(c.p);  // out of demo mode, so the view items show their slots
  c.p.setup[tc.slot] = tc.value;
  SyncMenusFromSetup(c.p);
  EXPECT_EQ(c.Ticked(tc.item), tc.ticked);
}

// The on value differs by item. Current inputs, control channels and view channels tick on 2;
// remote ticks on 0; English units tick on 0 and metric on 1; the others tick on 1. The other
// values listed here, such as 1, 3, 2 and 0.5, leave their item unticked.
INSTANTIATE_TEST_SUITE_P(
    Random, ToggleMarks,
    ::testing::Values(ToggleCase{Ch1Current, 2, names::kInputsCurrent[0], true},
                      ToggleCase{Ch4Current, 1, names::kInputsCurrent[3], false},
                      ToggleCase{Ch3Current, 3, names::kInputsCurrent[2], false},
                      ToggleCase{RemoteControls, 0, names::kInputsRemote, true},
                      ToggleCase{RemoteControls, 1, names::kInputsRemote, false},
                      ToggleCase{Units, 0, names::kUnitsEnglish, true},
                      ToggleCase{Units, 1, names::kUnitsMetric, true},
                      ToggleCase{Units, 1, names::kUnitsEnglish, false},
                      ToggleCase{Units, 2, names::kUnitsEnglish, false},
                      ToggleCase{Units, 2, names::kUnitsMetric, false},
                      ToggleCase{SoftwareRemote, 1, names::kInputsDllControl, true},
                      ToggleCase{SoftwareRemote, 2, names::kInputsDllControl, false},
                      ToggleCase{AutoPrint, 1, names::kTestAutoPrint, true},
                      ToggleCase{AutoSave, 1, names::kTestAutoSave, true},
                      ToggleCase{SpectralCheck, 1, names::kTestSpectral, true},
                      ToggleCase{SpectralCheck, 0.5f, names::kTestSpectral, false},
                      ToggleCase{Ch2Control, 2, names::kTestControlChannel[1], true},
                      ToggleCase{Ch1Control, 1, names::kTestControlChannel[0], false},
                      ToggleCase{Ch3View, 2, names::kViewResponse[2], true},
                      ToggleCase{Ch1View, 1, names::kViewResponse[0], false}));

// The mask is rounded to a whole number before its bits are read, with bit 0 for channel 1. So 5,
// binary 101, ticks channels 1 and 3. Halves go to the even neighbour: 2.5 becomes 2 and ticks
// channel 2 alone, while 3.5 becomes 4 and ticks channel 3 alone.
TEST(RandomMenuMarks, AverageMaskBitsAfterRounding) {
  const std::pair<float, std::array<bool, 4>> cases[] = {
      {5, {true, false, true, false}}, {2.5f, {false, true, false, false}}, {15, {true, true, true, true}},
      {0, {false, false, false, false}}, {3.5f, {false, false, true, false}}};
  for (const auto& [mask, ticked] : cases) {
    CoreProgram c;
    c.StartSettled();
    c.p.setup[AverageMask] = mask;
    SyncMenusFromSetup(c.p);
    for (int ch = 0; ch < 4; ++ch) {
      EXPECT_EQ(c.Ticked(names::kViewAverage[static_cast<std::size_t>(ch)]), ticked[static_cast<std::size_t>(ch)])
          << mask << " Ch#" << ch + 1;
    }
  }
}

// While demo mode is on, all four response items are ticked even though Ch2View still holds 1.
// With DemoMode off, the marks follow the slots again and only channel 1's item stays ticked.
TEST(RandomMenuMarks, DemoModeShowsAllFourResponsesWithoutChangingTheSlots) {
  CoreProgram c;
  c.StartSettled();
  SyncMenusFromSetup(c.p);
  EXPECT_TRUE(c.Ticked(names::kTestDemo));
  for (const char* item : {names::kViewResponse[0], names::kViewResponse[1], names::kViewResponse[2], names::kViewResponse[3]}) EXPECT_TRUE(c.Ticked(item)) << item;
  EXPECT_EQ(c.p.setup[Ch2View], 1);

  c.p.run.DemoMode = false;
  SyncMenusFromSetup(c.p);
  EXPECT_FALSE(c.Ticked(names::kTestDemo));
  EXPECT_TRUE(c.Ticked(names::kViewResponse[0]));
  for (const char* item : {names::kViewResponse[1], names::kViewResponse[2], names::kViewResponse[3]}) EXPECT_FALSE(c.Ticked(item)) << item;
}

// Demo mode shows every response while the view settings keep their own
// values: what is drawn follows the marks, not the slots alone, and a click
// hands the channel back to its setting.
TEST(RandomMarksShown, DemoModeDrawsEveryResponseUntilItsItemIsClicked) {
  CoreProgram c;
  c.StartSettled();
  // The shared demo-mode check takes the channel slot, the response menu items and their legend
  // labels from this program.
  testing_support::ExpectDemoModeDrawsEveryResponse(c, Ch2View, names::kViewResponse, names::kResponseLegend);
}

TEST(RandomMenuMarks, ItemsOutsideTheSettingsAreLeftAlone) {
  CoreProgram c;
  c.StartSettled();
  for (const char* item : {names::kTestAbort, names::kViewAbort, names::kFileColorsMono, names::kRunStop, names::kViewDrive}) {
    const bool before = c.Ticked(item);
    // Each mark is flipped by hand before the sync, so if the flipped mark survives, the sync did
    // not write that item.
    c.p.window.Check(item, !before);
    SyncMenusFromSetup(c.p);
    EXPECT_EQ(c.Ticked(item), !before) << item;
  }
}

}  // namespace
}  // namespace qtx::random
