// The View menu's items and the three spin buttons, through the command table.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "sine/core/tests/sine_core_fixture.h"
#include "sine/core/window_names.h"
#include "shared/testing/demo_mode_views.h"

namespace qtx::sine {
namespace {

class SineViewMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    c.Start();
    c.surface.ClearRecords();
  }
  void Click(const char* name) { HandleCommand(c.p, name); }
  std::size_t Redraws() const { return c.surface.Count(DrawRecord::Kind::Clear); }

  CoreProgram c;
  RunState& r = c.p.run;
  SineSetup& s = c.p.setup;
};

// One click on an item whose mark and slot start as given.
struct ItemCase {
  const char* item;
  bool markBefore;
  Slot slot;
  float slotBefore;
  bool markAfter;
  float slotAfter;
  bool redraws;
};

TEST_F(SineViewMenu, ItemsTurnTheirMarksAndSlotsAndRedrawAsTheyShould) {
  const ItemCase cases[] = {
      {names::kViewResponse[1], true, Ch2View, 1, false, 1, true},  // demo ticked it, the slot said hidden
      {names::kViewResponse[1], false, Ch2View, 1, true, 2, true},
      {names::kViewAverage[1], false, AverageMask, 8, true, 10, true},
      {names::kViewAverage[1], true, AverageMask, 10, false, 8, true},  // cleared bit by bit
      {names::kViewAverage[1], false, AverageMask, 2, true, 2, true},   // a set bit is not added twice
      {names::kViewAverage[0], true, AverageMask, 0, false, 0, true},   // nor a clear one taken away
      {names::kViewDisplayControl, false, DisplayMode, 1, true, 2, false},
      {names::kViewDisplayAcc, false, DisplayMode, 2, true, 1, false},
      {names::kViewPlotWhite, false, PlotBackground, 0, true, 1, true},
      {names::kViewPlotBlack, false, PlotBackground, 1, true, 0, true},
      {names::kViewTransferOut[2], false, TransferChannel, 0, true, 3, true},
      {names::kViewTransferOut[2], true, TransferChannel, 3, false, 0, true},
  };
  for (const ItemCase& k : cases) {
    SCOPED_TRACE(testing::Message() << k.item << " from " << k.slotBefore);
    c.p.window.Check(k.item, k.markBefore);
    s[k.slot] = k.slotBefore;
    c.surface.ClearRecords();
    Click(k.item);
    EXPECT_EQ(c.Ticked(k.item), k.markAfter);
    EXPECT_EQ(s[k.slot], k.slotAfter);
    EXPECT_EQ(Redraws(), k.redraws ? 1u : 0u);
  }
}

TEST_F(SineViewMenu, RadioPairsAndTheTransferChannelKeepOneMark) {
  Click(names::kViewTransferOut[0]);
  Click(names::kViewTransferOut[2]);
  EXPECT_FALSE(c.Ticked(names::kViewTransferOut[0]));
  EXPECT_EQ(s[TransferChannel], 3);
  Click(names::kViewPlotWhite);
  EXPECT_FALSE(c.Ticked(names::kViewPlotBlack));
  EXPECT_EQ(c.surface.BackColor(), (Rgb{255, 255, 255}));
  Click(names::kViewDisplayControl);
  EXPECT_FALSE(c.Ticked(names::kViewDisplayAcc));
}

// Demo mode shows every response while the view settings keep their own
// values: what is drawn follows the marks, not the slots alone, and a click
// hands the channel back to its setting.
TEST_F(SineViewMenu, DemoModeDrawsEveryResponseUntilItsItemIsClicked) {
  const names::ChannelNames legends{names::kLegendCh1, names::kLegendCh2, names::kLegendCh3, names::kLegendCh4};
  testing_support::ExpectDemoModeDrawsEveryResponse(c, Ch2View, names::kViewResponse, legends);
}

TEST_F(SineViewMenu, AbortLimitsOnlyTurnsItsMarkAndDriveRedraws) {
  const bool before = c.Ticked(names::kViewAbort);
  Click(names::kViewAbort);
  EXPECT_NE(c.Ticked(names::kViewAbort), before);
  EXPECT_EQ(Redraws(), 0u);
  Click(names::kViewDrive);
  EXPECT_TRUE(c.Ticked(names::kViewDrive));
  EXPECT_EQ(Redraws(), 1u);
  EXPECT_EQ(c.Caption(names::kLegendDrive), "Drive-");
  Click(names::kViewRefresh);
  Click(names::kViewTransferInDrive);
  EXPECT_EQ(Redraws(), 2u);
  EXPECT_TRUE(c.Ticked(names::kViewTransferInDrive));
}

TEST_F(SineViewMenu, EveryViewItemAndSpinButtonHasAHandler) {
  CommandTable table;
  RegisterViewCommands(table);
  for (const MenuEntry& e : MainMenuTree()) {
    const std::string name = e.name;
    if (e.separator || name.rfind(names::kView, 0) != 0) continue;
    // Submenu titles open their menus.
    if (name == names::kView || name == names::kViewAve || name == names::kViewTransfer || name == names::kViewTransferOutMenu ||
        name == names::kViewTransferIn || name == names::kViewDisplay || name == names::kViewPlotColor ||
        name == names::kViewXaxis || name == names::kViewYaxis)
      continue;
    EXPECT_TRUE(table.Contains(name)) << name;
  }
  for (const char* spin : {names::kSpnDirection, names::kSpnFreq, names::kSpnLevel}) {
    for (const char* event : {"_SpinUp", "_SpinDown"}) {
      EXPECT_TRUE(table.Contains(std::string(spin) + event)) << spin << event;
    }
  }
}

