// Remote control of the shock program: the digital lines (highest active
// line acts, level-sensitive) and the remote-command file with its amplitude
// override, read, acknowledged and dispatched from the poll timer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "shock/core/tests/shock_core_fixture.h"
#include "shock/core/window_names.h"

namespace qtx::shock {
namespace {

namespace fs = std::filesystem;

class ShockRemoteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("shock_remote_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    prog.p.io.paths.remoteCommandFile = (dir / "QTXControl.dat").string();
    prog.Start();
  }
  void TearDown() override { fs::remove_all(dir); }

  void Write(const std::string& text) { std::ofstream(prog.p.io.paths.remoteCommandFile, std::ios::binary) << text; }
  std::string Read() const {
    std::ifstream in(prog.p.io.paths.remoteCommandFile, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void Poll() {
    prog.p.setup[SoftwareRemote] = 1;
    prog.Fire(names::kTmrPoll);
  }

  fs::path dir;
  CoreProgram prog;
};

TEST_F(ShockRemoteTest, RunCommandActsOnceAndIsAcknowledged) {
  Write("3\r\n\"\"\r\n");
  Poll();
  EXPECT_TRUE(prog.Ticked(names::kRunStart));
  EXPECT_EQ(Read(), "0\r\n\"\"\r\n0\r\n");
  FinishTest(prog.p);
  Poll();
  EXPECT_FALSE(prog.Ticked(names::kRunStart));
}

TEST_F(ShockRemoteTest, OverrideBitSetsTheAmplitudeUntilACommandWithoutIt) {
  Write("17\r\n\"\"\r\n40\r\n");
  Poll();
  EXPECT_TRUE(prog.Ticked(names::kRunEqual));
  EXPECT_TRUE(prog.p.run.RemoteLevelOn);
  EXPECT_EQ(Read(), "16\r\n\"\"\r\n40\r\n");
  RedrawPlot(prog.p);
  EXPECT_EQ(prog.p.run.ReferenceAmplitude, 40);
  EXPECT_EQ(prog.Caption(names::kLblControlMode), "RemoteControl");

  AbortTest(prog.p);
  Poll();
  EXPECT_TRUE(prog.p.run.RemoteLevelOn);
  EXPECT_FALSE(prog.Ticked(names::kRunEqual));

  Write("0\r\n\"\"\r\n40\r\n");
  Poll();
  EXPECT_FALSE(prog.p.run.RemoteLevelOn);
  RedrawPlot(prog.p);
  EXPECT_EQ(prog.p.run.ReferenceAmplitude, 15);
}

// The panel follows an override as soon as its request has run, not at the
// next redraw: switched on, and switched off by an abort command, whose own
// redraw comes before the override bit is applied.
TEST_F(ShockRemoteTest, ThePanelFollowsAnOverrideAtOnce) {
  const struct {
    const char* file;
    const char* mode;
    const char* gref;
  } steps[] = {{"16\r\n\"\"\r\n40\r\n", "RemoteControl", " Gref = 39.99 G-PK  "},
               {"2\r\n\"\"\r\n40\r\n", "  DEMO MODE", " Gref = 15. G-PK  "}};
  for (const auto& step : steps) {
    Write(step.file);
    Poll();
    EXPECT_EQ(prog.Caption(names::kLblControlMode), step.mode) << step.file;
    EXPECT_EQ(prog.Caption(names::kLblAref), step.gref) << step.file;
  }
}

// A remote level past a system limit fires nothing: the status line says
// so as soon as the request has run, with the numbers, and drops it when
// the override goes. Before, only the next press said it.
TEST_F(ShockRemoteTest, ARemoteLevelPastALimitIsSaidAtOnce) {
  const struct {
    const char* file;
    const char* status;
  } steps[] = {{"16\r\n\"\"\r\n150\r\n", " NO PULSE: Test D 2493 MILS > System D Limit 1000 MILS, V 197 > 100 IPS, A 150 > 100 G"},
               {"0\r\n\"\"\r\n150\r\n", ""}};
  for (const auto& step : steps) {
    Write(step.file);
    Poll();
    prog.p.taken.RunAll(prog.p);
    EXPECT_EQ(prog.Caption(names::kLblStatus), step.status) << step.file;
  }
}

struct LevelRequest {
  const char* name;
  std::function<void(ShockProgram&)> request;
  bool pretest;
  float amplitude;
};

class ShockRemoteLevelTest : public ShockRemoteTest, public ::testing::WithParamInterface<LevelRequest> {};

// The first pulse after an amplitude request is built (drive and input
// gains) and judged at the requested amplitude, with no redraw in between:
// by the remote file, by the override as the mailbox leaves it, by a setup
// amplitude changed under the program, at full level and in pretest.
TEST_P(ShockRemoteLevelTest, FirstPulseAfterTheRequestIsBuiltAndJudgedAtIt) {
  const LevelRequest& c = GetParam();
  ShockProgram& p = prog.p;
  EqualizeSystem(p);
  ASSERT_TRUE(p.run.Equalized);
  if (std::string(c.name) == "FromTheFile") {
    Write("19\r\n\"\"\r\n40\r\n");
    Poll();
  } else {
    c.request(p);
  }
  prog.RunTimers(0.3);
  ASSERT_EQ(p.run.PulseCount, 1);
  const float level = c.pretest ? static_cast<float>(1 / std::exp(0.115 * 6)) : 1.0f;
  EXPECT_EQ(p.run.ReferenceAmplitude, c.amplitude);
  EXPECT_FLOAT_EQ(p.run.InputLevelFraction, 10 * c.amplitude * level / 1000);
  const float answered = c.amplitude * level;
  EXPECT_NEAR(p.live.MeasuredPeakG, answered, 0.1 * answered);
  EXPECT_EQ(p.run.AbortCode, 0);
  EXPECT_EQ(prog.dialogs.MessageTexts(), std::vector<std::string>{});
}

void OverrideAt40(ShockProgram& p) {
  p.run.RemoteLevelOn = true;
  p.run.RemoteLevel = 40;
}

INSTANTIATE_TEST_SUITE_P(
    Requests, ShockRemoteLevelTest,
    ::testing::Values(LevelRequest{"FromTheFile", nullptr, false, 40},
                      LevelRequest{"OverrideThenStart", [](ShockProgram& p) { OverrideAt40(p); StartTest(p); }, false, 40},
                      LevelRequest{"OverrideThenPretest", [](ShockProgram& p) { OverrideAt40(p); StartPretest(p); }, true, 40},
                      LevelRequest{"OverrideOffAgainThenStart",
                                   [](ShockProgram& p) {
                                     OverrideAt40(p);
                                     TakePulseAmplitude(p);
                                     p.run.RemoteLevelOn = false;
                                     StartTest(p);
                                   },
                                   false, 15},
                      LevelRequest{"SetupAmplitudeThenStart",
                                   [](ShockProgram& p) {
                                     p.setup[PulseAmplitude] = 25;
                                     StartTest(p);
                                   },
                                   false, 25}),
    [](const auto& info) { return std::string(info.param.name); });

// With the override on, a level that is no positive number leaves the one
// in force, and the status line says it was refused.
TEST_F(ShockRemoteTest, LevelThatIsNotAPositiveNumberIsRefused) {
  Write("16\r\n\"\"\r\n40\r\n");
  Poll();
  for (const char* level : {"0", "-5", "\"abc\"", "NaN"}) {
    SetStatus(prog.p, "");
    Write(std::string("16\r\n\"\"\r\n") + level + "\r\n");
    Poll();
    EXPECT_EQ(prog.Caption(names::kLblStatus), " REMOTE LEVEL REFUSED: NOT BETWEEN 0.5 AND 200 G") << level;
    EXPECT_EQ(Read(), "16\r\n\"\"\r\n40\r\n") << level;
    EXPECT_EQ(prog.p.run.RemoteLevel, 40) << level;
    RedrawPlot(prog.p);
    EXPECT_EQ(prog.p.run.ReferenceAmplitude, 40) << level;
  }
  // An override that never had a usable level keeps the setup's amplitude.
  CoreProgram fresh;
  fresh.Start();
  fresh.p.run.RemoteLevelOn = true;
  RedrawPlot(fresh.p);
  EXPECT_EQ(fresh.p.run.ReferenceAmplitude, 15);
}

// A level outside what the Pulse Amplitude box takes (0.5 to 200 G) is
// refused with its whole request: the override stays as it was, the file
// answers with what stands, as for a request not taken, and the status line
// says why, out of a run and in one, whose pulses go on at the amplitude in
// force.
TEST_F(ShockRemoteTest, LevelOutsideTheAmplitudeBoxIsRefusedInWords) {
  const char* refused = " REMOTE LEVEL REFUSED: NOT BETWEEN 0.5 AND 200 G";
  for (const char* file : {"17\r\n\"\"\r\n3.4E+38\r\n", "16\r\n\"\"\r\n200.1\r\n", "16\r\n\"\"\r\n.4\r\n"}) {
    Write(file);
    Poll();
    EXPECT_FALSE(prog.p.run.RemoteLevelOn) << file;
    EXPECT_FALSE(prog.Ticked(names::kRunEqual)) << file;
    EXPECT_EQ(Read(), "0\r\n\"\"\r\n0\r\n") << "answered as not taken";
    EXPECT_EQ(prog.Caption(names::kLblStatus), refused) << file;
    // Said until something else is.
    Poll();
    EXPECT_EQ(prog.Caption(names::kLblStatus), refused) << file;
  }
  Write("16\r\n\"\"\r\n200\r\n");
  Poll();
  EXPECT_TRUE(prog.p.run.RemoteLevelOn);
  EXPECT_EQ(prog.p.run.RemoteLevel, 200);

  Write("16\r\n\"\"\r\n20\r\n");
  Poll();
  prog.p.run.Equalized = true;
  StartTest(prog.p);
  ASSERT_TRUE(prog.Ticked(names::kRunStart)) << prog.Caption(names::kLblStatus);
  Write("16\r\n\"\"\r\n0\r\n");
  Poll();
  EXPECT_EQ(prog.Caption(names::kLblStatus), refused);
  EXPECT_TRUE(prog.Ticked(names::kRunStart)) << "the run goes on";
  EXPECT_EQ(prog.p.run.RemoteLevel, 20);
}

// An abort stays said while a remote level past the system limits comes
// and goes: the next press says why it fires nothing.
TEST_F(ShockRemoteTest, AnAbortStaysSaidWhileALevelPastTheLimitsComesAndGoes) {
  prog.p.run.Equalized = true;
  StartTest(prog.p);
  AbortTest(prog.p);
  ASSERT_EQ(prog.Caption(names::kLblStatus), " ABORTED");
  Write("16\r\n\"\"\r\n190\r\n");
  Poll();
  ASSERT_TRUE(prog.p.run.RemoteLevelOn);
  EXPECT_EQ(prog.Caption(names::kLblStatus), " ABORTED");
  Write("0\r\n\"\"\r\n190\r\n");
  Poll();
  ASSERT_FALSE(prog.p.run.RemoteLevelOn);
  EXPECT_EQ(prog.Caption(names::kLblStatus), " ABORTED");
}

TEST_F(ShockRemoteTest, KeyCharacterGoesToTheKeyHandler) {
  StartTest(prog.p);
  Write("0\r\n\"a\"\r\n");
  Poll();
  EXPECT_FALSE(prog.Ticked(names::kRunStart));
  EXPECT_EQ(Read(), "0\r\n\"\"\r\n0\r\n");
}

TEST_F(ShockRemoteTest, CommandPostedWhileTheFirstRanStaysForTheNextPoll) {
  StartTest(prog.p);
  // Key W opens a box; meanwhile the outside program posts an abort.
  prog.dialogs.whileOpen = [this](const ShownBox&) { Write("2\r\n\"\"\r\n"); };
  Write("0\r\n\"w\"\r\n");
  Poll();
  EXPECT_TRUE(prog.dialogs.ShowedMessage("Tavrin Oskel"));
  EXPECT_EQ(Read(), "2\r\n\"\"\r\n");
  prog.dialogs.whileOpen = nullptr;
  Poll();
  EXPECT_FALSE(prog.Ticked(names::kRunStart));
}

TEST_F(ShockRemoteTest, MissingFileChangesNothing) {
  Poll();
  EXPECT_FALSE(fs::exists(prog.p.io.paths.remoteCommandFile));
  EXPECT_TRUE(prog.dialogs.shown.empty());
}

TEST_F(ShockRemoteTest, HighestActiveLineActsAtEveryPoll) {
  prog.p.setup[RemoteControls] = 1;
  struct Case {
    std::int16_t word;
    const char* ticked;
  };
  // Lines active low: bit n-1 clear is line n.
  const Case cases[] = {{static_cast<std::int16_t>(0xFF & ~0x10), names::kRunEqual},
                        {static_cast<std::int16_t>(0xFF & ~0x40), names::kRunStart},
                        {static_cast<std::int16_t>(0xFF & ~0x90), names::kRunPretest},
                        {static_cast<std::int16_t>(0xFF & ~0x01), nullptr}};
  for (const Case& c : cases) {
    AbortTest(prog.p);
    prog.card.SetDigitalWord(c.word);
    prog.Fire(names::kTmrPoll);
    for (const char* item : {names::kRunEqual, names::kRunStart, names::kRunPretest}) {
      EXPECT_EQ(prog.Ticked(item), c.ticked != nullptr && std::string(item) == c.ticked) << c.word << " " << item;
    }
  }
  StartTest(prog.p);
  prog.card.SetDigitalWord(static_cast<std::int16_t>(0xFF & ~0x20));
  prog.Fire(names::kTmrPoll);
  EXPECT_FALSE(prog.Ticked(names::kRunStart));
  EXPECT_EQ(prog.card.Last("NEWINPUT")->args, (std::vector<std::int32_t>{25088, 4}));
}

// A line held active keeps its command in effect. Start held: the
// repetitive run fires all its pulses (started again at every poll it would
// count from 0 for ever); abort held while idle: no abort, and no redraw
// (with its limit warnings), at every poll.
TEST_F(ShockRemoteTest, AHeldLineKeepsItsCommandInEffect) {
  prog.p.setup[RemoteControls] = 1;
  prog.p.setup[ControlMode] = 1;  // Manual: pulses without equalising
  prog.p.setup[RepetitionMode] = 2;
  prog.p.setup[NumberOfPulses] = 5;
  prog.p.setup[RepetitionInterval] = 1;
  prog.card.SetDigitalWord(static_cast<std::int16_t>(0xFF & ~0x40));  // line 7
  int most = 0;
  for (int step = 0; step < 110; ++step) {
    prog.RunTimers(0.05);
    most = std::max(most, prog.p.run.PulseCount);
  }
  EXPECT_EQ(most, 5) << "the run started over at every poll";

  prog.card.SetDigitalWord(static_cast<std::int16_t>(0xFF & ~0x20));  // line 6
  prog.RunTimers(0.5);
  ASSERT_FALSE(prog.Ticked(names::kRunStart));
  const int passes = prog.surface.passes;
  prog.RunTimers(2);
  EXPECT_EQ(prog.surface.passes, passes) << "the idle program was aborted and redrawn at every poll";
}

}  // namespace
}  // namespace qtx::shock
