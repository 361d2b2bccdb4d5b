/*
 * Tests how the random program takes remote commands from two sources. One is the four active-low
 * digital lines, read with the card's NEWINPUT call. The other is a command file, polled while
 * SoftwareRemote is set. Prepare brings a settled program to stopped, running or paused through
 * HandleCommand, and ExpectState judges the outcome with TestUnderWay and AtFullLevel. A poll only
 * queues the command it takes in p.taken, so each check runs that queue before looking at the
 * state.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "random/core/tests/random_core_fixture.h"
#include "random/core/window_names.h"
#include "shared/testing/temp_folder.h"

namespace qtx::random {
namespace {

namespace fs = std::filesystem;

enum class Before { Stopped, Running, Paused };
// Unchanged expects a test under way only if it was Running before, so a paused test reads as not
// under way.
enum class After { Stopped, Running, FullTest, Unchanged };

void Prepare(CoreProgram& c, Before before) {
  if (before != Before::Stopped) HandleCommand(c.p, names::kCmdStart);
  if (before == Before::Paused) HandleCommand(c.p, names::kRunPause);
  // The abort code is cleared after the commands, so the remote command is the only source of a
  // new one.
  c.p.run.AbortCode = 0;
}

void ExpectState(CoreProgram& c, After after, Before before) {
  switch (after) {
    case After::Stopped:
      EXPECT_FALSE(TestUnderWay(c.p));
      break;
    case After::Running:
      EXPECT_TRUE(TestUnderWay(c.p));
      EXPECT_FALSE(AtFullLevel(c.p));
      break;
    case After::FullTest:
      EXPECT_TRUE(TestUnderWay(c.p));
      EXPECT_TRUE(AtFullLevel(c.p));
      break;
    case After::Unchanged:
      EXPECT_EQ(TestUnderWay(c.p), before == Before::Running);
      break;
  }
}

// ---- the four active-low remote lines

struct LineCase {
  const char* name;
  std::int16_t word;
  Before before;
  After after;
};

// Lets gtest print each parameterised case by its name.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class RemoteLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(RemoteLines, HighestActiveLineRunsItsCommand) {
  const LineCase& tc = GetParam();
  CoreProgram c;
  c.StartSettled();
  Prepare(c, tc.before);
  c.card.SetDigitalWord(tc.word);
  c.card.ClearCalls();
  PollRemoteInputs(c.p);
  // The command taken by the poll runs only here.
  c.p.taken.RunAll(c.p);
  ASSERT_EQ(c.card.Count("NEWINPUT"), 1u);  // read in demo mode too
  EXPECT_EQ(c.card.Last("NEWINPUT")->args, (std::vector<std::int32_t>{25088, 4}));
  ExpectState(c, tc.after, tc.before);
}

// In 0x6F bits 4 and 7 are both clear; the higher line, 8, wins and pauses. In 0xF0 only bits 0 to
// 3 are clear, and those lines give no command.
INSTANTIATE_TEST_SUITE_P(
    Random, RemoteLines,
    ::testing::Values(LineCase{"AllIdle", 0xFF, Before::Stopped, After::Unchanged},
                      LineCase{"Line5Starts", 0xEF, Before::Stopped, After::Running},
                      LineCase{"Line6Aborts", 0xDF, Before::Running, After::Stopped},
                      LineCase{"Line7Restarts", 0xBF, Before::Paused, After::Running},
                      LineCase{"Line8Pauses", 0x7F, Before::Running, After::Stopped},
                      LineCase{"Lines5And8Pause", 0x6F, Before::Running, After::Stopped},
                      LineCase{"LowerLinesDoNothing", 0xF0, Before::Running, After::Unchanged}));

// A line held active keeps its command in effect: given once, not at every
// tick, which would start the test over (in pretest, with the auto-save
// name) or restart it (banking its time) ten times a second.
TEST(RandomRemoteLines, AHeldLineKeepsItsCommandInEffect) {
  struct Case {
    const char* name;
    std::int16_t word;
    Before before;
    bool running;
  };
  const Case cases[] = {{"Line5Starts", 0xEF, Before::Stopped, true},
                        {"Line6Aborts", 0xDF, Before::Running, false},
                        {"Line7Restarts", 0xBF, Before::Paused, true},
                        {"Line8Pauses", 0x7F, Before::Running, false}};
  for (const Case& k : cases) {
    CoreProgram c;
    c.StartSettled();
    Prepare(c, k.before);
    // With AutoSave on, a new start would ask for the save name again. Clearing the dialogs lets
    // the check below count only boxes from this run.
    c.p.setup[AutoSave] = 1;
    c.dialogs.shown.clear();
    c.p.setup[RemoteControls] = 0;
    c.card.SetDigitalWord(k.word);
    c.Tick();
    // The time banked after the first tick must not grow over the next two seconds of ticks;
    // growth would mean a restart at every tick.
    const double banked = c.p.run.TestTime.Banked();
    c.RunFor(2.0);
    EXPECT_EQ(TestUnderWay(c.p), k.running) << k.name;
    EXPECT_EQ(c.p.run.TestTime.Banked(), banked) << k.name;
    // Stopping cases have nothing more to check.
    if (!k.running) continue;
    EXPECT_TRUE(AtFullLevel(c.p)) << k.name << ": started over in pretest at every tick";
    // The full test counts from its entry, a good half second ago.
    EXPECT_GT(SecondsSinceResume(c.p), 0.35) << k.name << ": restarted, and its under-test grace, at every tick";
    EXPECT_LE(c.dialogs.shown.size(), 1u) << k.name << ": the auto-save name asked again";
  }
}

// A line still held when its test stops (an abort limit, the operator's
// Stop) does not start it again: one activation, one test, until the line
// is released and raised again.
TEST(RandomRemoteLines, AHeldLineDoesNotStartTheTestAgainOnceItStopped) {
  for (const std::int16_t word : {std::int16_t{0xEF}, std::int16_t{0xBF}}) {
    CoreProgram c;
    c.StartSettled();
    if (word == 0xBF) Prepare(c, Before::Paused);
    c.p.setup[RemoteControls] = 0;
    c.card.SetDigitalWord(word);
    c.Tick();
    ASSERT_TRUE(TestUnderWay(c.p)) << word;
    // The line stays active through the abort and the second of ticks that follows.
    AbortTest(c.p);
    c.RunFor(1.0);
    EXPECT_FALSE(TestUnderWay(c.p)) << word << ": the held line started the test again after the abort";
    // One idle tick with all bits high releases the line, so raising it again counts as a new
    // activation.
    c.card.SetDigitalWord(0xFF);
    c.Tick();
    c.card.SetDigitalWord(word);
    c.Tick();
    EXPECT_TRUE(TestUnderWay(c.p)) << word << ": raised again, the line gives its command again";
  }
}

// After StartSettled the lines are not read at all; RemoteControls set to 0 turns the reading on.
TEST(RandomRemoteLines, ReadOnlyWhenRemoteControlsAreOn) {
  CoreProgram c;
  c.StartSettled();
  c.card.SetDigitalWord(0xEF);
  c.Tick();
  EXPECT_EQ(c.card.Count("NEWINPUT"), 0u);
  EXPECT_FALSE(TestUnderWay(c.p));
  c.p.setup[RemoteControls] = 0;
  c.Tick();
  EXPECT_EQ(c.card.Count("NEWINPUT"), 1u);
  EXPECT_TRUE(TestUnderWay(c.p));
}

// ---- the remote-command file

constexpr const char* kAcknowledgement = "0\r\n\"\"\r\n";

// Points the program's remote-command file at a temporary folder and turns SoftwareRemote on.
class RemoteFile : public ::testing::Test {
 protected:
  void SetUp() override {
    path = dir.File("QTXControl.dat");
    c.StartSettled();
    c.p.io.paths.remoteCommandFile = path;
    c.p.setup[SoftwareRemote] = 1;
  }

  // Mirrors a tick's read of the file, followed by the deferred run of what it took.
  void Poll() {
    PollRemoteControlFile(c.p);
    c.p.taken.RunAll(c.p);
  }
  void Write(const std::string& text) { testing_support::TempFolder::Write(path, text); }
  std::string Read() { return testing_support::TempFolder::Read(path); }

  testing_support::TempFolder dir;
  std::string path;
  CoreProgram c;
};

// The content holds a command number, then a quoted key, on one line with a comma or on two lines.
struct FileCase {
  const char* name;
  const char* content;
  Before before;
  After after;
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class RemoteFileCommand : public RemoteFile, public ::testing::WithParamInterface<FileCase> {};

// Whatever the command, the file is rewritten as command 0 with an empty key, and both remote
// fields are reset.
TEST_P(RemoteFileCommand, CommandRunsAndFileIsAcknowledged) {
  const FileCase& tc = GetParam();
  Prepare(c, tc.before);
  Write(tc.content);
  Poll();
  ExpectState(c, tc.after, tc.before);
  EXPECT_EQ(Read(), kAcknowledgement);
  EXPECT_EQ(c.p.run.RemoteCommand, 0);
  EXPECT_EQ(c.p.run.RemoteKey, "");
}

// Fractions round half to even: 2.5 gives 2 (abort) and 3.5 gives 4 (pause). 9 also starts, 5 does
// nothing, and 1E+30 becomes 7, which does nothing either.
INSTANTIATE_TEST_SUITE_P(
    Random, RemoteFileCommand,
    ::testing::Values(FileCase{"Start", "1\r\n\"\"\r\n", Before::Stopped, After::Running},
                      FileCase{"StartThenFullTestKey", "1\r\n\"F\"\r\n", Before::Stopped, After::FullTest},
                      FileCase{"NineIsStart", "9\r\n\"\"\r\n", Before::Stopped, After::Running},
                      FileCase{"Abort", "2,\"\"\r\n", Before::Running, After::Stopped},
                      FileCase{"TwoAndAHalfRoundsToAbort", "2.5\r\n\"\"\r\n", Before::Running, After::Stopped},
                      FileCase{"ThreeAndAHalfRoundsToPause", "3.5\r\n\"\"\r\n", Before::Running, After::Stopped},
                      FileCase{"Restart", "3\r\n\"\"\r\n", Before::Paused, After::Running},
                      FileCase{"Pause", "4\r\n\"\"\r\n", Before::Running, After::Stopped},
                      FileCase{"KeyAlone", "0\r\n\"s\"\r\n", Before::Stopped, After::Running},
                      FileCase{"FiveDoesNothing", "5\r\n\"\"\r\n", Before::Running, After::Unchanged},
                      FileCase{"CommandWithoutKey", "1\r\n", Before::Stopped, After::Running},
                      FileCase{"HugeCommandSaturatesToSeven", "1E+30\r\n\"\"\r\n", Before::Running, After::Unchanged}));

TEST_F(RemoteFile, MissingFileDoesNothing) {
  Poll();
  EXPECT_FALSE(fs::exists(path));
  EXPECT_FALSE(TestUnderWay(c.p));
  EXPECT_TRUE(c.dialogs.shown.empty());
}

// An empty file is neither acted on nor acknowledged.
TEST_F(RemoteFile, EmptyFileDoesNothing) {
  Write("");
  Poll();
  EXPECT_EQ(Read(), "");
  EXPECT_FALSE(TestUnderWay(c.p));
  EXPECT_TRUE(c.dialogs.shown.empty());
}

// A tick leaves the file unread and unacknowledged while SoftwareRemote is 0.
TEST_F(RemoteFile, NotPolledWhileSoftwareRemoteIsOff) {
  c.p.setup[SoftwareRemote] = 0;
  Write("1\r\n\"\"\r\n");
  c.Tick();
  EXPECT_FALSE(TestUnderWay(c.p));
  EXPECT_EQ(Read(), "1\r\n\"\"\r\n");
}

// The tick reads and acknowledges the file but only queues the start. inTick records whether the
// key's box opened before the queue ran outside the tick.
TEST_F(RemoteFile, TheCommandTakenRunsAfterTheTickThatReadIt) {
  // The key W opens a box: not inside the tick, which has ended by then.
  bool boxInsideTick = false;
  bool inTick = true;
  c.dialogs.whileOpen = [&](const ShownBox&) { boxInsideTick = inTick; };
  Write("1\r\n\"W\"\r\n");
  OnUpdateTimer(c.p);
  EXPECT_FALSE(TestUnderWay(c.p));
  EXPECT_TRUE(c.dialogs.shown.empty());
  EXPECT_EQ(Read(), kAcknowledgement);
  inTick = false;
  c.p.taken.RunAll(c.p);
  EXPECT_TRUE(TestUnderWay(c.p));
  ASSERT_EQ(c.dialogs.MessageTexts().size(), 1u);
  EXPECT_FALSE(boxInsideTick);
  // The queue is emptied as it runs, so a second RunAll shows no second box.
  c.p.taken.RunAll(c.p);  // taken once, run once
  EXPECT_EQ(c.dialogs.MessageTexts().size(), 1u);
}

// The Abort written while the box is open is not overwritten by the acknowledgement of the earlier
// command, and the next poll takes it.
TEST_F(RemoteFile, CommandPostedWhileTheLastOneRunsWaitsForTheNextPoll) {
  // The key W opens a box; while it is open the outside program posts Abort.
  c.dialogs.whileOpen = [this](const ShownBox&) { Write("2\r\n\"\"\r\n"); };
  Write("1\r\n\"W\"\r\n");
  Poll();
  EXPECT_TRUE(TestUnderWay(c.p));
  EXPECT_EQ(Read(), "2\r\n\"\"\r\n");

  c.dialogs.whileOpen = nullptr;
  Poll();
  EXPECT_FALSE(TestUnderWay(c.p));
  EXPECT_EQ(Read(), kAcknowledgement);
}

TEST_F(RemoteFile, AbortWithoutAKeyAfterAKeyedCommandSticks) {
  // The outside program posts Abort (no key item) while the start key's
  // settling box is open.
  c.p.window.timers[names::kTimerStartup].enabled = true;
  c.dialogs.whileOpen = [this](const ShownBox&) { Write("2\r\n"); };
  Write("0,\"S\"\r\n");
  Poll();
  ASSERT_TRUE(TestUnderWay(c.p));
  ASSERT_EQ(Read(), "2\r\n");
  c.dialogs.whileOpen = nullptr;
  // The Abort has no key line, so the earlier S must not carry over and start the test again.
  Poll();
  EXPECT_FALSE(TestUnderWay(c.p)) << "the previous key started the test again";
  Poll();
  EXPECT_FALSE(TestUnderWay(c.p));
  EXPECT_EQ(Read(), kAcknowledgement);
}

// With a symbolic link in the file's place, two ticks neither act on the target's command nor
// rewrite it, and the link stays.
TEST_F(RemoteFile, ALinkInTheFilesPlaceIsNeitherTakenNorWrittenThrough) {
  const std::string victim = dir.File("elsewhere.txt");
  std::ofstream(victim, std::ios::binary) << "1\r\n\"\"\r\n";
  ASSERT_EQ(::symlink(victim.c_str(), path.c_str()), 0);
  c.Tick();
  c.Tick();
  EXPECT_FALSE(TestUnderWay(c.p));
  std::ifstream in(victim, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "1\r\n\"\"\r\n");
  EXPECT_TRUE(fs::is_symlink(path));
}

TEST_F(RemoteFile, TicksLeaveAnAcknowledgedFileAlone) {
  Write(kAcknowledgement);
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  for (int tick = 0; tick < 5; ++tick) c.Tick();
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  // An unchanged inode shows the ticks did not replace the already acknowledged file.
  EXPECT_EQ(after.st_ino, before.st_ino) << "the acknowledgement was written again";
}

}  // namespace
}  // namespace qtx::random
