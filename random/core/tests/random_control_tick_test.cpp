/*
 * Tests one update-timer tick of the core program: when a new update rate takes effect, which card
 * routines run in demo and card mode, whether stopped or running, and in what order. They also
 * check that an abort shows in the same tick's status and when the spectral check rewrites the
 * test-title caption. The last test covers a remote start, which OnUpdateTimer only queues in
 * p.taken; the queued start then runs after the tick.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "random/core/tests/random_core_fixture.h"
#include "random/core/window_names.h"
#include "shared/testing/temp_folder.h"

namespace qtx::random {
namespace {

using ::testing::ElementsAre;

// The timer starts at 100 ms. A rate of 3 per second gives 1000 / 3 = 333 ms, applied only by the
// next tick.
TEST(RandomControlTick, NewRateTakesEffectFromTheNextTick) {
  CoreProgram c;
  c.StartSettled();
  c.p.setup[UpdateRate] = 3;
  EXPECT_EQ(c.p.window.timers[names::kTmrUpdate].intervalMs, 100);
  c.Tick();
  EXPECT_EQ(c.p.window.timers[names::kTmrUpdate].intervalMs, 333);
  // A zero rate is ignored: the interval stays at 333 ms and the timer stays enabled.
  c.p.setup[UpdateRate] = 0;
  c.Tick();
  EXPECT_EQ(c.p.window.timers[names::kTmrUpdate].intervalMs, 333);
  EXPECT_TRUE(c.p.window.timers[names::kTmrUpdate].enabled);
}

// Removes every copy of drop and keeps the order of the other names.
std::vector<std::string> Without(std::vector<std::string> routines, const std::string& drop) {
  routines.erase(std::remove(routines.begin(), routines.end(), drop), routines.end());
  return routines;
}

TEST(RandomControlTick, DemoModeTouchesNoDriveGainOrAcquisition) {
  CoreProgram c;
  c.StartSettled();
  c.Tick();
  EXPECT_TRUE(c.card.Calls().empty());  // stopped: nothing at all

  HandleCommand(c.p, names::kCmdStart);
  for (int i = 0; i < 3; ++i) c.Tick();
  for (const char* routine : {"NEWINPUTSET", "NEWINPUT", "LOADMAX532", "SHOCKTEST"}) {
    EXPECT_EQ(c.card.Count(routine), 0u) << routine;
  }
  // The FFT still runs on simulated blocks, so demo mode is tested by the absence of acquisition,
  // drive and gain calls, not by an empty call list.
  EXPECT_GT(c.card.Count("TBFFTDLL"), 0u);  // the simulated blocks are still analysed
}

TEST(RandomControlTick, CardModeStoppedTickWritesTheRegistersWithDriveZero) {
  CoreProgram c;
  c.StartSettled();
  c.p.run.DemoMode = false;
  c.Tick();
  const auto& calls = c.card.Calls();
  ASSERT_THAT(c.card.Routines(),
              ElementsAre("PORTOUT", "SHOCKTEST", "LOADMAX532", "LOADMAX532", "LOADMAX532", "LOADMAX532"));
  // calls[4] is the third LOADMAX532, register 3; with the test stopped its level is 0.
  EXPECT_EQ(calls[4].args, (std::vector<std::int32_t>{25089, 3, 4000, 0}));
}

TEST(RandomControlTick, CardModeRunningTickOrder) {
  CoreProgram c;
  c.StartSettled();
  c.p.run.DemoMode = false;
  c.p.setup[RemoteControls] = 0;  // remote lines read at the end
  HandleCommand(c.p, names::kCmdStart);
  c.card.ClearCalls();
  c.Tick();

  // FFT calls are dropped because they come between the card accesses. The size check ensures both
  // the first element and the last seven exist.
  const std::vector<std::string> routines = Without(c.card.Routines(), "TBFFTDLL");
  ASSERT_GE(routines.size(), 8u);
  EXPECT_EQ(routines.front(), "NEWINPUTSET");  // the block comes first
  const std::vector<std::string> tail(routines.end() - 7, routines.end());
  EXPECT_THAT(tail, ElementsAre("PORTOUT", "SHOCKTEST", "LOADMAX532", "LOADMAX532", "LOADMAX532",
                                "LOADMAX532", "NEWINPUT"));
  EXPECT_EQ(c.card.Last("NEWINPUT")->args, (std::vector<std::int32_t>{25088, 4}));
  EXPECT_GT(c.card.Calls("LOADMAX532")[2].args[3], 0);  // the servo's starting drive
}

// A negative displacement limit makes the first tick abort with code 3. The same tick's status
// update already shows ABORTED and the demo caption.
TEST(RandomControlTick, AbortInTheTickShowsInTheSameTicksStatus) {
  CoreProgram c;
  c.StartSettled();
  c.p.setup[MaxDisplacement] = -1;
  c.Tick();
  EXPECT_EQ(c.p.run.AbortCode, 3);
  EXPECT_EQ(c.dialogs.MessageTexts(), std::vector<std::string>{" >D LIMIT  "});
  EXPECT_EQ(c.Caption(names::kLblMode), "ABORTED");
  EXPECT_EQ(c.Caption(names::kLblControlMode), " DEMO MODE  ");
}

TEST(RandomControlTick, SpectralCheckOnlyWhileRunningAndNotInTheEndingTick) {
  CoreProgram c;
  c.StartSettled();
  c.p.setup[SpectralCheck] = 1;
  c.p.window.SetCaption(names::kLblTestTitle, "marker");
  c.Tick();
  EXPECT_EQ(c.Caption(names::kLblTestTitle), "marker");  // stopped

  c.p.setup[TestDuration] = 1;
  HandleCommand(c.p, names::kCmdStart);
  // Two seconds against a one-second duration makes this tick end the test. The spectral check
  // must then leave the title alone.
  c.clock.Advance(2);
  c.Tick();  // ends the test
  EXPECT_FALSE(TestUnderWay(c.p));
  EXPECT_EQ(c.Caption(names::kLblTestTitle), "marker");

  HandleCommand(c.p, names::kCmdStart);
  c.Tick();
  EXPECT_EQ(c.Caption(names::kLblTestTitle), c.p.run.TestTitle);
}

// OnUpdateTimer reads the command file and only queues the start in p.taken. The title stays
// "marker" until a later tick runs while the test is under way.
TEST(RandomControlTick, RemoteStartRunsAfterItsTickAndTheNextTickSeesIt) {
  testing_support::TempFolder dir;
  CoreProgram c;
  c.StartSettled();
  c.p.io.paths.remoteCommandFile = dir.File("QTXControl.dat");
  testing_support::TempFolder::Write(c.p.io.paths.remoteCommandFile, "1\r\n\"\"\r\n");
  c.p.setup[SoftwareRemote] = 1;
  c.p.setup[SpectralCheck] = 1;
  c.p.window.SetCaption(names::kLblTestTitle, "marker");
  OnUpdateTimer(c.p);
  EXPECT_FALSE(TestUnderWay(c.p));
  c.p.taken.RunAll(c.p);
  EXPECT_TRUE(TestUnderWay(c.p));
  EXPECT_EQ(c.Caption(names::kLblTestTitle), "marker");
  c.Tick();
  EXPECT_EQ(c.Caption(names::kLblTestTitle), c.p.run.TestTitle);
}

}  // namespace
}  // namespace qtx::random