struct FreqCase {
  const char* event;
  float from, to;
};

// The steps stop at the sweep's limits (1 to 2000 Hz here): below the
// lower limit the profile holds no level to drive; a frequency already
// beyond a limit is never moved further, nor back against the click.
TEST_F(SineViewMenu, FrequencySpinStepsAHertzFromTenUpAndATenthBelowWithinTheSweepLimits) {
  s[LowerFreqLimit] = 1;
  s[UpperFreqLimit] = 2000;
  const FreqCase cases[] = {
      {names::kSpnFreqDown, 10, 9},       {names::kSpnFreqDown, 9, 8.9f},     {names::kSpnFreqUp, 9.9f, 10},
      {names::kSpnFreqUp, 10, 11},        {names::kSpnFreqDown, 1.05f, 1},    {names::kSpnFreqDown, 1, 1},
      {names::kSpnFreqUp, 1999.5f, 2000}, {names::kSpnFreqUp, 2000, 2000},    {names::kSpnFreqDown, 0.5f, 0.5f},
      {names::kSpnFreqUp, 0.5f, 0.6f},    {names::kSpnFreqUp, 2500, 2500},    {names::kSpnFreqDown, 2500, 2499},
  };
  for (const FreqCase& k : cases) {
    SCOPED_TRACE(testing::Message() << k.event << " " << k.from);
    r.DriveFrequency = k.from;
    Click(k.event);
    EXPECT_NEAR(r.DriveFrequency, k.to, 1e-5);
  }
  r.DriveFrequency = 50;
  Click(names::kSpnFreqDown);
  EXPECT_EQ(c.Caption(names::kLblFreq), " 49.0") << "a step down shows at once";
}

struct LevelCase {
  float mode, step;
  const char* event;
  float factorBefore, levelBefore;
  float factorAfter, levelAfter, stepAfter;
};

TEST_F(SineViewMenu, LevelSpinScalesTheProfileOrStepsTheManualLevel) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  const LevelCase cases[] = {
      {2, 0.1f, names::kSpnLevelUp, 1, 5, 1.1f, 5, 0.1f},
      {2, 0.1f, names::kSpnLevelDown, 1.1f, 5, 1, 5, 0.1f},
      {3, 0.1f, names::kSpnLevelUp, 1, 5, 1.1f, 5, 0.1f},
      {1, 0.1f, names::kSpnLevelUp, 1, 0.5f, 1, 0.6f, 0.1f},
      {1, 0.1f, names::kSpnLevelDown, 1, 0.05f, 1, 0, 0.1f},
      {2, 0, names::kSpnLevelUp, 1, 5, 1.1f, 5, 0.1f},
      {2, -0.5f, names::kSpnLevelDown, 1.1f, 5, 1, 5, 0.1f},
      {1, kNaN, names::kSpnLevelUp, 1, 1, 1, 1.1f, 0.1f},
  };
  for (const LevelCase& k : cases) {
    SCOPED_TRACE(testing::Message() << k.mode << " " << k.step << " " << k.event);
    s[ControlMode] = k.mode;
    s[ManualStep] = k.step;
    r.LevelFactor = k.factorBefore;
    r.ReferenceLevel = k.levelBefore;
    Click(k.event);
    EXPECT_FLOAT_EQ(r.LevelFactor, k.factorAfter);
    EXPECT_FLOAT_EQ(r.ReferenceLevel, k.levelAfter);
    EXPECT_EQ(s[ManualStep], k.stepAfter);
  }
}

// A LEVEL click while the servo drives scales the levels measured with the
// drive, the velocity and displacement readouts among them: the panel
// reads the new level's at once, not the old one's until the smoothing
// catches up.
TEST_F(SineViewMenu, TheVelocityAndDisplacementReadoutsFollowALevelClick) {
  s[ManualStep] = 0.5f;
  r.DriveFrequency = 1000;
  StartServo(c.p);
  c.p.live.MeasuredVel = 10;
  c.p.live.MeasuredDisp = 3.2f;
  Click(names::kSpnLevelUp);
  ASSERT_FLOAT_EQ(r.LevelFactor, 1.5f);
  EXPECT_FLOAT_EQ(c.p.live.MeasuredVel, 15);
  EXPECT_FLOAT_EQ(c.p.live.MeasuredDisp, 4.8f);
  UpdateStatusPanel(c.p);
  EXPECT_EQ(c.Caption(names::kLblVel), " VEL.  = 15.0 IPS-PK  ");
  EXPECT_EQ(c.Caption(names::kLblDisp), " DISP. = 4.8 MILS ");
}

TEST_F(SineViewMenu, DirectionSpinSetsTheDirectionAndLeavesTheMenuMarks) {
  const bool up = c.Ticked(names::kRunDirUp);
  Click(names::kSpnDirectionDown);
  EXPECT_EQ(r.SweepDirection, Direction::kDown);
  EXPECT_EQ(c.Ticked(names::kRunDirUp), up);
  Click(names::kSpnDirectionUp);
  EXPECT_EQ(r.SweepDirection, Direction::kUp);
}

}  // namespace
}  // namespace qtx::sine
