// The View menu's marks and settings and the level spin button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "random/core/menu_commands.h"
#include "random/core/tests/random_plot_fixture.h"
#include "random/core/window_names.h"

namespace qtx::random {
namespace {

struct MenuProgram : PlotProgram {
  CommandTable commands;
  MenuProgram() { RegisterViewCommands(commands); }
  void Click(const std::string& name) {
    ASSERT_TRUE(commands.Contains(name)) << name;
    commands.Find(name)->run(p);
  }
};

struct MarkCase {
  const char* what;
  std::vector<std::string> clicks;
  std::vector<std::pair<std::string, bool>> marks;
  std::vector<std::pair<Slot, float>> slots;
  std::size_t clears;  // redraws (each erases the picture once)
};

TEST(RandomViewMenu, ItemsSetTheirMarksAndSettings) {
  const MarkCase cases[] = {
      {"Ch#2 on", {names::kViewResponse[1]}, {{names::kViewResponse[1], true}}, {{Ch2View, 2}}, 1},
      {"Ch#1 off", {names::kViewResponse[0]}, {{names::kViewResponse[0], false}}, {{Ch1View, 1}}, 1},
      {"Ch#4 on and off", {names::kViewResponse[3], names::kViewResponse[3]}, {{names::kViewResponse[3], false}}, {{Ch4View, 1}}, 2},
      {"average Ch#1 on, off, on", {names::kViewAverage[0], names::kViewAverage[0], names::kViewAverage[0]},
       {{names::kViewAverage[0], true}}, {{AverageMask, 1}}, 3},
      {"average Ch#1 and Ch#3, then Ch#1 off", {names::kViewAverage[0], names::kViewAverage[2], names::kViewAverage[0]},
       {{names::kViewAverage[0], false}, {names::kViewAverage[2], true}}, {{AverageMask, 4}}, 3},
      {"transfer Ch#1 then Ch#3", {names::kViewTransferOut[0], names::kViewTransferOut[2]},
       {{names::kViewTransferOut[0], false}, {names::kViewTransferOut[2], true}}, {{TransferChannel, 3}}, 2},
      {"transfer Ch#3 twice", {names::kViewTransferOut[2], names::kViewTransferOut[2]},
       {{names::kViewTransferOut[2], false}}, {{TransferChannel, 0}}, 2},
      {"white background", {names::kViewPlotWhite},
       {{names::kViewPlotWhite, true}, {names::kViewPlotBlack, false}}, {{PlotBackground, 1}}, 1},
      {"white then black", {names::kViewPlotWhite, names::kViewPlotBlack},
       {{names::kViewPlotWhite, false}, {names::kViewPlotBlack, true}}, {{PlotBackground, 0}}, 2},
      {"abort limits only toggle", {names::kViewAbort}, {{names::kViewAbort, false}}, {}, 0},
      {"drive spectrum only toggles", {names::kViewDrive}, {{names::kViewDrive, true}}, {}, 0},
      {"Ch#1 waveform only toggles", {names::kViewWaveform[0]}, {{names::kViewWaveform[0], true}}, {}, 0},
      {"Ch#3 waveform toggles and regrids", {names::kViewWaveform[2]}, {{names::kViewWaveform[2], true}}, {}, 0},
      {"transfer input changes nothing", {names::kViewTransferInDrive}, {{names::kViewTransferInDrive, true}}, {}, 0},
      {"refresh", {names::kViewRefresh}, {}, {}, 1},
      {"x zoom out at the widest", {names::kViewXaxisOut, names::kViewXaxisOut}, {}, {{XZoom, 4}}, 2},
      {"y zoom in", {names::kViewYaxisIn}, {}, {{YZoom, 2}}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MenuProgram t;
    for (const auto& item : c.clicks) t.Click(item);
    for (const auto& [item, on] : c.marks) EXPECT_EQ(t.p.window.Checked(item), on) << item;
    for (const auto& [slot, value] : c.slots) EXPECT_EQ(t.p.setup[slot], value) << slot;
    EXPECT_EQ(t.surface.Count(DrawRecord::Kind::Clear), c.clears);
    EXPECT_TRUE(t.dialogs.shown.empty());
  }
}

TEST(RandomViewMenu, WaveformItemsOfChannelsTwoToFourRedrawTheGridOverThePicture) {
  MenuProgram t;
  t.Click(names::kViewWaveform[1]);
  EXPECT_GT(t.surface.CountLines(kGrid), 0u);
  EXPECT_EQ(t.surface.CountLines(kWhite), 0u);  // no profile: the picture is not erased
  t.surface.ClearRecords();
  t.Click(names::kViewWaveform[0]);
  EXPECT_TRUE(t.surface.records.empty());
}

TEST(RandomViewMenu, BackgroundItemsRepaintThePictureAndTheProfileInContrast) {
  MenuProgram t;
  t.surface.SetBackColor(kBlack);
  t.Click(names::kViewPlotWhite);
  EXPECT_EQ(t.surface.BackColor(), kWhite);
  EXPECT_EQ(t.surface.CountLines(kBlack), 3u);
  t.surface.ClearRecords();
  t.Click(names::kViewPlotBlack);
  EXPECT_EQ(t.surface.BackColor(), kBlack);
  EXPECT_EQ(t.surface.CountLines(kWhite), 3u);
}

TEST(RandomViewMenu, ChannelThreeAndFourWarnWhileATestRunsWhicheverWayTheyGo) {
  const std::string warning =
      "Channel #3 or #4 must be selected before a test is started or the plot will be in error; "
      "please restart the test";
  MenuProgram t;
  t.Click(names::kViewResponse[2]);
  t.Click(names::kViewResponse[1]);
  EXPECT_TRUE(t.dialogs.shown.empty());
  t.p.run.Run.phase.drive = RunDrive::Starting;
  t.Click(names::kViewResponse[2]);  // unchecks
  t.Click(names::kViewResponse[3]);  // checks
  t.Click(names::kViewResponse[1]);
  ASSERT_EQ(t.dialogs.MessageTexts(), (std::vector<std::string>{warning, warning}));
  EXPECT_EQ(t.dialogs.LastMessage()->icon, MsgIcon::Warning);
  EXPECT_EQ(t.dialogs.LastMessage()->buttons, MsgButtons::Ok);
  EXPECT_EQ(t.dialogs.LastMessage()->title, "");
  EXPECT_EQ(t.p.setup[Ch3View], 1);
  EXPECT_EQ(t.p.setup[Ch4View], 2);
}

struct SpinCase {
  const char* what;
  float controlMode, manualStep;
  bool up;
  float levelFactor, manualLevel, storedStep;
  float abortDb = 6;
  bool refused = false;
};

// A click steps the level of the control mode, or is refused whole at the
// level factor's bound, the abort band (at most 20 dB) less its margin of
// 3 dB: nothing changes, and the panel says so.
TEST(RandomSpinButton, StepsTheLevelOfTheControlModeByOnePlusTheManualStep) {
  const SpinCase cases[] = {
      {"up", 2, 0.1f, true, 1.1f, 1, 0.1f},
      {"down", 3, 0.1f, false, 1 / 1.1f, 1, 0.1f},
      {"manual up", 1, 0.1f, true, 1, 1.1f, 0.1f},
      {"manual down by a larger step", 1, 0.5f, false, 1, 1 / 1.5f, 0.5f},
      {"step 0 becomes 0.1", 2, 0, true, 1.1f, 1, 0.1f},
      {"negative step becomes 0.1", 2, -1.5f, false, 1 / 1.1f, 1, 0.1f},
      // 3 dB is a factor of 1.4125.
      {"up to just inside 6 dB less 3", 2, 0.41f, true, 1.41f, 1, 0.41f},
      {"up past 6 dB less 3", 2, 0.42f, true, 1, 1, 0.42f, 6, true},
      {"down to just inside 6 dB less 3", 3, 0.41f, false, 1 / 1.41f, 1, 0.41f},
      {"down past 6 dB less 3", 3, 0.42f, false, 1, 1, 0.42f, 6, true},
      // A band of 3 dB leaves no room.
      {"band of the margin", 2, 0.01f, true, 1, 1, 0.01f, 3, true},
      // A band not judged (above 20 dB) is taken as 20: 17 dB is 7.079.
      {"unjudged band up to 17 dB", 2, 6.07f, true, 7.07f, 1, 6.07f, 30},
      {"unjudged band past 17 dB", 2, 6.09f, true, 1, 1, 6.09f, 30, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MenuProgram t;
    t.p.setup[ControlMode] = c.controlMode;
    t.p.setup[ManualStep] = c.manualStep;
    t.p.setup[AbortLimitDb] = c.abortDb;
    t.p.run.LoopCount = 5;
    t.Click(c.up ? names::kSpinUp : names::kSpinDown);
    EXPECT_FLOAT_EQ(t.p.run.LevelFactor, c.levelFactor);
    EXPECT_FLOAT_EQ(t.p.run.ManualLevel, c.manualLevel);
    EXPECT_FLOAT_EQ(t.p.setup[ManualStep], c.storedStep);
    // The averages restart at a new level; a refused click leaves them.
    EXPECT_EQ(t.p.run.LoopCount, c.refused ? 5 : 0);
    UpdateStatusPanel(t.p);
    EXPECT_EQ(t.p.window.Caption(names::kLblControlMode) == " LEVEL AT LIMIT", c.refused)
        << t.p.window.Caption(names::kLblControlMode);
  }
}

// A profile of 0.02 g rms with an abort band not judged: held DOWN stops
// where Gref would stop reading as a number (".01" at 0.005 g), whatever
// the band allows, and says so.
TEST(RandomSpinButton, DownStopsWhereAReferenceReadoutWouldReadNoNumber) {
  MenuProgram t;
  t.p.setup[AbortLimitDb] = 30;
  t.p.live.ProfileRms = 0.02f;
  t.p.live.ReferenceVel = 0.05f;
  t.p.live.ReferenceDisp = 1;
  for (int i = 0; i < 60; ++i) t.Click(names::kSpinDown);
  UpdateStatusPanel(t.p);
  EXPECT_GE(t.p.run.LevelFactor, 0.25f);
  EXPECT_LT(t.p.run.LevelFactor, 0.25f * 1.1f);
  EXPECT_EQ(t.p.window.Caption(names::kLblAref), " Gref = .01 G-RMS ");
  EXPECT_EQ(t.p.window.Caption(names::kLblControlMode), " LEVEL AT LIMIT");
}

// Held UP stops a margin of 3 dB short of each system limit, in the units
// in force, as it does of the band: here Gref 2 G-RMS against 3.2 G (one
// click of 1.1 leaves 3.11 with the margin; a second would ask 3.42),
// Dref 40 MILS against 64 MILS, Vref 3 IPS-PK against 4.8 IPS-PK.
TEST(RandomSpinButton, UpStopsShortOfEachSystemLimit) {
  const std::pair<Slot, float> limits[] = {{MaxAcceleration, 3.2f}, {MaxDisplacement, 64}, {MaxVelocity, 4.8f}};
  for (const auto& [slot, limit] : limits) {
    SCOPED_TRACE(slot);
    MenuProgram t;
    t.p.setup[AbortLimitDb] = 30;
    t.p.live.ProfileRms = 2;
    t.p.live.ReferenceVel = 3;
    t.p.live.ReferenceDisp = 40;
    for (const auto& other : limits) t.p.setup[other.first] = 1000;
    t.p.setup[slot] = limit;
    for (int i = 0; i < 10; ++i) t.Click(names::kSpinUp);
    EXPECT_FLOAT_EQ(t.p.run.LevelFactor, 1.1f);
    UpdateStatusPanel(t.p);
    EXPECT_EQ(t.p.window.Caption(names::kLblControlMode), " LEVEL AT LIMIT");
  }
}

// A click refused at the bound says so over the control mode, but not over
// an end's words, which say why the shaker stopped and stand until the next
// start, nor in demo mode, where the label always says so.
TEST(RandomSpinButton, ARefusedClickLeavesAnEndsWordsStanding) {
  struct Case {
    const char* what;
    RunEnd lastEnd;
    int abortCode;
    bool demo;
    const char* label;
  };
  const Case cases[] = {
      {"no end", RunEnd::None, 0, false, " LEVEL AT LIMIT"},
      {"stopped", RunEnd::Stop, 0, false, " LEVEL AT LIMIT"},
      {"a setup change", RunEnd::SetupChanged, 0, false, " SETUP CHANGED"},
      {"an abort limit", RunEnd::Abort, 3, false, "   >D LIMIT  "},
      {"demo mode", RunEnd::None, 0, true, " DEMO MODE  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MenuProgram t;
    t.p.setup[AbortLimitDb] = 3;  // no room: every click is refused
    t.p.run.Run.lastEnd = c.lastEnd;
    t.p.run.AbortCode = c.abortCode;
    t.p.run.AbortText = AbortTextFor(c.abortCode);
    t.p.run.DemoMode = c.demo;
    t.Click(names::kSpinDown);
    ASSERT_FLOAT_EQ(t.p.run.LevelFactor, 1);
    UpdateStatusPanel(t.p);
    EXPECT_EQ(t.p.window.Caption(names::kLblControlMode), c.label);
  }
}

}  // namespace
}  // namespace qtx::random
