#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "sine/core/tests/sine_core_fixture.h"
#include "sine/core/window_names.h"

namespace qtx::sine {
namespace {

class SineRemoteFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("sine_remote_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    path = (dir / "QTXControl.dat").string();
    c.p.io.paths.remoteCommandFile = path;
    c.Start();
    c.p.setup[SoftwareRemote] = 1;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void Post(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  std::string File() {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::filesystem::path dir;
  std::string path;
  CoreProgram c;
};

TEST_F(SineRemoteFile, StartServoOnceThenAcknowledged) {
  Post("1\r\n");
  c.Pass();
  EXPECT_TRUE(c.p.run.ServoOn());
  EXPECT_EQ(File().substr(0, 13), "0\r\n\"\"\r\n0\r\n0\r\n");
  EXPECT_EQ(File().substr(File().size() - 5), "\r\n5\r\n") << "line 6 the drive frequency";
  HandleCommand(c.p, names::kRunServoOff);
  c.Pass();
  EXPECT_FALSE(c.p.run.ServoOn()) << "the acknowledgement cleared the command";
}

TEST_F(SineRemoteFile, OverridesStayOnThroughTheAcknowledgement) {
  StartServo(c.p);
  Post("48\r\n\"\"\r\n5\r\n100\r\n");
  c.Passes(3);
  EXPECT_TRUE(c.p.run.RemoteLevelOn);
  EXPECT_TRUE(c.p.run.RemoteFreqOn);
  EXPECT_EQ(c.p.run.DriveFrequency, 100);
  EXPECT_EQ(c.p.run.ReferenceLevel, 5);
  EXPECT_EQ(File().substr(0, 4), "48\r\n");
  EXPECT_NE(File().find("\r\n100\r\n"), std::string::npos);
}

TEST_F(SineRemoteFile, LevelOverrideWithRunCommand) {
  Post("19\r\n\"\"\r\n1\r\n");
  c.Pass();
  EXPECT_TRUE(c.p.run.SweepRunning());
  EXPECT_TRUE(c.p.run.RemoteLevelOn);
  EXPECT_EQ(File().substr(0, 4), "16\r\n");
}

// A remote frequency outside the sweep's limits, or a level beyond what a
// profile may ask for, is refused with its whole request: the card never
// gets the frequency, the sweep does not end as if it were done, the file
// answers with what stands (no override, line 1 "0") as for a request not
// taken, and the panel says which number was refused.
TEST_F(SineRemoteFile, OverridesBeyondTheLimitsAreRefused) {
  struct Case {
    const char* file;
    const char* words;
  };
  const Case cases[] = {{"48\r\n\"\"\r\n.5\r\n3.4E+38\r\n", " FREQ. REFUSED"},
                        {"32\r\n\"\"\r\n.5\r\n5001\r\n", " FREQ. REFUSED"},
                        {"32\r\n\"\"\r\n.5\r\n4.9\r\n", " FREQ. REFUSED"},
                        {"17\r\n\"\"\r\n3.4E+38\r\n", " LEVEL REFUSED"}};
  StartServo(c.p);
  RunSweep(c.p);
  c.Pass();  // the start at the lower limit counts half a sweep
  const int halfSweeps = c.p.run.HalfSweeps;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.file);
    Post(k.file);
    c.Pass();
    EXPECT_EQ(c.Caption(names::kLblControl), k.words);
    c.Passes(4);
    EXPECT_FALSE(c.p.run.RemoteFreqOn);
    EXPECT_FALSE(c.p.run.RemoteLevelOn);
    EXPECT_LT(c.p.run.DriveFrequency, 10);
    EXPECT_EQ(c.p.run.HalfSweeps, halfSweeps);
    EXPECT_TRUE(c.p.run.ServoOn());
    EXPECT_EQ(File().substr(0, 13), "0\r\n\"\"\r\n0\r\n0\r\n") << "not answered as a request not taken";
  }
  Post("32\r\n\"\"\r\n.5\r\n5000\r\n");
  c.Passes(2);  // taken by the first, in force from the next
  EXPECT_EQ(c.p.run.DriveFrequency, 5000) << "the upper limit itself is within the sweep";
}

// A level put in force keeps 1 dB (x0.9) under the system limits wherever it
// will be driven: at the remote frequency of the same request, or else at
// every frequency the sweep will still pass (5 to 5000 Hz here), which it is
// held at. 1000 mils pk-pk hold 1.279 G at 5 Hz and 7.99 G at 12.5 Hz;
// 100 in/s hold 162.7 G at 100 Hz; 200 G is the acceleration limit. A
// request beyond is refused whole: the level in force stays, the file
// answers with what stands, the panel says " LEVEL REFUSED".
TEST_F(SineRemoteFile, ALevelBeyondASystemLimitIsRefusedAndTheLevelInForceKept) {
  struct Case {
    float driveHz;
    const char* file;
    bool refused;
  };
  const Case cases[] = {
      {382, "16\r\n\"\"\r\n1.2\r\n", true},           {382, "16\r\n\"\"\r\n1.1\r\n", false},
      {5.4f, "16\r\n\"\"\r\n20\r\n100\r\n", true},      {382, "48\r\n\"\"\r\n150\r\n100\r\n", true},
      {382, "48\r\n\"\"\r\n140\r\n100\r\n", false},     {382, "48\r\n\"\"\r\n7.5\r\n12.5\r\n", true},
      {382, "48\r\n\"\"\r\n7\r\n12.5\r\n", false},       {382, "48\r\n\"\"\r\n181\r\n5000\r\n", true},
      {382, "48\r\n\"\"\r\n179\r\n5000\r\n", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.file);
    StartServo(c.p);
    c.p.run.RemoteLevelOn = false;
    c.p.run.RemoteFreqOn = false;
    c.p.run.RemoteLevel = 1;
    c.p.run.RefusalText.clear();
    c.p.run.DriveFrequency = k.driveHz;
    Post(k.file);
    c.Pass();
    EXPECT_EQ(c.p.run.RemoteLevelOn, !k.refused);
    if (k.refused) {
      EXPECT_EQ(c.p.run.RemoteLevel, 1) << "the level in force was replaced";
      EXPECT_EQ(File().substr(0, 10), "0\r\n\"\"\r\n1\r\n") << "not answered as a request not taken";
      EXPECT_EQ(c.Caption(names::kLblControl), " LEVEL REFUSED");
    } else {
      EXPECT_NE(c.p.run.RemoteLevel, 1);
      EXPECT_EQ(File().substr(0, 2), k.file[0] == '4' ? "48" : "16");
    }
  }
}

// A refused request is never taken later, when the sweep stands where the
// level would pass (the limits moved up out of the displacement segment),
// and the panel's words give way to the state after a few seconds.
TEST_F(SineRemoteFile, ARefusedLevelIsNeverTakenLater) {
  StartServo(c.p);
  RunSweep(c.p);
  c.Pass();
  Post("16\r\n\"\"\r\n20\r\n100\r\n");
  c.Pass();
  ASSERT_FALSE(c.p.run.RemoteLevelOn);
  EXPECT_EQ(c.Caption(names::kLblControl), " LEVEL REFUSED");
  c.p.setup[LowerFreqLimit] = 1000;
  c.p.run.DriveFrequency = 1000;
  c.Passes(400);  // 8 s
  EXPECT_FALSE(c.p.run.RemoteLevelOn) << "the refused level was taken later";
  EXPECT_NE(c.p.run.ReferenceLevel, 20);
  EXPECT_EQ(c.Caption(names::kLblControl), " CONTROL");
}

TEST_F(SineRemoteFile, KeyCharacterRunsTheKeyCommand) {
  c.p.run.DriveFrequency = 300;
  c.p.run.HalfSweeps = 3;
  Post("0\r\n\"l\"\r\n");
  c.Pass();
  EXPECT_EQ(c.p.run.DriveFrequency, 5);
  EXPECT_EQ(c.p.run.HalfSweeps, 0);
}

TEST_F(SineRemoteFile, BadFilesAreSilentReadErrors) {
  const char* files[] = {"", "1E39\r\n", "3E9\r\n", "-3E9\r\n", "1\r\n\"\"\r\n1E39\r\n"};
  for (const char* text : files) {
    Post(text);
    c.Pass();
    EXPECT_FALSE(c.p.run.ServoOn()) << text;
    EXPECT_EQ(File(), text) << "left as it was: " << text;
  }
  EXPECT_TRUE(c.dialogs.shown.empty());
}

TEST_F(SineRemoteFile, OnlyTheNumberKeepsTheOtherLines) {
  c.p.run.RemoteLevel = 7;
  c.p.run.RemoteFreq = 77;
  StartServo(c.p);
  Post("2");
  c.Pass();
  EXPECT_FALSE(c.p.run.ServoOn());
  EXPECT_EQ(File().substr(0, 14), "0\r\n\"\"\r\n7\r\n77\r\n");
}

struct LineCase {
  const char* name;
  std::int16_t word;
  bool demo;
  bool servoOn, sweepRunning;
};

TEST(SineRemoteLines, HighestActiveLineActsAndDemoModeIgnoresThem) {
  const LineCase cases[] = {
      {"Line5StartsServo", 0xEF, false, true, false},
      {"Lines5And8OnlyHold", 0x6F, false, false, false},
      {"Line7RunsSweep", 0xBF, false, false, true},
      {"Line4DoesNothing", 0xF7, false, false, false},
      {"IdleWord", 0xFF, false, false, false},
      {"DemoModeIgnoresLine7", 0xBF, true, false, false},
  };
  for (const LineCase& k : cases) {
    CoreProgram c;
    c.Start();
    c.p.setup[RemoteControls] = 2;
    c.p.run.DemoMode = k.demo;
    c.card.SetDigitalWord(k.word);
    c.p.card.DigitalInputWord = k.word;
    c.Pass();
    EXPECT_EQ(c.p.run.ServoOn(), k.servoOn) << k.name;
    EXPECT_EQ(c.p.run.SweepRunning(), k.sweepRunning) << k.name;
  }
}

// A line held active keeps its command in effect: Servo On given once lets
// the drive ramp up from its start instead of starting it again at every
// pass (and asks the auto-save name once); Sweep Run given once lets the
// under-test grace run out.
TEST(SineRemoteLines, AHeldLineKeepsItsCommandInEffect) {
  for (const std::int16_t word : {std::int16_t{0xEF}, std::int16_t{0xBF}}) {
    CoreProgram c;
    c.Start();
    c.p.setup[AutoSave] = 1;
    c.p.setup[RemoteControls] = 2;
    c.p.setup[OpenLoopTrip] = -1000;  // the recording card answers nothing
    c.p.run.DemoMode = false;
    c.card.SetDigitalWord(word);
    c.Passes(50);
    if (word == 0xEF) {
      EXPECT_TRUE(c.p.run.ServoOn());
      EXPECT_GT(c.p.run.DriveLevel, 0.001f) << "Servo On started again at every pass";
      EXPECT_EQ(c.dialogs.shown.size(), 1u) << "the auto-save name asked again";
    } else {
      EXPECT_TRUE(c.p.run.SweepRunning());
      EXPECT_GT(c.p.run.SweepClock.SegmentSeconds(c.clock.MonotonicSeconds()), 0.9)
          << "Sweep Run started again at every pass, and with it the under-test grace";
    }
  }
}

// A line still held when its run stops (an abort, a finished test, the
// operator's Servo Off or Hold) does not start it again: one activation,
// one run, until the line is released and raised again.
TEST(SineRemoteLines, AHeldLineDoesNotStartItsRunAgainOnceItStopped) {
  for (const std::int16_t word : {std::int16_t{0xEF}, std::int16_t{0xBF}}) {
    CoreProgram c;
    c.Start();
    c.p.setup[RemoteControls] = 2;
    c.p.setup[OpenLoopTrip] = -1000;  // the recording card answers nothing
    c.p.run.DemoMode = false;
    c.card.SetDigitalWord(word);
    c.Passes(5);
    const auto run = [&] { return word == 0xEF ? c.p.run.ServoOn() : c.p.run.SweepRunning(); };
    ASSERT_TRUE(run()) << word;
    AbortTest(c.p);
    c.Passes(20);
    EXPECT_FALSE(run()) << word << ": the held line started its run again after the abort";
    c.card.SetDigitalWord(0xFF);
    c.Passes(2);
    c.card.SetDigitalWord(word);
    c.Passes(2);
    EXPECT_TRUE(run()) << word << ": raised again, the line gives its run again";
  }
}

TEST(SineRemoteLines, PowerOnWordIsIdle) {
  CoreProgram c;
  c.Start();
  EXPECT_EQ(c.p.card.DigitalInputWord, 0xFF);
}

}  // namespace
}  // namespace qtx::sine

namespace qtx::sine {
namespace {

TEST(SineSoftwareRemote, TurningItOffGivesUpTheOverrides) {
  CoreProgram c;
  c.Start();
  HandleCommand(c.p, names::kInputsDllControl);
  EXPECT_EQ(c.p.setup[SoftwareRemote], 1);
  EXPECT_TRUE(c.Ticked(names::kInputsDllControl));
  c.p.run.RemoteLevelOn = true;
  c.p.run.RemoteFreqOn = true;
  HandleCommand(c.p, names::kInputsDllControl);
  EXPECT_EQ(c.p.setup[SoftwareRemote], 0);
  EXPECT_FALSE(c.p.run.RemoteLevelOn);
  EXPECT_FALSE(c.p.run.RemoteFreqOn);
}

}  // namespace
}  // namespace qtx::sine
