// The View menu's items and the three spin buttons, through the command table.
#include <gtest/gtest.h>

#include <limits>

#include "sine/core/tests/sine_core_fixture.h"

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

  SineCoreProgram c;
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
      {"mnuViewCh2", true, Ch2View, 1, false, 1, true},  // demo ticked it, the slot said hidden
      {"mnuViewCh2", false, Ch2View, 1, true, 2, true},
      {"mnuViewAveCh2", false, AverageMask, 8, true, 10, true},
      {"mnuViewAveCh2", true, AverageMask, 10, false, 8, true},  // cleared bit by bit
      {"mnuViewAveCh2", false, AverageMask, 2, true, 2, true},   // a set bit is not added twice
      {"mnuViewAveCh1", true, AverageMask, 0, false, 0, true},   // nor a clear one taken away
      {"mnuViewDisplayControl", false, DisplayMode, 1, true, 2, false},
      {"mnuViewDisplayAcc", false, DisplayMode, 2, true, 1, false},
      {"mnuViewPlotColorWhite", false, PlotBackground, 0, true, 1, true},
      {"mnuViewPlotColorBlack", false, PlotBackground, 1, true, 0, true},
      {"mnuViewTransferOutCh3", false, TransferChannel, 0, true, 3, true},
      {"mnuViewTransferOutCh3", true, TransferChannel, 3, false, 0, true},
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
  Click("mnuViewTransferOutCh1");
  Click("mnuViewTransferOutCh3");
  EXPECT_FALSE(c.Ticked("mnuViewTransferOutCh1"));
  EXPECT_EQ(s[TransferChannel], 3);
  Click("mnuViewPlotColorWhite");
  EXPECT_FALSE(c.Ticked("mnuViewPlotColorBlack"));
  EXPECT_EQ(c.surface.BackColor(), (Rgb{255, 255, 255}));
  Click("mnuViewDisplayControl");
  EXPECT_FALSE(c.Ticked("mnuViewDisplayAcc"));
}

TEST_F(SineViewMenu, AbortLimitsOnlyTurnsItsMarkAndDriveRedraws) {
  const bool before = c.Ticked("mnuViewAbort");
  Click("mnuViewAbort");
  EXPECT_NE(c.Ticked("mnuViewAbort"), before);
  EXPECT_EQ(Redraws(), 0u);
  Click("mnuViewDrive");
  EXPECT_TRUE(c.Ticked("mnuViewDrive"));
  EXPECT_EQ(Redraws(), 1u);
  EXPECT_EQ(c.Caption("Label46"), "Drive-");
  Click("mnuViewRefresh");
  Click("mnuViewTransferInDrive");
  EXPECT_EQ(Redraws(), 2u);
  EXPECT_TRUE(c.Ticked("mnuViewTransferInDrive"));
}

TEST_F(SineViewMenu, EveryViewItemAndSpinButtonHasAHandler) {
  CommandTable table;
  RegisterViewCommands(table);
  for (const MenuEntry& e : MainMenuTree()) {
    const std::string name = e.name;
    if (e.separator || name.rfind("mnuView", 0) != 0) continue;
    // Submenu titles open their menus.
    if (name == "mnuView" || name == "mnuViewAve" || name == "mnuViewTransfer" || name == "mnuViewTransferOut" ||
        name == "mnuViewTransferIn" || name == "mnuViewDisplay" || name == "mnuViewPlotColor" ||
        name == "mnuViewXaxis" || name == "mnuViewYaxis")
      continue;
    EXPECT_TRUE(table.count(name)) << name;
  }
  for (const char* spin : {"spnDirection", "spnFreq", "spnLevel"}) {
    for (const char* event : {"_SpinUp", "_SpinDown"}) EXPECT_TRUE(table.count(std::string(spin) + event)) << spin << event;
  }
}

struct FreqCase {
  const char* event;
  float from, to;
};

TEST_F(SineViewMenu, FrequencySpinStepsAHertzFromTenUpAndATenthBelowNeverReachingZero) {
  const FreqCase cases[] = {
      {"spnFreq_SpinDown", 10, 9},    {"spnFreq_SpinDown", 9, 8.9f}, {"spnFreq_SpinUp", 9.9f, 10},
      {"spnFreq_SpinUp", 10, 11},     {"spnFreq_SpinDown", 0.15f, 0.1f}, {"spnFreq_SpinDown", 0.1f, 0.1f},
  };
  for (const FreqCase& k : cases) {
    SCOPED_TRACE(testing::Message() << k.event << " " << k.from);
    r.DriveFrequency = k.from;
    Click(k.event);
    EXPECT_NEAR(r.DriveFrequency, k.to, 1e-5);
  }
  r.DriveFrequency = 50;
  Click("spnFreq_SpinDown");
  EXPECT_EQ(c.Caption("LblFreq"), " 49.0") << "a step down shows at once";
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
      {2, 0.1f, "spnLevel_SpinUp", 1, 5, 1.1f, 5, 0.1f},
      {2, 0.1f, "spnLevel_SpinDown", 1.1f, 5, 1, 5, 0.1f},
      {3, 0.1f, "spnLevel_SpinUp", 1, 5, 1.1f, 5, 0.1f},
      {1, 0.1f, "spnLevel_SpinUp", 1, 0.5f, 1, 0.6f, 0.1f},
      {1, 0.1f, "spnLevel_SpinDown", 1, 0.05f, 1, 0, 0.1f},
      {2, 0, "spnLevel_SpinUp", 1, 5, 1.1f, 5, 0.1f},
      {2, -0.5f, "spnLevel_SpinDown", 1.1f, 5, 1, 5, 0.1f},
      {1, kNaN, "spnLevel_SpinUp", 1, 1, 1, 1.1f, 0.1f},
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

TEST_F(SineViewMenu, DirectionSpinSetsTheDirectionAndLeavesTheMenuMarks) {
  const bool up = c.Ticked("mnuRunDirUp");
  Click("spnDirection_SpinDown");
  EXPECT_EQ(r.SweepDirection, 1);
  EXPECT_EQ(c.Ticked("mnuRunDirUp"), up);
  Click("spnDirection_SpinUp");
  EXPECT_EQ(r.SweepDirection, 2);
}

}  // namespace
}  // namespace qtx::sine
