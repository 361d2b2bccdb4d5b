// SyncMenusFromSetup: every mark the test setup mirrors, set at once.
#include <gtest/gtest.h>

#include <functional>

#include "sine/core/tests/sine_core_fixture.h"

namespace qtx::sine {
namespace {

TEST(SineMenuMarks, PowerOnMarks) {
  SineCoreProgram c;
  c.Start();
  const char* ticked[] = {"mnuTestControlAverage", "mnuSweepTypeLog", "mnuSweepServoRateMedium",
                          "mnuViewDisplayAcc", "mnuSystemUnitsEnglish", "mnuSystemFreq6250",
                          "mnuTestControlCh1", "mnuViewCh1", "mnuViewCh2", "mnuViewCh3", "mnuViewCh4",
                          "mnuViewPlotColorBlack", "mnuRunDemo"};
  const char* unticked[] = {"mnuTestControlManual", "mnuTestControlExtremal", "mnuSweepTypeLinear",
                            "mnuSweepTypeMIL167", "mnuSweepServoRateSlow", "mnuSweepServoRateFast",
                            "mnuInputsCh1Current", "mnuInputsCh4Current", "mnuViewDisplayControl",
                            "mnuInputsRemote", "mnuSystemUnitsMetric", "mnuSystemFreq10000",
                            "mnuSystemFreq1250", "mnuInputsDllControl", "mnuTestAutoPrint",
                            "mnuTestAutoSave", "mnuTestControlCh2", "mnuViewPlotColorWhite",
                            "mnuViewAveCh1", "mnuViewAveCh2", "mnuViewAveCh3", "mnuViewAveCh4"};
  for (const char* item : ticked) EXPECT_TRUE(c.Ticked(item)) << item;
  for (const char* item : unticked) EXPECT_FALSE(c.Ticked(item)) << item;
  EXPECT_EQ(c.p.run.DwellPoints, (std::array<float, 4>{200, 0.1f, 400, 0.1f}));
}

struct MarkCase {
  const char* name;
  std::function<void(SineProgram&)> set;
  std::vector<const char*> ticked;
  std::vector<const char*> unticked;
};

void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

class SineMenuMarkCase : public ::testing::TestWithParam<MarkCase> {};

// A code no item of a group stands for (as a foreign profile may hold)
// leaves that group's marks as they were.
TEST_P(SineMenuMarkCase, FollowsTheSetup) {
  const MarkCase& tc = GetParam();
  SineCoreProgram c;
  c.Start();
  tc.set(c.p);
  SyncMenusFromSetup(c.p);
  for (const char* item : tc.ticked) EXPECT_TRUE(c.Ticked(item)) << item;
  for (const char* item : tc.unticked) EXPECT_FALSE(c.Ticked(item)) << item;
}

INSTANTIATE_TEST_SUITE_P(
    Sine, SineMenuMarkCase,
    ::testing::Values(
        MarkCase{"ControlModeZeroLeavesTheGroup", [](SineProgram& p) { p.setup[ControlMode] = 0; },
                 {"mnuTestControlAverage"}, {"mnuTestControlManual", "mnuTestControlExtremal"}},
        MarkCase{"AverageMaskNine", [](SineProgram& p) { p.setup[AverageMask] = 9; },
                 {"mnuViewAveCh1", "mnuViewAveCh4"}, {"mnuViewAveCh2", "mnuViewAveCh3"}},
        MarkCase{"AverageMaskRoundsHalfToEven", [](SineProgram& p) { p.setup[AverageMask] = 2.5f; },
                 {"mnuViewAveCh2"}, {"mnuViewAveCh1", "mnuViewAveCh3", "mnuViewAveCh4"}},
        MarkCase{"CurrentOn", [](SineProgram& p) { p.setup[Ch2Current] = 2; }, {"mnuInputsCh2Current"}, {}},
        MarkCase{"DemoOffShowsTheViewSlots",
                 [](SineProgram& p) {
                   p.run.DemoMode = 0;
                   p.setup[Ch3View] = 1;
                 },
                 {"mnuViewCh1"}, {"mnuViewCh3", "mnuRunDemo"}},
        MarkCase{"MetricControlledWhite",
                 [](SineProgram& p) {
                   p.setup[Units] = 1;
                   p.setup[DisplayMode] = 2;
                   p.setup[PlotBackground] = 1;
                 },
                 {"mnuSystemUnitsMetric", "mnuViewDisplayControl", "mnuViewPlotColorWhite"},
                 {"mnuSystemUnitsEnglish", "mnuViewDisplayAcc", "mnuViewPlotColorBlack"}},
        MarkCase{"ForeignCodesLeaveTheTwoItemGroups",
                 [](SineProgram& p) {
                   p.setup[Units] = 2;
                   p.setup[DisplayMode] = 3;
                   p.setup[PlotBackground] = 2;
                 },
                 {"mnuSystemUnitsEnglish", "mnuViewDisplayAcc", "mnuViewPlotColorBlack"},
                 {"mnuSystemUnitsMetric", "mnuViewDisplayControl", "mnuViewPlotColorWhite"}},
        MarkCase{"TransferChannelOfAnOpenedProfile",
                 [](SineProgram& p) {
                   p.window.Check("mnuViewTransferOutCh1", true);
                   p.setup[TransferChannel] = 3;
                 },
                 {"mnuViewTransferOutCh3"},
                 {"mnuViewTransferOutCh1", "mnuViewTransferOutCh2", "mnuViewTransferOutCh4"}},
        MarkCase{"NoTransferChannel",
                 [](SineProgram& p) {
                   p.window.Check("mnuViewTransferOutCh2", true);
                   p.setup[TransferChannel] = 0;
                 },
                 {},
                 {"mnuViewTransferOutCh1", "mnuViewTransferOutCh2", "mnuViewTransferOutCh3",
                  "mnuViewTransferOutCh4"}}));

}  // namespace
}  // namespace qtx::sine
