#include "shared/core/remote_control.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shared/testing/temp_folder.h"
#include "shared/testing/pipe_release.h"

namespace qtx {
namespace {

using testing_support::TempFolder;

// ---- remote lines

struct LineCase {
  const char* name;
  std::int16_t word;
  int command;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class RemoteLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(RemoteLines, HighestActiveLineOfFiveToEightIsTheCommand) {
  EXPECT_EQ(RemoteLineCommand(GetParam().word), GetParam().command);
}

INSTANTIATE_TEST_SUITE_P(
    Shared, RemoteLines,
    ::testing::Values(LineCase{"AllIdle", 0xFF, 0}, LineCase{"Line5", 0xEF, 1}, LineCase{"Line6", 0xDF, 2},
                      LineCase{"Line7", 0xBF, 3}, LineCase{"Line8", 0x7F, 4},
                      LineCase{"Lines5And8TheHigher", 0x6F, 4}, LineCase{"Lines1To4Only", 0xF0, 0},
                      LineCase{"Line3AndLine6", 0xDB, 2},
                      // Power-on word 0 reads as every line active.
                      LineCase{"AllActive", 0, 4},
                      LineCase{"UpperByteIgnored", static_cast<std::int16_t>(0x00EF), 1}));

// ---- remote-command file

// What a program's dispatch did, in order.
struct Dispatched {
  std::vector<std::string> calls;
  RemoteCommands Commands() {
    return {[this](int n) { calls.push_back("run " + std::to_string(n)); },
            [this](std::int16_t k) { calls.push_back("key " + std::to_string(k)); }};
  }
};

class Mailbox : public ::testing::Test {
 protected:
  std::optional<RemoteRequest> Poll(const RemoteLayout& layout) {
    auto request = TakeRemoteRequest(path, layout);
    if (request) DispatchRemoteRequest(path, layout, *request, dispatched.Commands());
    return request;
  }
  void Write(const std::string& text) { TempFolder::Write(path, text); }
  std::string Read() { return TempFolder::Read(path); }
  ino_t Inode() {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_ino : 0;
  }

