#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "sine/core/tests/sine_core_fixture.h"
#include "sine/core/window_names.h"

namespace qtx::sine {
namespace {

TEST(SineRunLoop, ChangedRateTakesEffectWithTheNextPassAndABadOneKeepsIt) {
  CoreProgram c;
  c.Start();
  c.p.setup[UpdateRate] = 10;
  c.Pass();
  EXPECT_EQ(c.p.window.timers[names::kTmrUpdate].intervalMs, 100);
  c.p.setup[UpdateRate] = 0;
  c.Pass();
  EXPECT_EQ(c.p.window.timers[names::kTmrUpdate].intervalMs, 100);
}

TEST(SineRunLoop, StatusPanelOnTheFourthPassThenEveryTwentyFive) {
  CoreProgram c;
  c.Start();
  c.Passes(3);
  EXPECT_EQ(c.p.run.LoopTick, 4);
  EXPECT_EQ(c.Caption(names::kLblLL), "");
  c.Pass();
  EXPECT_EQ(c.Caption(names::kLblLL), " L.LIMIT = 5. Hz.");
  c.p.window.SetCaption(names::kLblLL, "");
  c.Passes(24);
  EXPECT_EQ(c.Caption(names::kLblLL), "");
  c.Pass();
  EXPECT_EQ(c.Caption(names::kLblLL), " L.LIMIT = 5. Hz.");
}

TEST(SineRunLoop, PassesGoOnWhileACommandsBoxIsOpen) {
  CoreProgram c;
  c.Start();
  StartServo(c.p);
  RunSweep(c.p);
  const float before = c.p.run.DriveFrequency;
  int passesInside = 0;
  c.dialogs.whileOpen = [&](const ShownBox&) {
    for (int i = 0; i < 10; ++i, ++passesInside) c.Pass();
  };
  HandleKeyCommand(c.p, 'W');  // the Origin box
  ASSERT_EQ(c.dialogs.MessageTexts().size(), 1u);
  EXPECT_EQ(passesInside, 10);
  EXPECT_GT(c.p.run.DriveFrequency, before) << "the sweep went on behind the box";
}

// The pass that draws the traces floors the drive, with or without a plot
// to draw on: in Manual control with the servo off nothing else does.
TEST(SineRunLoop, TheTracesPassFloorsTheDriveWhateverIsDrawn) {
  for (const bool plot : {true, false}) {
    SCOPED_TRACE(plot);
    CoreProgram c;
    c.Start();
    if (!plot) c.p.io.plot = nullptr;
    c.p.setup[ControlMode] = 1;
    c.Passes(8 - c.p.run.LoopTick);
    c.p.run.DriveLevel = 0.00005f;
    c.Pass();
    EXPECT_EQ(c.p.run.DriveLevel, 0.00005f) << "pass 9 leaves the drive";
    c.Pass();
    EXPECT_EQ(c.p.run.DriveLevel, 0.0001f) << "the traces' pass floors it";
  }
}

// Where the pass applies the remote overrides: the level only while the
// servo is on, after the profile's level; the frequency after the sweep's
// step, so the card is driven at the overriding frequency exactly, the sweep
// standing under it.
TEST(SineRunLoop, RemoteOverridesTakeTheirPlacesInThePass) {
  struct Case {
    const char* name;
    bool servoOn;
    bool levelOn, freqOn;
    float reference, frequency;  // after the pass; -1: not the remote's
  };
  const Case cases[] = {
      {"LevelWithTheServoOn", true, true, false, 5, -1},
      {"LevelWithTheServoOff", false, true, false, -1, -1},
      {"FrequencyWhileSweeping", true, false, true, -1, 100},
  };
  for (const Case& k : cases) {
    CoreProgram c;
    c.Start();
    if (k.servoOn) StartServo(c.p);
    RunSweep(c.p);
    c.p.run.RemoteLevel = 5;
    c.p.run.RemoteFreq = 100;
    c.p.run.RemoteLevelOn = k.levelOn;
    c.p.run.RemoteFreqOn = k.freqOn;
    c.Pass();
    if (k.reference >= 0) {
      EXPECT_EQ(c.p.run.ReferenceLevel, k.reference) << k.name;
    } else {
      EXPECT_NE(c.p.run.ReferenceLevel, 5) << k.name;
    }
    if (k.frequency >= 0) {
      EXPECT_EQ(c.p.run.DriveFrequency, k.frequency) << k.name;
    }
  }
}

// A remote frequency holds the drive, and the sweep stands under it: at the
// lower limit (or the upper) a sweep stepped from it at every pass would
// count a half sweep at every pass and read " FINISHED" within a second,
// having swept nothing; sweeping, it would creep from the frequency the servo
// holds until the servo started again there, pass after pass.
TEST(SineRunLoop, ASweepStandsUnderARemoteFrequency) {
  for (const float hz : {5.0f, 5000.0f, 100.0f}) {
    SCOPED_TRACE(hz);
    CoreProgram c;
    c.Start();
    StartServo(c.p);
    RunSweep(c.p);
    c.p.run.RemoteFreq = hz;
    c.p.run.RemoteFreqOn = true;
    c.Passes(500);  // 10 s
    EXPECT_TRUE(c.p.run.SweepRunning()) << "the test ended";
    EXPECT_EQ(c.p.run.Run.lastEnd, RunEnd::None);
    EXPECT_LE(c.p.run.HalfSweeps, 1);
    EXPECT_EQ(c.p.run.DriveFrequency, hz);
    EXPECT_EQ(c.p.run.ServoFrequency, hz) << "the servo started again";
    c.p.run.RemoteFreqOn = false;
    c.Passes(50);
    EXPECT_GT(std::fabs(c.p.run.DriveFrequency - hz), 0) << "let go, the sweep goes on";
  }
}

class SineRemotePass : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("sine_loop_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    c.p.io.paths.remoteCommandFile = (dir / "QTXControl.dat").string();
    c.Start();
    c.p.setup[SoftwareRemote] = 1;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void Post(const std::string& text) { std::ofstream(c.p.io.paths.remoteCommandFile, std::ios::binary) << text; }
  std::filesystem::path dir;
  CoreProgram c;
};

// The pass only takes the remote key; its box opens once the pass has
// ended, when the window runs what the pass took. That the passes then go on
// behind the box, on the window's real timer, SineSupervision shows.
TEST_F(SineRemotePass, ARemoteKeyIsTakenByThePassAndItsBoxOpensAfterIt) {
  Post("0\r\n\"w\"\r\n");
  bool inPass = true, boxInsidePass = true;
  c.dialogs.whileOpen = [&](const ShownBox&) { boxInsidePass = inPass; };
  OnUpdateTimer(c.p);
  inPass = false;
  EXPECT_TRUE(c.dialogs.shown.empty()) << "the box opened inside the pass";
  EXPECT_FALSE(c.p.taken.Empty());
  c.p.taken.RunAll(c.p);
  ASSERT_EQ(c.dialogs.MessageTexts().size(), 1u);
  EXPECT_EQ(c.dialogs.LastMessage()->title, "Origin");
  EXPECT_FALSE(boxInsidePass);
}

}  // namespace
}  // namespace qtx::sine
