/*
 * Checks the state a random program holds straight after StartController, before any timer has
 * run: the whole setting vector, the profile and calibration tables, run and card fields, then the
 * window's menu marks, button colours, timers and first plot. Neither test calls StartSettled, so
 * the startup tick has not yet run. The expected setting vector is built from a sparse table in
 * which every unlisted slot is zero.
 */
#include <gtest/gtest.h>

#include "random/core/tests/random_core_fixture.h"
#include "random/core/window_names.h"

namespace qtx::random {
namespace {

// One entry of the sparse power-on table: a slot index into the setting vector and the value that
// slot must hold.
struct SlotCase {
  int slot;
  float value;
};

// The whole power-on setting vector; anything not listed starts at 0.
constexpr SlotCase kPowerOn[] = {
    {0, 2},      {1, 600},   {2, 6},    {3, 3},     {4, 3},   {5, 6},     {6, 3},   {7, 2},
    {8, 2},      {9, 10},    {10, 10},  {11, 1},    {12, 1},  {13, 2},    {14, 2},  {15, 25088},
    {16, 10},    {17, 100},  {18, 1000}, {19, 100}, {20, 1},  {21, 0},    {22, 0},  {28, 10},
    {29, 0.1f},  {30, 0},    {33, 0},   {34, 0},    {35, 0},  {37, 20},   {38, 0.5f}, {39, 10},
    {40, 10},    {41, 1},    {42, 1},   {43, 2},    {44, 1},  {45, 1},    {46, 1},  {47, 2},
    {48, 1},     {49, 1},    {50, 1},   {51, 3},    {52, 3},  {53, 0},    {55, 0},  {56, 0},
};

TEST(RandomDefaults, PowerOnStateAfterStartController) {
  CoreProgram c;
  StartController(c.p);
  const RandomProgram& p = c.p;

  // expected is value-initialised to all zeros, so only kPowerOn's slots are overwritten. The next
  // loop then compares every slot from 0 to kSetupSlots-1 and streams the failing slot's number.
  TestSetupVector expected{};
  for (const SlotCase& s : kPowerOn) expected[static_cast<std::size_t>(s.slot)] = s.value;
  for (int slot = 0; slot < kSetupSlots; ++slot) EXPECT_EQ(p.setup[slot], expected[static_cast<std::size_t>(slot)]) << "slot " << slot;

  // Rows 0 and 5 are zero in both columns. Rows 1 to 4 hold the default profile's four
  // breakpoints, read pairwise by row: for example, row 2 is 100 Hz at 0.1 and row 4 is 2000 Hz at
  // 0.001.
  const float hz[] = {0, 10, 100, 500, 2000, 0};
  const float asd[] = {0, 0.001f, 0.1f, 0.1f, 0.001f, 0};
  for (int row = 0; row <= 5; ++row) {
    EXPECT_EQ(p.setup.Profile[row].Frequency, hz[row]) << row;
    EXPECT_EQ(p.setup.Profile[row].Level, asd[row]) << row;
  }
  // Of all the rows, only row 1's mode is checked.
  EXPECT_EQ(p.setup.Profile[1].Mode, 3);
  for (int row = 0; row < ProfileTable::kRows; ++row) EXPECT_EQ(p.setup.Profile[row].AbortDb, 6);
  // Only entries 17 through 32, sixteen in all, start at 1; every other calibration entry starts
  // at 0.
  for (int i = 0; i < CalibrationTable::kSize; ++i) {
    EXPECT_EQ(p.setup.Calibration[i], (i >= 17 && i <= 32) ? 1.0f : 0.0f) << i;
  }

  EXPECT_EQ(p.run.EditionCode, 10);
  EXPECT_TRUE(p.run.DemoMode);
  EXPECT_FALSE(TestUnderWay(p));
  EXPECT_FALSE(AtFullLevel(p));
  EXPECT_TRUE(p.run.EqualizeOn);
  EXPECT_EQ(p.run.AbortCode, 0);
  EXPECT_EQ(p.run.LevelFactor, 1);
  EXPECT_EQ(p.run.ManualLevel, 1);
  EXPECT_EQ(p.run.DisplayChannel, 1);
  EXPECT_EQ(p.run.PrintColorMode, PrintColor::kNotChosen);
  // The start date comes from the fake clock, so it must equal the day that clock reports.
  EXPECT_EQ(p.run.StartDate, c.clock.Today());
  EXPECT_EQ(p.run.ProfileName, " DEFAULT PROFILE");
  // The title is a fixed leading text followed by exactly 29 underscores.
  EXPECT_EQ(p.run.TestTitle, "          RESPONSE PLOT FOR TEST # " + std::string(29, '_'));
  EXPECT_EQ(p.card.CardBaseAddress, 25088);
  EXPECT_EQ(p.card.SampleClockCode, 171);
  EXPECT_EQ(p.card.AdcMidScale, 2048);
  for (int ch = 1; ch <= 4; ++ch) EXPECT_EQ(p.card.InputGainWord[static_cast<std::size_t>(ch)], 200);
}

TEST(RandomDefaults, MainWindowAfterStartController) {
  CoreProgram c;
  StartController(c.p);
  // Stopped, in pretest and in equalize.
  for (const char* on : {names::kRunStop, names::kRunPretest, names::kRunEqual, names::kFileColorsMono,
                         names::kTestControlAverage, names::kTestAbort, names::kViewAbort, names::kTestDemo,
                         names::kProfileFreq2000, names::kProfileFilterRect, names::kTestRateNormal,
                         names::kUnitsEnglish, names::kTestControlChannel[0], names::kViewPlotBlack}) {
    EXPECT_TRUE(c.Ticked(on)) << on;
  }
  for (const char* off : {names::kRunStart, names::kRunFulltest, names::kRunHold, names::kFileColorsColors,
                          names::kTestAutoPrint, names::kTestAutoSave, names::kTestSpectral, names::kInputsRemote,
                          names::kInputsDllControl, names::kInputsCurrent[0]}) {
    EXPECT_FALSE(c.Ticked(off)) << off;
  }
  for (const char* red : {names::kCmdStop, names::kCmdPreTest, names::kCmdEqual}) EXPECT_TRUE(c.Red(red)) << red;
  for (const char* black : {names::kCmdStart, names::kCmdFullTest, names::kCmdHold}) EXPECT_FALSE(c.Red(black)) << black;
  EXPECT_FALSE(c.p.window.images[names::kImgSine]);
  EXPECT_TRUE(c.p.window.timers[names::kTimerStartup].enabled);
  EXPECT_EQ(c.p.window.timers[names::kTimerStartup].intervalMs, 7000);
  EXPECT_TRUE(c.p.window.timers[names::kTmrUpdate].enabled);
  EXPECT_EQ(c.p.window.timers[names::kTmrUpdate].intervalMs, 100);
  EXPECT_FALSE(c.p.window.Label(names::kLblCursor).visible);
  // Edition 10 keeps the form's caption until the first tick.
  EXPECT_EQ(c.p.window.caption, "QTX-4 DIGITAL RANDOM CONTROLLER ");
  // Grid and profile are on the plot; demo mode loaded no converter.
  EXPECT_GT(c.surface.Count(DrawRecord::Kind::Line), 0u);
  // In demo mode no converter is loaded, so neither of these card commands appears on the
  // recording card.
  EXPECT_EQ(c.card.Count("LOADMAX532"), 0u);
  EXPECT_EQ(c.card.Count("SHOCKTEST"), 0u);
}

}  // namespace
}  // namespace qtx::random