  TempFolder folder;
  std::string path = folder.File("QTXControl.dat");
  Dispatched dispatched;
};

constexpr const char* kKeyOnlyAck = "0\r\n\"\"\r\n";

struct KeyOnlyCase {
  const char* name;
  const char* content;
  std::vector<std::string> calls;
};

void PrintTo(const KeyOnlyCase& c, std::ostream* os) { *os << c.name; }

class KeyOnlyLayoutMailbox : public Mailbox, public ::testing::WithParamInterface<KeyOnlyCase> {};

// A layout of a command word and a key alone, acknowledged as "0" and "".
TEST_P(KeyOnlyLayoutMailbox, RunsTheCommandThenTheKeyAndAcknowledges) {
  Write(GetParam().content);
  Poll(RemoteLayout{});
  EXPECT_EQ(dispatched.calls, GetParam().calls);
  EXPECT_EQ(Read(), kKeyOnlyAck);
}

INSTANTIATE_TEST_SUITE_P(
    Shared, KeyOnlyLayoutMailbox,
    ::testing::Values(KeyOnlyCase{"Start", "1\r\n\"\"\r\n", {"run 1"}},
                      KeyOnlyCase{"CommandThenKey", "1\r\n\"F\"\r\n", {"run 1", "key 70"}},
                      KeyOnlyCase{"AndSevenOfNine", "9,\"\"", {"run 1"}},
                      KeyOnlyCase{"HalvesToEven", "2.5\r\n", {"run 2"}},
                      KeyOnlyCase{"ThreeAndAHalf", "3.5\r\n", {"run 4"}},
                      KeyOnlyCase{"FiveRunsNothing", "5\r\n\"\"\r\n", {}},
                      KeyOnlyCase{"KeyAloneLatin1", "0\r\n\"\xB5\"\r\n", {"key 181"}},
                      KeyOnlyCase{"OmittedKeyIsAcknowledgedOnce", "0\r\n", {}}));

TEST_F(Mailbox, NoFileOrDamagedFileIsLeftAloneSilently) {
  EXPECT_FALSE(Poll(RemoteLayout{}));
  EXPECT_FALSE(std::filesystem::exists(path));
  for (const char* damaged : {"", "\r\n", "1E+39\r\n"}) {
    Write(damaged);
    EXPECT_FALSE(Poll(RemoteLayout{})) << damaged;
    EXPECT_EQ(Read(), damaged);
  }
  EXPECT_TRUE(dispatched.calls.empty());
}

TEST_F(Mailbox, CommandWithoutAKeyItemRunsWithAnEmptyKey) {
  Write("0\r\n\"S\"\r\n");
  Poll(RemoteLayout{});
  Write("2\r\n");
  const auto request = Poll(RemoteLayout{});
  ASSERT_TRUE(request);
  EXPECT_EQ(request->key, "");
  EXPECT_EQ(dispatched.calls, (std::vector<std::string>{"key 83", "run 2"}));
}

TEST_F(Mailbox, AcknowledgementIsWrittenOnlyWhenARequestWasTaken) {
  Write(kKeyOnlyAck);
  const ino_t untouched = Inode();
  for (int tick = 0; tick < 3; ++tick) EXPECT_FALSE(Poll(RemoteLayout{}));
  EXPECT_EQ(Inode(), untouched) << "a file holding the acknowledgement was rewritten";

  Write("1\r\n\"\"\r\n");
  ASSERT_TRUE(Poll(RemoteLayout{}));
  const ino_t acknowledged = Inode();
  EXPECT_NE(acknowledged, untouched);
  EXPECT_FALSE(Poll(RemoteLayout{}));
  EXPECT_EQ(Inode(), acknowledged);
  EXPECT_EQ(dispatched.calls, std::vector<std::string>{"run 1"});
}

TEST_F(Mailbox, RequestPostedDuringTheDispatchWaitsForTheNextPoll) {
  Write("1\r\n\"W\"\r\n");
  const auto request = TakeRemoteRequest(path, RemoteLayout{});
  ASSERT_TRUE(request);
  RemoteCommands commands = dispatched.Commands();
  commands.key = [this](std::int16_t) { Write("2\r\n"); };  // the key's box is open
  DispatchRemoteRequest(path, RemoteLayout{}, *request, commands);
  EXPECT_EQ(Read(), "2\r\n");
  Poll(RemoteLayout{});
  EXPECT_EQ(dispatched.calls, (std::vector<std::string>{"run 1", "run 2"}));
  EXPECT_EQ(Read(), kKeyOnlyAck);
}

TEST_F(Mailbox, OnlyARegularFileInTheFolderItselfIsTaken) {
  // A link to a file elsewhere: neither read as a command nor written through.
  TempFolder elsewhere;
  const std::string victim = elsewhere.File("victim.txt");
  TempFolder::Write(victim, "1\r\n\"\"\r\n");
  ASSERT_EQ(::symlink(victim.c_str(), path.c_str()), 0);
  EXPECT_FALSE(Poll(RemoteLayout{}));
  EXPECT_EQ(TempFolder::Read(victim), "1\r\n\"\"\r\n");
  EXPECT_TRUE(std::filesystem::is_symlink(path));
  std::filesystem::remove(path);

  // A named pipe with no writer: skipped at once, never waited on.
  EXPECT_FALSE(ReadWaitsOnPipe(path, [&] { EXPECT_FALSE(Poll(RemoteLayout{})); }));
  std::filesystem::remove(path);

  std::filesystem::create_directory(path);
  EXPECT_FALSE(Poll(RemoteLayout{}));
  EXPECT_TRUE(dispatched.calls.empty());
}

TEST_F(Mailbox, LinkPutInPlaceDuringTheDispatchIsReplacedNotWrittenThrough) {
  // A layout with an override bit acknowledges the override the dispatch
  // sets, so the file is written after the dispatch too.
  float level = 0;
  bool levelOn = false;
  const RemoteLayout layout{.numbers = {{&level}}, .reports = {}, .overrides = {{16, &levelOn, kNeedsNothing}}};
  TempFolder elsewhere;
  const std::string victim = elsewhere.File("victim.txt");
  TempFolder::Write(victim, "precious");
  Write("16\r\n\"\"\r\n5\r\n");
  const auto request = TakeRemoteRequest(path, layout);
  ASSERT_TRUE(request);
  const std::string acknowledgement = Read();
  std::filesystem::remove(path);
  TempFolder::Write(victim, acknowledgement);  // the link's target looks like ours
  ASSERT_EQ(::symlink(victim.c_str(), path.c_str()), 0);
  DispatchRemoteRequest(path, layout, *request, dispatched.Commands());
  EXPECT_EQ(TempFolder::Read(victim), acknowledgement);
  EXPECT_TRUE(levelOn);
}

// A layout of two numbers, two reports and two override bits.
class TwoNumberLayoutMailbox : public Mailbox {
 protected:
  float level = 1, freq = 50, accel = 0.5f, drive = 80;
  bool levelOn = false, freqOn = false;
  const RemoteLayout layout{.numbers = {{&level}, {&freq}},
                            .reports = {&accel, &drive},
                            .overrides = {{16, &levelOn, kNeedsNothing}, {32, &freqOn, kNeedsNothing}}};
};

TEST_F(TwoNumberLayoutMailbox, OverridesStayOnThroughTheAcknowledgement) {
  Write("19\r\n\"\"\r\n5\r\n100\r\n");
  ASSERT_TRUE(Poll(layout));
  EXPECT_EQ(dispatched.calls, std::vector<std::string>{"run 3"});
  EXPECT_TRUE(levelOn);
  EXPECT_FALSE(freqOn);
  EXPECT_EQ(level, 5);
  EXPECT_EQ(freq, 100);
  EXPECT_EQ(Read(), "16\r\n\"\"\r\n5\r\n100\r\n.5\r\n80\r\n");

  // Later polls keep the override and run nothing; a new reading is
  // reported, without a request.
  accel = 0.75f;
  EXPECT_FALSE(Poll(layout));
  EXPECT_TRUE(levelOn);
  EXPECT_EQ(Read(), "16\r\n\"\"\r\n5\r\n100\r\n.75\r\n80\r\n");

  // A new level under the standing word is taken; a word without the bit
  // turns the override off.
  Write("16\r\n\"\"\r\n7\r\n");
  ASSERT_TRUE(Poll(layout));
  EXPECT_EQ(level, 7);
  EXPECT_EQ(freq, 100);
  Write("0\r\n");
  ASSERT_TRUE(Poll(layout));
  EXPECT_FALSE(levelOn);
  EXPECT_EQ(Read(), "0\r\n\"\"\r\n7\r\n100\r\n.75\r\n80\r\n");
  EXPECT_EQ(dispatched.calls, std::vector<std::string>{"run 3"});
}

TEST_F(TwoNumberLayoutMailbox, ReportsRefreshedBeforeTheDispatchDoNotLoseTheOverride) {
  Write("17\r\n\"\"\r\n5\r\n");
  const auto request = TakeRemoteRequest(path, layout);
  ASSERT_TRUE(request);
  accel = 0.75f;  // a pass runs before the request's turn comes
  EXPECT_FALSE(TakeRemoteRequest(path, layout));
  DispatchRemoteRequest(path, layout, *request, dispatched.Commands());
  EXPECT_EQ(Read(), "16\r\n\"\"\r\n5\r\n50\r\n.75\r\n80\r\n");
  EXPECT_FALSE(Poll(layout));
  EXPECT_TRUE(levelOn);
}

// Numbers the file cannot hold to the digit: the acknowledgement writes them
// in the file's seven digits, and the polls that read it back must still
// find it their own, or they take it for a request that turns the
// overrides off.
TEST_F(TwoNumberLayoutMailbox, OverridesWithLongNumbersStayOn) {
  Write("48,\"\",1.2345678,123.45678\r\n");
  ASSERT_TRUE(Poll(layout));
  for (int poll = 0; poll < 3; ++poll) EXPECT_FALSE(Poll(layout)) << poll;
  EXPECT_TRUE(levelOn);
  EXPECT_TRUE(freqOn);
  EXPECT_EQ(Read().substr(0, 4), "48\r\n");
}

// A number put in force by its bit must be one the program takes (a
// frequency within the sweep, a level within what the menus allow): a
// request that would force another is refused whole and answered with what
// stands, as a request not taken, and the program is told which number it
// refused. Out of force, a refused number is only left out.
TEST_F(Mailbox, ARequestForcingARefusedNumberIsRefused) {
  struct Case {
    const char* content;
    bool taken;
    std::vector<std::string> calls;
    float freq;
    bool freqOn;
    std::optional<std::size_t> refused;
  };
  const Case cases[] = {
      {"32,\"\",1,3.4E+38\r\n", false, {}, 50, false, 1},
      {"33,\"\",1,2001\r\n", false, {}, 50, false, 1},
      {"16,\"\",1E+06\r\n", false, {}, 50, false, 0},
      {"32,\"\",1,5\r\n", true, {}, 5, true, std::nullopt},
      {"32\r\n", true, {}, 50, true, std::nullopt},  // in force with the frequency standing
      {"2,\"\",0,3.4E+38\r\n", true, {"run 2"}, 50, false, std::nullopt},
  };
  for (const Case& k : cases) {
    float level = 1, freq = 50;
    bool levelOn = false, freqOn = false;
    std::vector<std::optional<std::size_t>> told;
    const RemoteLayout bounded{
        .numbers = {{&level, [](float g) { return g > 0 && g <= 100; }, 16},
                    {&freq, [](float hz) { return hz >= 5 && hz <= 2000; }, 32}},
        .reports = {},
        .overrides = {{16, &levelOn, kNeedsNothing}, {32, &freqOn, kNeedsNothing}},
        .acceptRequest = {},
        .refused = [&told](std::optional<std::size_t> number) { told.push_back(number); }};
    dispatched.calls.clear();
    Write(k.content);
    EXPECT_EQ(Poll(bounded).has_value(), k.taken) << k.content;
    EXPECT_EQ(dispatched.calls, k.calls) << k.content;
    EXPECT_EQ(freq, k.freq) << k.content;
    EXPECT_EQ(freqOn, k.freqOn) << k.content;
    if (!k.taken) {
      EXPECT_EQ(Read(), "0\r\n\"\"\r\n1\r\n50\r\n") << "answered as not taken: " << k.content;
      EXPECT_EQ(told, (std::vector<std::optional<std::size_t>>{k.refused})) << k.content;
      EXPECT_FALSE(Poll(bounded)) << "taken later: " << k.content;
    } else {
      EXPECT_TRUE(told.empty()) << k.content;
    }
  }
}

// A request the program refuses as a whole (a level judged by the
// frequency it would be driven at) is answered with what stands and the
// program told; the same request is not taken later, when the program
// would take it.
TEST_F(Mailbox, ARequestRefusedWholeIsAnsweredAndNeverTakenLater) {
  float level = 2;
  bool levelOn = false;
  bool accept = false;
  std::vector<std::optional<std::size_t>> told;
  const RemoteLayout layout{
      .numbers = {{&level, {}, 16}},
      .reports = {},
      .overrides = {{16, &levelOn, kNeedsNothing}},
      .acceptRequest = [&accept](std::int32_t, std::span<const float>) { return accept; },
      .refused = [&told](std::optional<std::size_t> number) { told.push_back(number); }};
  Write("17,\"\",20\r\n");
  EXPECT_FALSE(Poll(layout));
  EXPECT_EQ(Read(), "0\r\n\"\"\r\n2\r\n");
  EXPECT_EQ(told, (std::vector<std::optional<std::size_t>>{std::nullopt}));
  accept = true;
  EXPECT_FALSE(Poll(layout));
  EXPECT_TRUE(dispatched.calls.empty());
  EXPECT_FALSE(levelOn);
  EXPECT_EQ(level, 2);
}

// The run command acts with the override as it stood before its request,
// then the request's bits apply: an abort that a request without the bit
// gives is still redrawn at the overriding amplitude.
TEST_F(Mailbox, TheRunCommandActsBeforeTheOverrideBitsApply) {
  float level = 40;
  bool levelOn = false;
  const RemoteLayout levelLayout{.numbers = {{&level}}, .reports = {}, .overrides = {{16, &levelOn, kNeedsNothing}}};
  std::vector<bool> seenByTheCommand;
  const RemoteCommands commands{[&](int) { seenByTheCommand.push_back(levelOn); }, {}};
  for (const char* request : {"17\r\n\"\"\r\n40\r\n", "2\r\n"}) {
    Write(request);
    const auto taken = TakeRemoteRequest(path, levelLayout);
    ASSERT_TRUE(taken) << request;
    DispatchRemoteRequest(path, levelLayout, *taken, commands);
  }
  EXPECT_EQ(seenByTheCommand, (std::vector<bool>{false, true}));
  EXPECT_FALSE(levelOn);
}

TEST(RemoteMailboxNumbers, ARefusedValueKeepsTheField) {
  TempFolder folder;
  const std::string path = folder.File("QTXControl.dat");
  float level = 40;
  bool levelOn = false;
  const RemoteLayout levelLayout{.numbers = {{&level, [](float v) { return v > 0; }}},
                                 .reports = {},
                                 .overrides = {{16, &levelOn, kNeedsNothing}}};
  TempFolder::Write(path, "17\r\n\"\"\r\n-3\r\n");
  const auto request = TakeRemoteRequest(path, levelLayout);
  ASSERT_TRUE(request);
  DispatchRemoteRequest(path, levelLayout, *request, {});
  EXPECT_EQ(level, 40);
  EXPECT_EQ(TempFolder::Read(path), "16\r\n\"\"\r\n40\r\n");
}

}  // namespace
}  // namespace qtx
