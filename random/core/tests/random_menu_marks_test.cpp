#include <gtest/gtest.h>

#include "random/core/tests/random_core_fixture.h"

namespace qtx::random {
namespace {

struct RadioCase {
  int slot;
  float code;
  std::vector<const char*> group;
  const char* ticked;  // nullptr: the marks stay as they were
};

void PrintTo(const RadioCase& c, std::ostream* os) { *os << "slot " << c.slot << " = " << c.code; }

const std::vector<const char*> kModes = {"mnuTestControlManual", "mnuTestControlAverage", "mnuTestControlExtremal"};
const std::vector<const char*> kFilters = {"mnuProfileFilterHamm", "mnuProfileFilterHann", "mnuProfileFilterRect",
                                           "mnuProfileFilterBlack"};
const std::vector<const char*> kRanges = {"mnuProfileFreq250", "mnuProfileFreq500", "mnuProfileFreq1000",
                                          "mnuProfileFreq2000", "mnuProfileFreq4000"};
const std::vector<const char*> kRates = {"mnuTestRateSlow", "mnuTestRateNormal", "mnuTestRateFast"};
const std::vector<const char*> kBackground = {"mnuViewPlotColorBlack", "mnuViewPlotColorWhite"};

class RadioMarks : public ::testing::TestWithParam<RadioCase> {};

TEST_P(RadioMarks, StoredCodeTicksOneItemUnknownCodeLeavesTheGroup) {
  const RadioCase& tc = GetParam();
  CoreProgram c;
  c.StartSettled();
  std::map<std::string, bool> before;
  for (const char* item : tc.group) before[item] = c.Ticked(item);
  c.p.setup[tc.slot] = tc.code;
  SyncMenusFromSetup(c.p);
  for (const char* item : tc.group) {
    const bool expected = tc.ticked ? std::string(item) == tc.ticked : before[item];
    EXPECT_EQ(c.Ticked(item), expected) << item;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Random, RadioMarks,
    ::testing::Values(RadioCase{ControlMode, 1, kModes, "mnuTestControlManual"},
                      RadioCase{ControlMode, 3, kModes, "mnuTestControlExtremal"},
                      RadioCase{ControlMode, 0, kModes, nullptr}, RadioCase{ControlMode, 4, kModes, nullptr},
                      RadioCase{WindowType, 1, kFilters, "mnuProfileFilterHamm"},
                      RadioCase{WindowType, 4, kFilters, "mnuProfileFilterBlack"},
                      RadioCase{WindowType, 2.5f, kFilters, nullptr},
                      RadioCase{FrequencyRange, 0, kRanges, "mnuProfileFreq250"},
                      RadioCase{FrequencyRange, 4, kRanges, "mnuProfileFreq4000"},
                      RadioCase{FrequencyRange, 7, kRanges, nullptr},
                      RadioCase{ControlRate, 1, kRates, "mnuTestRateSlow"},
                      RadioCase{ControlRate, 3, kRates, "mnuTestRateFast"},
                      RadioCase{ControlRate, -1, kRates, nullptr},
                      RadioCase{PlotBackground, 1, kBackground, "mnuViewPlotColorWhite"},
                      RadioCase{PlotBackground, 2, kBackground, nullptr}));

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

INSTANTIATE_TEST_SUITE_P(
    Random, ToggleMarks,
    ::testing::Values(ToggleCase{Ch1Current, 2, "mnuInputsCh1Current", true},
                      ToggleCase{Ch4Current, 1, "mnuInputsCh4Current", false},
                      ToggleCase{Ch3Current, 3, "mnuInputsCh3Current", false},
                      ToggleCase{RemoteControls, 0, "mnuInputsRemote", true},
                      ToggleCase{RemoteControls, 1, "mnuInputsRemote", false},
                      ToggleCase{Units, 0, "mnuSystemUnitsEnglish", true},
                      ToggleCase{Units, 1, "mnuSystemUnitsMetric", true},
                      ToggleCase{Units, 1, "mnuSystemUnitsEnglish", false},
                      ToggleCase{Units, 2, "mnuSystemUnitsEnglish", false},
                      ToggleCase{Units, 2, "mnuSystemUnitsMetric", false},
                      ToggleCase{SoftwareRemote, 1, "mnuInputsDllControl", true},
                      ToggleCase{SoftwareRemote, 2, "mnuInputsDllControl", false},
                      ToggleCase{AutoPrint, 1, "mnuTestAutoPrint", true},
                      ToggleCase{AutoSave, 1, "mnuTestAutoSave", true},
                      ToggleCase{SpectralCheck, 1, "mnuTestSpectral", true},
                      ToggleCase{SpectralCheck, 0.5f, "mnuTestSpectral", false},
                      ToggleCase{Ch2Control, 2, "mnuTestControlCh2", true},
                      ToggleCase{Ch1Control, 1, "mnuTestControlCh1", false},
                      ToggleCase{Ch3View, 2, "mnuViewCh3", true},
                      ToggleCase{Ch1View, 1, "mnuViewCh1", false}));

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
      EXPECT_EQ(c.Ticked(("mnuViewAveCh" + std::to_string(ch + 1)).c_str()), ticked[static_cast<std::size_t>(ch)])
          << mask << " Ch#" << ch + 1;
    }
  }
}

TEST(RandomMenuMarks, DemoModeShowsAllFourResponsesWithoutChangingTheSlots) {
  CoreProgram c;
  c.StartSettled();
  SyncMenusFromSetup(c.p);
  EXPECT_TRUE(c.Ticked("mnuTestDemo"));
  for (const char* item : {"mnuViewCh1", "mnuViewCh2", "mnuViewCh3", "mnuViewCh4"}) EXPECT_TRUE(c.Ticked(item)) << item;
  EXPECT_EQ(c.p.setup[Ch2View], 1);

  c.p.run.DemoMode = 0;
  SyncMenusFromSetup(c.p);
  EXPECT_FALSE(c.Ticked("mnuTestDemo"));
  EXPECT_TRUE(c.Ticked("mnuViewCh1"));
  for (const char* item : {"mnuViewCh2", "mnuViewCh3", "mnuViewCh4"}) EXPECT_FALSE(c.Ticked(item)) << item;
}

TEST(RandomMenuMarks, ItemsOutsideTheSettingsAreLeftAlone) {
  CoreProgram c;
  c.StartSettled();
  for (const char* item : {"mnuTestAbort", "mnuViewAbort", "mnuFileColorsMono", "mnuRunStop", "mnuViewDrive"}) {
    const bool before = c.Ticked(item);
    c.p.window.Check(item, !before);
    SyncMenusFromSetup(c.p);
    EXPECT_EQ(c.Ticked(item), !before) << item;
  }
}

}  // namespace
}  // namespace qtx::random
