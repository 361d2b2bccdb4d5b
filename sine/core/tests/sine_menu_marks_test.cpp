// SyncMenusFromSetup: every mark the test setup mirrors, set at once.
#include <gtest/gtest.h>

#include <functional>

#include "sine/core/tests/sine_core_fixture.h"
#include "sine/core/window_names.h"

namespace qtx::sine {
namespace {

// After Start, each group's mark follows the power-on setup (ControlMode 2 ticks Average,
// SweepType 1 ticks Log, ServoRate 2 ticks Medium). In demo mode all four response views are
// ticked, although only Ch1View is 2.
TEST(SineMenuMarks, PowerOnMarks) {
  CoreProgram c;
  c.Start();
  const char* ticked[] = {names::kTestControlAverage, names::kSweepTypeLog, names::kSweepServoRateMedium,
                          names::kViewDisplayAcc, names::kUnitsEnglish, names::kSystemFreq6250,
                          names::kTestControlCh1, names::kViewResponse[0], names::kViewResponse[1], names::kViewResponse[2], names::kViewResponse[3],
                          names::kViewPlotBlack, names::kRunDemo};
  // The other items of each ticked group, the off channel currents and the empty average views
  // (AverageMask 0) must all be clear.
  const char* unticked[] = {names::kTestControlManual, names::kTestControlExtremal, names::kSweepTypeLinear,
                            names::kSweepTypeMIL167, names::kSweepServoRateSlow, names::kSweepServoRateFast,
                            names::kInputsCh1Current, names::kInputsCh4Current, names::kViewDisplayControl,
                            names::kInputsRemote, names::kUnitsMetric, names::kSystemFreq10000,
                            names::kSystemFreq1250, names::kInputsDllControl, names::kTestAutoPrint,
                            names::kTestAutoSave, names::kTestControlCh2, names::kViewPlotWhite,
                            names::kViewAverage[0], names::kViewAverage[1], names::kViewAverage[2], names::kViewAverage[3]};
  for (const char* item : ticked) EXPECT_TRUE(c.Ticked(item)) << item;
  for (const char* item : unticked) EXPECT_FALSE(c.Ticked(item)) << item;
  EXPECT_EQ(c.p.run.DwellPoints, (std::array<float, 4>{200, 0.1f, 400, 0.1f}));
}

// set changes the program after Start. Items in neither ticked nor unticked are left unchecked, so
// a case names only the items its change decides.
struct MarkCase {
  const char* name;
  std::function<void(SineProgram&)> set;
  std::vector<const char*> ticked;
  std::vector<const char*> unticked;
};

// gtest prints a failing case by its name rather than as raw bytes.
void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

class SineMenuMarkCase : public ::testing::TestWithParam<MarkCase> {};

// A code no item of a group stands for (as a foreign profile may hold)
// leaves that group's marks as they were.
TEST_P(SineMenuMarkCase, FollowsTheSetup) {
  // The power-on marks are the starting state, and the case's change is then synced by a single
  // SyncMenusFromSetup call.
  const MarkCase& tc = GetParam();
  CoreProgram c;
  c.Start();
  tc.set(c.p);
  SyncMenusFromSetup(c.p);
  for (const char* item : tc.ticked) EXPECT_TRUE(c.Ticked(item)) << item;
  for (const char* item : tc.unticked) EXPECT_FALSE(c.Ticked(item)) << item;
}

// AverageMask works as a bit mask over the four average views. 9 is bits 0 and 3, and 2.5 rounds
// half to even, giving 2, which is bit 1 alone.
INSTANTIATE_TEST_SUITE_P(
    Sine, SineMenuMarkCase,
    ::testing::Values(
        MarkCase{"ControlModeZeroLeavesTheGroup", [](SineProgram& p) { p.setup[ControlMode] = 0; },
                 {names::kTestControlAverage}, {names::kTestControlManual, names::kTestControlExtremal}},
        MarkCase{"AverageMaskNine", [](SineProgram& p) { p.setup[AverageMask] = 9; },
                 {names::kViewAverage[0], names::kViewAverage[3]}, {names::kViewAverage[1], names::kViewAverage[2]}},
        MarkCase{"AverageMaskRoundsHalfToEven", [](SineProgram& p) { p.setup[AverageMask] = 2.5f; },
                 {names::kViewAverage[1]}, {names::kViewAverage[0], names::kViewAverage[2], names::kViewAverage[3]}},
        MarkCase{"CurrentOn", [](SineProgram& p) { p.setup[Ch2Current] = 2; }, {names::kInputsCh2Current}, {}},
        MarkCase{"DemoOffShowsTheViewSlots",
                 [](SineProgram& p) {
                   // With demo off, the response marks follow the view slots: Ch1View 2 ticks view
                   // 1, Ch3View 1 clears view 3, and the demo mark goes.
                   p.run.DemoMode = false;
                   p.setup[Ch3View] = 1;
                 },
                 {names::kViewResponse[0]}, {names::kViewResponse[2], names::kRunDemo}},
        MarkCase{"MetricControlledWhite",
                 [](SineProgram& p) {
                   // Code 1 in each of these two-item groups picks the second item.
                   p.setup[Units] = 1;
                   p.setup[DisplayMode] = 2;
                   p.setup[PlotBackground] = 1;
                 },
                 {names::kUnitsMetric, names::kViewDisplayControl, names::kViewPlotWhite},
                 {names::kUnitsEnglish, names::kViewDisplayAcc, names::kViewPlotBlack}},
        MarkCase{"ForeignCodesLeaveTheTwoItemGroups",
                 [](SineProgram& p) {
                   // 2, 3 and 2 match neither item of their groups, so the power-on ticks stay.
                   p.setup[Units] = 2;
                   p.setup[DisplayMode] = 3;
                   p.setup[PlotBackground] = 2;
                 },
                 {names::kUnitsEnglish, names::kViewDisplayAcc, names::kViewPlotBlack},
                 {names::kUnitsMetric, names::kViewDisplayControl, names::kViewPlotWhite}},
        MarkCase{"TransferChannelOfAnOpenedProfile",
                 [](SineProgram& p) {
                   // A tick left on Out[0] is cleared, and TransferChannel 3 ticks Out[2], the
                   // channel number less one.
                   p.window.Check(names::kViewTransferOut[0], true);
                   p.setup[TransferChannel] = 3;
                 },
                 {names::kViewTransferOut[2]},
                 {names::kViewTransferOut[0], names::kViewTransferOut[1], names::kViewTransferOut[3]}},
        MarkCase{"NoTransferChannel",
                 [](SineProgram& p) {
                   // Channel 0 clears all four transfer marks.
                   p.window.Check(names::kViewTransferOut[1], true);
                   p.setup[TransferChannel] = 0;
                 },
                 {},
                 {names::kViewTransferOut[0], names::kViewTransferOut[1], names::kViewTransferOut[2],
                  names::kViewTransferOut[3]}}));

}  // namespace
}  // namespace qtx::sine
