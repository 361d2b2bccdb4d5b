#include "shared/core/whole_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <iostream>
#include <filesystem>
#include <functional>
#include <future>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "shared/core/cut_short_save.h"
#include "shared/core/list_text.h"
#include "shared/core/recovery_store.h"
#include "shared/core/system_paths.h"
#include "shared/testing/cut_short_saves.h"
#include "shared/testing/scripted_dialogs.h"
#include "shared/testing/temp_folder.h"

namespace qtx {
namespace {

using testing_support::LeaveSaveCutShort;
using testing_support::TempFolder;

// Two contents that differ on every page, so that a file part one, part
// the other is seen whatever page a write stopped at.
std::string Content(char fill, std::size_t pages) {
  std::string text;
  for (std::size_t page = 0; page < pages; ++page) text += std::string(4096, static_cast<char>(fill + page));
  return text;
}

class WholeFiles : public testing::Test {
 protected:
  // Where saves in place keep the complete content under the file's identity.
  void SetUp() override { ::setenv("QTX_RECOVERY_DIR", state_.File("recovery").c_str(), 1); }
  void TearDown() override {
    ::unsetenv("QTX_RECOVERY_DIR");
    SetSaveLockWaitForTesting(std::nullopt);
  }
  std::set<std::string> Kept() const {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(RecoveryFolder(), ec)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
  std::string EntryOf(const std::string& name) const {
    struct stat st {};
    EXPECT_EQ(::stat(Path(name).c_str(), &st), 0);
    return RecoveryFolder() + "/" + std::to_string(st.st_dev) + "-" + std::to_string(st.st_ino);
  }
  std::string Path(const std::string& name) const { return folder_.File(name); }
  void Put(const std::string& name, const std::string& bytes) const { TempFolder::Write(Path(name), bytes); }
  std::string Get(const std::string& name) const { return TempFolder::Read(Path(name)); }
  bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
  // A file with a second name, which every save writes in place.
  void PutLinked(const std::string& bytes) const {
    Put("p.prf", bytes);
    ASSERT_EQ(::link(Path("p.prf").c_str(), Path("q.prf").c_str()), 0);
  }

  // A save in place of `saved` over p.prf stopped half-way, as a kill
  // would stop it.
  void CutShort(const std::string& saved, const std::string& name = "p.prf") const {
    WholeFileWriter writer;
    ASSERT_FALSE(writer.Open(Path(name)));
    ASSERT_FALSE(writer.Write(saved));
    writer.StopAfterForTesting(SaveStep::FileHalfWritten);
    ASSERT_TRUE(writer.Commit());
  }
  // No box on opening and on saving `name`, which stays as it is.
  void ExpectNothingOffered(const std::string& name, const std::string& why) const {
    const std::string before = Get(name);
    ScriptedDialogs dialogs;
    dialogs.messageAnswers = {MsgAnswer::Yes, MsgAnswer::Yes};
    EXPECT_EQ(FileToOpen(dialogs, Path(name)), Path(name)) << why;
    EXPECT_TRUE(MaySaveOver(dialogs, Path(name))) << why;
    EXPECT_EQ(dialogs.MessageTexts(), std::vector<std::string>{}) << why;
    EXPECT_EQ(Get(name), before) << why;
  }

  TempFolder state_;
  TempFolder folder_;
};

// ------------------------------------------------------------ cut short

struct StopCase {
  SaveStep step;
  const char* name;
  // What the file holds after the stop: the old content, the new one, or
  // part of each (then only the recovery file holds the save whole).
  enum class Left { Old, New, Mixed } left;
  bool recoveryLeft;
};

class SaveStoppedInPlace : public WholeFiles, public testing::WithParamInterface<std::tuple<StopCase, bool>> {};

// A save killed at any step leaves the file old or new, or mixed with the
// complete new content beside it; the next open, through the name saved or
// through the file's other name, says so and gives the new content back
// whole, and the next save leaves no file of the killed one.
TEST_P(SaveStoppedInPlace, LeavesOldNewOrTheCompleteContentBesideAMixedFile) {
  const StopCase& c = std::get<0>(GetParam());
  const std::string next = std::get<1>(GetParam()) ? "q.prf" : "p.prf";
  const std::string old = Content('a', 3);
  const std::string saved = Content('n', 3);
  PutLinked(old);
  {
    WholeFileWriter writer;
    ASSERT_FALSE(writer.Open(Path("p.prf")));
    ASSERT_FALSE(writer.Write(saved));
    writer.StopAfterForTesting(c.step);
    ASSERT_TRUE(writer.Commit());
  }
  const std::string left = Get("q.prf");
  switch (c.left) {
    case StopCase::Left::Old:
      EXPECT_EQ(left, old);
      break;
    case StopCase::Left::New:
      EXPECT_EQ(left, saved);
      break;
    case StopCase::Left::Mixed:
      EXPECT_NE(left, old);
      EXPECT_NE(left, saved);
      break;
  }
  ASSERT_EQ(Exists("p.prf.recovery"), c.recoveryLeft);
  if (c.recoveryLeft) {
    EXPECT_EQ(Get("p.prf.recovery"), saved);
    EXPECT_EQ(TempFolder::Read(EntryOf("q.prf")), saved) << "kept under the file's identity too";
  }

  // The next open: a box only where the file is not what the recovery
  // file holds; Yes gives the complete content back under both names.
  ScriptedDialogs dialogs;
  dialogs.messageAnswers = {MsgAnswer::Yes};
  const bool asked = c.recoveryLeft && c.left != StopCase::Left::New;
  const std::string question = asked ? CutShortOpenQuestion(Path(next)) : std::string();
  EXPECT_EQ(FileToOpen(dialogs, Path(next)), Path(next));
  ASSERT_EQ(dialogs.shown.size(), asked ? 1u : 0u);
  if (asked) {
    EXPECT_EQ(dialogs.shown[0].text, question);
    EXPECT_EQ(dialogs.shown[0].buttons, MsgButtons::YesNo);
  }
  EXPECT_EQ(Get("p.prf"), c.recoveryLeft ? saved : left);
  EXPECT_FALSE(Exists("p.prf.recovery"));
  if (c.recoveryLeft) EXPECT_EQ(Kept(), std::set<std::string>{});

  // The next save removes what the killed one left.
  ASSERT_FALSE(WriteWholeFile(Path(next), "next"));
  EXPECT_EQ(Get("p.prf"), "next");
  EXPECT_EQ(Names(), (std::set<std::string>{"p.prf", "q.prf"}));
  EXPECT_EQ(Kept(), std::set<std::string>{});
}

using Left = StopCase::Left;
INSTANTIATE_TEST_SUITE_P(
    EveryStep, SaveStoppedInPlace,
    testing::Combine(testing::Values(StopCase{SaveStep::RecoveryHalfWritten, "RecoveryHalfWritten", Left::Old, false},
                                     StopCase{SaveStep::RecoveryWritten, "RecoveryWritten", Left::Old, false},
                                     StopCase{SaveStep::RecoveryPlaced, "RecoveryPlaced", Left::Old, true},
                                     StopCase{SaveStep::FileHalfWritten, "FileHalfWritten", Left::Mixed, true},
                                     StopCase{SaveStep::FileWritten, "FileWritten", Left::New, true},
                                     StopCase{SaveStep::FileSynced, "FileSynced", Left::New, true}),
                     testing::Bool()),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "ThenTheOtherName" : "");
    });

// One file under the names a/X and b/X: a save through a/X cut short is
// reported through b/X as well, and a whole save through b/X leaves nothing
// that could later put the older content back through a/X.
TEST_F(WholeFiles, CutShortSaveThroughOneNameIsSupersededByAWholeSaveThroughTheOther) {
  ASSERT_EQ(::mkdir(Path("a").c_str(), 0700), 0);
  ASSERT_EQ(::mkdir(Path("b").c_str(), 0700), 0);
  Put("a/X", Content('a', 2));
  ASSERT_EQ(::link(Path("a/X").c_str(), Path("b/X").c_str()), 0);
  {
    WholeFileWriter writer;
    ASSERT_FALSE(writer.Open(Path("a/X")));
    ASSERT_FALSE(writer.Write(Content('n', 2)));
    writer.StopAfterForTesting(SaveStep::FileHalfWritten);
    ASSERT_TRUE(writer.Commit());
  }
  ScriptedDialogs dialogs;
  dialogs.messageAnswers = {MsgAnswer::Yes};
  ASSERT_TRUE(MaySaveOver(dialogs, Path("b/X")));
  EXPECT_EQ(dialogs.MessageTexts(), std::vector<std::string>{CutShortSaveQuestion(Path("b/X"))});
  ASSERT_FALSE(WriteWholeFile(Path("b/X"), "newest"));

  EXPECT_FALSE(Exists("a/X.recovery"));
  EXPECT_EQ(Kept(), std::set<std::string>{});
  EXPECT_EQ(FileToOpen(dialogs, Path("a/X")), Path("a/X"));
  EXPECT_TRUE(MaySaveOver(dialogs, Path("a/X")));
  EXPECT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(Get("a/X"), "newest");
}

// A file changed after its save was cut short, by another program in place
// or by a rename, is not what a cut of that save leaves, whatever its size
// and time: nothing offers the kept content, which goes unasked, and no
// answer could put it over the newer file.
TEST_F(WholeFiles, KeptContentIsOfferedOnlyForTheCutOfItsOwnSave) {
  struct Change {
    const char* name;
    std::function<void()> apply;
    bool renamed = false;  // the cut file lost its name; its entry waits for the next new one
  };
  const std::string old = Content('a', 3);
  const auto rewriteInPlace = [](const std::string& path, const std::function<void(std::string&)>& change) {
    std::string bytes = TempFolder::Read(path);
    change(bytes);
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(bytes.size())), 0);
    ::close(fd);
  };
  const std::vector<Change> changes = {
      {"a copy with an earlier time put back in place (the cut's bytes, as a restore keeps them)",
       [&] {
         struct stat st {};
         ASSERT_EQ(::stat(Path("p.prf").c_str(), &st), 0);
         rewriteInPlace(Path("p.prf"), [](std::string&) {});
         const timespec earlier[2] = {{st.st_atim.tv_sec, 0}, {st.st_mtim.tv_sec - 3600, 0}};
         ASSERT_EQ(::utimensat(AT_FDCWD, Path("p.prf").c_str(), earlier, 0), 0);
       }},
      {"rewritten in place later with other bytes of the same size",
       [&] { rewriteInPlace(Path("p.prf"), [](std::string& b) { b = Content('z', 3); }); }},
      {"one byte of the old part changed in place",
       [&] { rewriteInPlace(Path("p.prf"), [](std::string& b) { b[b.size() - 7] ^= 1; }); }},
      {"one byte of the new part changed in place",
       [&] { rewriteInPlace(Path("p.prf"), [](std::string& b) { b[5] ^= 1; }); }},
      {"rewritten in place longer than either content",
       [&] { rewriteInPlace(Path("p.prf"), [](std::string& b) { b = Content('z', 4); }); }},
      {"rewritten in place with the old content's length cut short",
       [&] { rewriteInPlace(Path("p.prf"), [](std::string& b) { b.resize(5000); }); }},
      {"replaced by a rename of another file over this name",
       [&] {
         Put("other", Get("p.prf"));
         ASSERT_EQ(::rename(Path("other").c_str(), Path("p.prf").c_str()), 0);
         ASSERT_EQ(::unlink(Path("q.prf").c_str()), 0);
       },
       true},
      {"a note of the earlier form, which proves nothing",
       [&] {
         const std::string note = EntryOf("p.prf") + ".saved";
         std::string text = TempFolder::Read(note);
         const std::size_t firstLine = text.find('\n');
         TempFolder::Write(note, text.substr(0, text.find('\n', firstLine + 1)));
       }},
  };
  for (const Change& change : changes) {
    ::setenv("QTX_RECOVERY_DIR", state_.File(std::string("recovery-") + std::to_string(&change - &changes[0])).c_str(),
             1);
    std::filesystem::remove_all(Path("q.prf"));
    PutLinked(old);
    CutShort(Content('n', 3));
    ASSERT_TRUE(KeptContentOf(Path("p.prf"))) << change.name << ": the cut itself is offered";
    change.apply();
    ExpectNothingOffered("p.prf", change.name);
    if (!change.renamed) {
      EXPECT_FALSE(Exists("p.prf.recovery")) << change.name;
      EXPECT_EQ(Kept(), std::set<std::string>{}) << change.name;
    }
  }
}

// A save over a file whose last save was cut short (the operator answered
// Yes), killed after its note but before its own content was kept: the
// file is still the earlier cut, and its complete content is still offered.
// An earlier entry that no longer held is gone before the note is written.
TEST_F(WholeFiles, SaveKilledBeforeItKeptItsContentLeavesTheEarlierCutOffered) {
  PutLinked(Content('a', 3));
  CutShort(Content('n', 2));
  const std::string cut = Get("p.prf");
  const auto killedBeforeItsContent = [&](const std::string& content) {
    WholeFileWriter writer;
    ASSERT_FALSE(writer.Open(Path("q.prf")));
    ASSERT_FALSE(writer.Write(content));
    writer.StopAfterForTesting(SaveStep::RecoveryHalfWritten);
    ASSERT_TRUE(writer.Commit());
  };
  killedBeforeItsContent(Content('x', 4));
  ASSERT_EQ(Get("p.prf"), cut);
  ScriptedDialogs dialogs;
  dialogs.messageAnswers = {MsgAnswer::Yes};
  EXPECT_EQ(FileToOpen(dialogs, Path("p.prf")), Path("p.prf"));
  EXPECT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(Get("q.prf"), Content('n', 2));

  // Once the file changed, the earlier content holds no more: it goes with
  // the next save's note, and that save's kill leaves nothing offered.
  CutShort(Content('n', 2));
  Put("p.prf", Content('z', 3));
  killedBeforeItsContent(Content('x', 4));
  ExpectNothingOffered("p.prf", "the earlier content held no more");
}

// A file born after its entry's note was written took the number of a
// removed file: the note set back to before this file's birth is not its.
TEST_F(WholeFiles, KeptContentOfAFileThatTookTheNumberOfARemovedOneIsNeverOffered) {
  PutLinked(Content('a', 2));
  struct statx born {};
  if (::statx(AT_FDCWD, Path("p.prf").c_str(), 0, STATX_BTIME, &born) != 0 || !(born.stx_mask & STATX_BTIME)) {
    GTEST_SKIP() << "this file system records no births";
  }
  CutShort(Content('n', 3));
  const timespec beforeBirth[2] = {{born.stx_btime.tv_sec - 1, 0}, {born.stx_btime.tv_sec - 1, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, (EntryOf("p.prf") + ".saved").c_str(), beforeBirth, 0), 0);
  ExpectNothingOffered("q.prf", "born after the note");
  EXPECT_EQ(Kept(), std::set<std::string>{});
}

// A folder that takes no new file takes no recovery file beside the file:
// the complete content is kept under the file's identity alone, and a kill
// during the write is reported on the next open. Where it cannot be kept
// there either, the save is refused before the file is touched.
TEST_F(WholeFiles, FolderThatRefusesNewFilesStillLeavesNoMixedFileUnreported) {
  Put("p.prf", Content('a', 2));
  const auto save = [&](SaveStep stop) {
    WholeFileWriter writer;
    writer.RefuseNewFilesBesideTargetForTesting();
    writer.StopAfterForTesting(stop);
    if (auto error = writer.Open(Path("p.prf"))) return error;
    if (auto error = writer.Write(Content('n', 2))) return error;
    return writer.Commit();
  };
  ASSERT_TRUE(save(SaveStep::FileHalfWritten));
  EXPECT_EQ(Names(), std::set<std::string>{"p.prf"});
  EXPECT_EQ(TempFolder::Read(EntryOf("p.prf")), Content('n', 2));
  ScriptedDialogs dialogs;
  dialogs.messageAnswers = {MsgAnswer::Yes};
  const std::string question = CutShortOpenQuestion(Path("p.prf"));
  EXPECT_NE(question.find(EntryOf("p.prf")), std::string::npos) << question;
  EXPECT_EQ(FileToOpen(dialogs, Path("p.prf")), Path("p.prf"));
  EXPECT_EQ(dialogs.MessageTexts(), std::vector<std::string>{question});
  EXPECT_EQ(Get("p.prf"), Content('n', 2));
  EXPECT_EQ(Kept(), std::set<std::string>{});

}

// A recovery folder that cannot take the complete content (its path runs
// through a regular file; full, where the file-size limit stands in for a
// full disk) takes no save in place: the save is refused with the file
// untouched under both names and nothing beside it, so a later whole save
// through the other name can never be undone by an older recovery.
TEST_F(WholeFiles, SaveInPlaceIsRefusedWhereTheRecoveryFolderCannotKeepItsContent) {
  struct Unusable {
    const char* name;
    int error;
  };
  for (const Unusable& c : {Unusable{"under a regular file", kErrPathFileAccess}, Unusable{"full", kErrDiskFull}}) {
    const bool full = c.error == kErrDiskFull;
    std::filesystem::remove_all(Path("q.prf"));
    PutLinked(Content('a', 2));
    Put("not-a-folder", "");
    if (!full) ::setenv("QTX_RECOVERY_DIR", Path("not-a-folder/recovery").c_str(), 1);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;  // the note fits, the content does not
    if (full) ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto refused = WriteWholeFile(Path("p.prf"), Content('n', 3));
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &saved), 0);
    ::signal(SIGXFSZ, oldHandler);
    ASSERT_TRUE(refused) << c.name;
    EXPECT_EQ(refused->number, c.error) << c.name;
    EXPECT_NE(refused->description.find("the file was left as it was"), std::string::npos) << refused->description;
    EXPECT_EQ(Get("q.prf"), Content('a', 2)) << c.name;
    EXPECT_EQ(Names(), (std::set<std::string>{"p.prf", "q.prf", "not-a-folder"})) << c.name;
    ::setenv("QTX_RECOVERY_DIR", state_.File("recovery").c_str(), 1);
    ASSERT_FALSE(WriteWholeFile(Path("q.prf"), "newest")) << c.name;
    ExpectNothingOffered("p.prf", c.name);
    EXPECT_EQ(Get("p.prf"), "newest");
  }
}

// Two saves of one file through its two names at the same moment: the
// second waits for the first, here past its bound, and is refused with the
// file left to the first, which ends whole.
TEST_F(WholeFiles, SecondSaveOfAFileWaitsForTheFirstAndNeverInterleaves) {
  PutLinked(Content('a', 4));
  std::optional<FileError> second;
  {
    WholeFileWriter first;
    ASSERT_FALSE(first.Open(Path("p.prf")));
    ASSERT_FALSE(first.Write(Content('n', 4)));
    first.CallAfterForTesting(SaveStep::FileHalfWritten, [&] {
      WholeFileWriter other;
      other.LockWaitForTesting(std::chrono::milliseconds(30));
      ASSERT_FALSE(other.Open(Path("q.prf")));
      ASSERT_FALSE(other.Write(Content('x', 3)));
      second = other.Commit();
    });
    ASSERT_FALSE(first.Commit());
  }
  ASSERT_TRUE(second);
  EXPECT_EQ(second->number, kErrFileAlreadyOpen);
  EXPECT_EQ(second->description, "File already open\r\nAnother save of " + Path("q.prf") +
                                     " is still under way; the file was left as it was.");
  EXPECT_TRUE(second->retryable);
  EXPECT_EQ(Get("q.prf"), Content('n', 4));
  EXPECT_EQ(Names(), (std::set<std::string>{"p.prf", "q.prf"}));
  EXPECT_EQ(Kept(), std::set<std::string>{});

  // Two threads saving through the two names over and over, as two
  // programs would: each save waits its turn and every one ends whole.
  const std::string a = Content('b', 16);
  const std::string b = Content('m', 9);
  const auto saveMany = [&](const std::string& name, const std::string& content, int& failures) {
    for (int i = 0; i < 10; ++i) failures += WriteWholeFile(Path(name), content) ? 1 : 0;
  };
  int failuresA = 0;
  int failuresB = 0;
  std::thread one(saveMany, "p.prf", std::cref(a), std::ref(failuresA));
  std::thread two(saveMany, "q.prf", std::cref(b), std::ref(failuresB));
  one.join();
  two.join();
  EXPECT_EQ(failuresA + failuresB, 0);
  const std::string left = Get("p.prf");
  EXPECT_TRUE(left == a || left == b) << left.size() << " bytes, neither save whole";
  EXPECT_EQ(Kept(), std::set<std::string>{});
}

// Each new entry first drops the entries that no longer hold: of a file
// rewritten since, or with a note that is damaged; an entry that still
// holds stays.
TEST_F(WholeFiles, EntriesThatNoLongerHoldGoWhenANewEntryIsMade) {
  const auto linked = [&](const std::string& name) {
    Put(name, Content('a', 3));
    ASSERT_EQ(::link(Path(name).c_str(), Path(name + "-2").c_str()), 0);
  };
  for (const char* name : {"rewritten", "damaged", "still-cut", "saved"}) linked(name);
  const std::string stillCut = EntryOf("still-cut");
  CutShort(Content('n', 3), "rewritten");
  CutShort(Content('n', 3), "damaged");
  CutShort(Content('n', 3), "still-cut");
  ASSERT_EQ(Kept().size(), 6u);
  Put("rewritten", Content('z', 3));
  TempFolder::Write(EntryOf("damaged") + ".saved", "12288 0 0\n");

  CutShort(Content('n', 3), "saved");
  const auto base = [](const std::string& entry) { return std::filesystem::path(entry).filename().string(); };
  EXPECT_EQ(Kept(), (std::set<std::string>{base(stillCut), base(stillCut) + ".saved", base(EntryOf("saved")),
                                           base(EntryOf("saved")) + ".saved"}));
  EXPECT_FALSE(Exists("rewritten.recovery"));
  EXPECT_TRUE(Exists("still-cut.recovery"));
}

// a/T and b/T are one file, and a save through a/T was cut short. Once
// a/T is gone (removed, renamed, or another file put in its place), only
// b/T leads to the file: saves of other files keep its entry, and opening
// b/T still offers the complete content and puts it back.
TEST_F(WholeFiles, CutShortSaveStaysOfferedThroughAnotherNameOnceItsSavedNameIsGone) {
  struct Gone {
    const char* name;
    std::function<void()> apply;
  };
  const std::vector<Gone> cases = {
      {"removed", [&] { ASSERT_EQ(::unlink(Path("a/T").c_str()), 0); }},
      {"renamed", [&] { ASSERT_EQ(::rename(Path("a/T").c_str(), Path("a/U").c_str()), 0); }},
      {"renamed, another file in its place",
       [&] {
         ASSERT_EQ(::rename(Path("a/T").c_str(), Path("a/U").c_str()), 0);
         Put("a/T", Content('o', 3));
       }},
  };
  for (const Gone& gone : cases) {
    ::setenv("QTX_RECOVERY_DIR", state_.File(std::string("recovery-") + std::to_string(&gone - &cases[0])).c_str(),
             1);
    std::filesystem::remove_all(Path("a"));
    std::filesystem::remove_all(Path("b"));
    std::filesystem::remove_all(Path("q.prf"));
    ASSERT_EQ(::mkdir(Path("a").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(Path("b").c_str(), 0700), 0);
    Put("a/T", Content('a', 3));
    ASSERT_EQ(::link(Path("a/T").c_str(), Path("b/T").c_str()), 0);
    CutShort(Content('n', 3), "a/T");
    gone.apply();
    PutLinked(Content('a', 2));
    ASSERT_FALSE(WriteWholeFile(Path("p.prf"), Content('x', 2))) << gone.name;
    CutShort(Content('y', 2));

    ScriptedDialogs dialogs;
    dialogs.messageAnswers = {MsgAnswer::Yes};
    const std::string question = CutShortOpenQuestion(Path("b/T"));
    EXPECT_EQ(FileToOpen(dialogs, Path("b/T")), Path("b/T")) << gone.name;
    EXPECT_EQ(dialogs.MessageTexts(), std::vector<std::string>{question}) << gone.name;
    EXPECT_EQ(Get("b/T"), Content('n', 3)) << gone.name;
  }
}

// A note whose numbers no kept content can have, or whose last line is
// no digest, is damaged: its entry is never offered, goes with the next
// new entry, and no size is taken from it (a size of a petabyte would be
// asked of the allocator by every save in place).
TEST_F(WholeFiles, DamagedNoteIsNeverOfferedAndSizesNothing) {
  struct Damage {
    const char* name;
    std::function<std::string(const std::string&)> note;
  };
  const auto firstLine = [](const std::string& line) {
    return [line](const std::string& note) { return line + note.substr(note.find('\n')); };
  };
  const std::vector<Damage> damages = {
      {"an old size of a petabyte", firstLine("1000000000000000 0 0 5")},
      {"an old size of 100 GB", firstLine("100000000000 0 0 12288")},
      {"a new size of a petabyte", firstLine("12288 0 0 1000000000000000")},
      {"a negative new size", firstLine("12288 0 0 -1")},
      {"a second of ten thousand million nanoseconds", firstLine("12288 0 9999999999 12288")},
      {"a last line that is no digest",
       [](const std::string& note) {
         const std::size_t last = note.rfind('\n', note.size() - 2);
         return note.substr(0, last + 1) + "not a digest\n";
       }},
      {"an earlier content of a petabyte",
       [](const std::string& note) { return note.substr(0, note.size() - 1) + " 1000000000000000 0\n"; }},
  };
  for (const Damage& damage : damages) {
    ::setenv("QTX_RECOVERY_DIR", state_.File(std::string("recovery-") + std::to_string(&damage - &damages[0])).c_str(),
             1);
    std::filesystem::remove_all(Path("q.prf"));
    std::filesystem::remove_all(Path("y.prf"));
    PutLinked(Content('a', 3));
    CutShort(Content('n', 3));
    const std::string note = EntryOf("p.prf") + ".saved";
    TempFolder::Write(note, damage.note(TempFolder::Read(note)));
    ExpectNothingOffered("q.prf", damage.name);

    CutShort(Content('n', 3));
    TempFolder::Write(note, damage.note(TempFolder::Read(note)));
    Put("x.prf", Content('b', 2));
    ASSERT_EQ(::link(Path("x.prf").c_str(), Path("y.prf").c_str()), 0);
    ASSERT_FALSE(WriteWholeFile(Path("x.prf"), Content('m', 2))) << damage.name;
    EXPECT_FALSE(Kept().contains(std::filesystem::path(note).filename().string())) << damage.name;
  }
}

// The note marks the complete content with its digest: a kept copy changed
// since (one digit, at the same size) is not offered, the copy beside the
// saved name is where the store's changed, and nothing is where both did.
// A note written before the digests marks no copy: its store copy is
// offered only where the copy beside holds the same bytes.
TEST_F(WholeFiles, KeptCopyIsOfferedOnlyWhereItsNoteMarksIt) {
  struct Case {
    const char* name;
    bool storeChanged;
    bool besideChanged;
    bool noteBeforeTheDigests;
    const char* offeredFrom;  // "store", "beside" or nothing
  };
  const std::vector<Case> cases = {
      {"the store's copy changed", true, false, false, "beside"},
      {"the copy beside changed", false, true, false, "store"},
      {"both copies changed", true, true, false, nullptr},
      {"a note before the digests, both copies alike", false, false, true, "store"},
      {"a note before the digests, the store's copy changed", true, false, true, nullptr},
      {"a note before the digests, the copy beside changed", false, true, true, nullptr},
  };
  const auto changeOneDigit = [](const std::string& path) {
    std::string bytes = TempFolder::Read(path);
    bytes[bytes.size() / 2] ^= 1;
    TempFolder::Write(path, bytes);
  };
  const std::string complete = Content('n', 3);
  for (const Case& c : cases) {
    ::setenv("QTX_RECOVERY_DIR", state_.File(std::string("recovery-") + std::to_string(&c - &cases[0])).c_str(), 1);
    std::filesystem::remove_all(Path("q.prf"));
    PutLinked(Content('a', 3));
    CutShort(complete);
    const std::string cut = Get("q.prf");
    const std::string store = EntryOf("p.prf");
    if (c.storeChanged) changeOneDigit(store);
    if (c.besideChanged) changeOneDigit(Path("p.prf.recovery"));
    if (c.noteBeforeTheDigests) {
      const std::string note = TempFolder::Read(store + ".saved");
      TempFolder::Write(store + ".saved", note.substr(0, note.rfind('\n', note.size() - 2) + 1));
    }
    ScriptedDialogs dialogs;
    dialogs.messageAnswers = {MsgAnswer::Yes};
    if (c.offeredFrom == nullptr) {
      EXPECT_EQ(FileToOpen(dialogs, Path("q.prf")), Path("q.prf")) << c.name;
      EXPECT_EQ(dialogs.MessageTexts(), std::vector<std::string>{}) << c.name;
      EXPECT_EQ(Get("q.prf"), cut) << c.name;
      continue;
    }
    const std::string from = std::string(c.offeredFrom) == "store" ? store : Path("p.prf.recovery");
    const std::string question = CutShortOpenQuestion(Path("q.prf"));
    EXPECT_NE(question.find(" kept in " + from + "."), std::string::npos) << c.name << ": " << question;
    EXPECT_EQ(FileToOpen(dialogs, Path("q.prf")), Path("q.prf")) << c.name;
    EXPECT_EQ(dialogs.MessageTexts(), std::vector<std::string>{question}) << c.name;
    EXPECT_EQ(Get("q.prf"), complete) << c.name;
  }
}

// The box holds nothing: a file changed while it was open (rewritten in
// place by another program, or saved whole through its other name) holds
// newer content, and Yes puts nothing over it.
TEST_F(WholeFiles, YesPutsNothingBackOverAFileChangedWhileTheBoxWasOpen) {
  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  const std::vector<Change> changes = {
      {"rewritten in place by another program",
       [&] {
         const int fd = ::open(Path("p.prf").c_str(), O_WRONLY | O_TRUNC);
         ASSERT_GE(fd, 0);
         const std::string newer = Content('z', 3);
         ASSERT_EQ(::write(fd, newer.data(), newer.size()), static_cast<ssize_t>(newer.size()));
         ::close(fd);
       }},
      {"saved whole through its other name", [&] { ASSERT_FALSE(WriteWholeFile(Path("q.prf"), Content('z', 3))); }},
  };
  for (const Change& change : changes) {
    std::filesystem::remove_all(Path("q.prf"));
    PutLinked(Content('a', 3));
    CutShort(Content('n', 3));
    ScriptedDialogs dialogs;
    dialogs.messageAnswers = {MsgAnswer::Yes, MsgAnswer::Cancel};
    dialogs.whileOpen = [&](const ShownBox&) {
      if (dialogs.shown.size() == 1) change.apply();
    };
    EXPECT_EQ(FileToOpen(dialogs, Path("p.prf")), Path("p.prf")) << change.name;
    EXPECT_EQ(dialogs.shown.size(), 1u) << change.name;
    EXPECT_EQ(Get("q.prf"), Content('z', 3)) << change.name;
    EXPECT_EQ(Kept(), std::set<std::string>{}) << change.name;
  }
}

// An open waits for a save of the file under way, as a second save does,
// and reads what it leaves: the whole new content once it ends, and its
// complete content offered where it was cut short meanwhile. A read alone
// waits too.
TEST_F(WholeFiles, OpenDuringASaveWaitsForItsEnd) {
  for (const bool killed : {false, true}) {
    std::filesystem::remove_all(Path("q.prf"));
    PutLinked(Content('a', 3));
    std::promise<void> halfWritten;
    std::thread saving([&] {
      WholeFileWriter writer;
      ASSERT_FALSE(writer.Open(Path("p.prf")));
      ASSERT_FALSE(writer.Write(Content('n', 3)));
      writer.CallAfterForTesting(SaveStep::FileHalfWritten, [&] {
        halfWritten.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
      });
      if (killed) writer.StopAfterForTesting(SaveStep::FileHalfWritten);
      EXPECT_EQ(writer.Commit().has_value(), killed);
    });
    halfWritten.get_future().wait();
    ScriptedDialogs dialogs;
    dialogs.messageAnswers = {MsgAnswer::Yes};
    std::vector<std::string> questions;
    dialogs.whileOpen = [&](const ShownBox&) { questions.push_back(CutShortOpenQuestion(Path("q.prf"))); };
    EXPECT_EQ(FileToOpen(dialogs, Path("q.prf")), Path("q.prf")) << "killed " << killed;
    saving.join();
    EXPECT_EQ(questions.size(), killed ? 1u : 0u) << "killed " << killed;
    EXPECT_EQ(dialogs.MessageTexts(), questions) << "killed " << killed;
    EXPECT_EQ(Get("q.prf"), Content('n', 3)) << "killed " << killed;
  }

  std::promise<void> halfWritten;
  std::thread saving([&] {
    WholeFileWriter writer;
    ASSERT_FALSE(writer.Open(Path("p.prf")));
    ASSERT_FALSE(writer.Write(Content('m', 3)));
    writer.CallAfterForTesting(SaveStep::FileHalfWritten, [&] {
      halfWritten.set_value();
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    });
    EXPECT_FALSE(writer.Commit());
  });
  halfWritten.get_future().wait();
  const auto read = ReadRegularFile(Path("q.prf"), 1u << 20);
  saving.join();
  ASSERT_TRUE(std::holds_alternative<std::string>(read));
  EXPECT_EQ(std::get<std::string>(read), Content('m', 3));
}

// A save that holds the file past the wait (here a lock the test keeps):
// the open says the file is being saved and opens nothing, Retry opens it
// once the save is done; a read says so too.
TEST_F(WholeFiles, OpenOfAFileBeingSavedPastTheWaitSaysSo) {
  SetSaveLockWaitForTesting(std::chrono::milliseconds(30));
  PutLinked(Content('a', 3));
  const int saving = ::open(Path("p.prf").c_str(), O_RDWR);
  ASSERT_GE(saving, 0);
  ASSERT_EQ(::flock(saving, LOCK_EX), 0);
  const std::string beingSaved =
      "File already open\r\n" + Path("q.prf") + " is being saved by another program; it was not opened.";

  ScriptedDialogs dialogs;
  dialogs.messageAnswers = {MsgAnswer::Cancel};
  EXPECT_EQ(FileToOpen(dialogs, Path("q.prf")), std::nullopt);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, beingSaved);
  EXPECT_EQ(dialogs.shown[0].title, "Error #  55 Occured");
  EXPECT_EQ(dialogs.shown[0].buttons, MsgButtons::RetryCancel);

  const auto read = ReadRegularFile(Path("q.prf"), 1u << 20);
  ASSERT_TRUE(std::holds_alternative<FileError>(read));
  EXPECT_EQ(std::get<FileError>(read),
            (FileError{55, "File already open\r\nThe file is being saved by another program; it was not read."}));

  dialogs.messageAnswers = {MsgAnswer::Retry};
  dialogs.whileOpen = [&](const ShownBox&) { ::close(saving); };
  EXPECT_EQ(FileToOpen(dialogs, Path("q.prf")), Path("q.prf"));
  EXPECT_EQ(dialogs.shown.size(), 2u);
}

// A file that may be written but not read is refused in place, with why.
// Run in a child as a user whom the file's mode stops.
TEST_F(WholeFiles, WriteOnlyFileIsRefusedInPlaceSayingWhy) {
  constexpr uid_t kNobody = 65534;
  ASSERT_EQ(::chmod(folder_.Path().c_str(), 0777), 0);
  PutLinked(Content('a', 2));
  ASSERT_EQ(::chmod(Path("p.prf").c_str(), 0200), 0);
  if (::geteuid() == 0) ASSERT_EQ(::chown(Path("p.prf").c_str(), kNobody, kNobody), 0);
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeEnds[0]);
    if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(2);
    const auto refused = WriteWholeFile(Path("p.prf"), Content('n', 2));
    const std::string said = refused ? std::to_string(refused->number) + " " + refused->description : "saved";
    (void)!::write(pipeEnds[1], said.data(), said.size());
    ::_exit(0);
  }
  ::close(pipeEnds[1]);
  std::string said;
  char buffer[512];
  for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(n));
  ::close(pipeEnds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(said, "70 Permission denied\r\n" + Path("p.prf") +
                      " is written in place, and the old content must be read to keep it; the file was left as it "
                      "was.");
  EXPECT_EQ(Get("q.prf"), Content('a', 2));
}

// Yes puts back only content that opens: content the command's check
// refuses (damaged, foreign, unreadable) is reported in one box, the file
// opens as it stands and both stay as they were.
TEST_F(WholeFiles, CompleteContentThatDoesNotOpenIsReportedAndPutsNothingBack) {
  Put("p.prf", "good");
  const std::string kept = LeaveSaveCutShort(Path("p.prf"), "refused");
  ASSERT_FALSE(kept.empty());
  ScriptedDialogs dialogs;
  dialogs.messageAnswers = {MsgAnswer::Yes, MsgAnswer::Ok};
  std::vector<std::string> checked;
  const auto refuse = [&](const std::string& source) -> std::optional<std::string> {
    checked.push_back(source);
    return "Permission denied";
  };
  EXPECT_EQ(FileToOpen(dialogs, Path("p.prf"), refuse), Path("p.prf"));
  EXPECT_EQ(checked, std::vector<std::string>{kept});
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[1].text, CutShortRefusal(Path("p.prf"), kept, "Permission denied"));
  EXPECT_EQ(dialogs.shown[1].buttons, MsgButtons::Ok);
  EXPECT_EQ(Get("p.prf"), "good");
  EXPECT_EQ(TempFolder::Read(kept), "refused");
}

TEST_F(WholeFiles, SaveStoppedBeforeItsRenameLeavesTheOldFileAndNoRecovery) {
  Put("p.prf", "old");
  {
    WholeFileWriter writer;
    ASSERT_FALSE(writer.Open(Path("p.prf")));
    ASSERT_FALSE(writer.Write("new"));
    writer.StopAfterForTesting(SaveStep::TemporaryWritten);
    ASSERT_TRUE(writer.Commit());
  }
  EXPECT_EQ(Get("p.prf"), "old");
  EXPECT_EQ(Names().size(), 2u) << "the killed save's temporary";
  ASSERT_FALSE(WriteWholeFile(Path("p.prf"), "next"));
  EXPECT_EQ(Names(), std::set<std::string>{"p.prf"});
}

// No answers Yes/No otherwise: an open keeps both files as they are and
// asks again next time; a save answered No writes nothing, Yes saves and
// the whole new file makes the recovery file obsolete.
TEST_F(WholeFiles, CutShortSaveIsPutToTheOperatorOnEveryOpenAndSave) {
  Put("p.prf", "mixed");
  const std::string kept = LeaveSaveCutShort(Path("p.prf"), "complete");
  ASSERT_FALSE(kept.empty());
  ScriptedDialogs dialogs;
  dialogs.messageAnswers = {MsgAnswer::No, MsgAnswer::No, MsgAnswer::No, MsgAnswer::Yes};
  EXPECT_EQ(FileToOpen(dialogs, Path("p.prf")), Path("p.prf"));
  EXPECT_EQ(FileToOpen(dialogs, Path("p.prf")), Path("p.prf"));
  EXPECT_FALSE(MaySaveOver(dialogs, Path("p.prf")));
  EXPECT_EQ(Get("p.prf"), "mixed");
  EXPECT_EQ(TempFolder::Read(kept), "complete");
  ASSERT_EQ(dialogs.MessageTexts(),
            (std::vector<std::string>{CutShortOpenQuestion(Path("p.prf")), CutShortOpenQuestion(Path("p.prf")),
                                      CutShortSaveQuestion(Path("p.prf"))}));
  EXPECT_EQ(dialogs.shown[2].icon, MsgIcon::Warning);

  ASSERT_TRUE(MaySaveOver(dialogs, Path("p.prf")));
  ASSERT_FALSE(WriteWholeFile(Path("p.prf"), "new"));
  EXPECT_EQ(Names(), std::set<std::string>{"p.prf"});
  EXPECT_EQ(Kept(), std::set<std::string>{});

  // A recovery file beside the file that no entry proves is of no save of
  // this file (copied here, or left by one this file replaced); nor is a
  // folder of that name.
  Put("p.prf.recovery", "complete");
  EXPECT_TRUE(MaySaveOver(dialogs, Path("p.prf")));
  ASSERT_EQ(::unlink(Path("p.prf.recovery").c_str()), 0);
  ASSERT_EQ(::mkdir(Path("p.prf.recovery").c_str(), 0700), 0);
  EXPECT_TRUE(MaySaveOver(dialogs, Path("p.prf")));
  EXPECT_EQ(dialogs.shown.size(), 4u);
}

// A save past the file-size limit (ulimit -f) is a full disk to the
// operator, by the rename and in place alike: the program lives on to say
// so, and the file keeps its old content. Run in a child that starts with
// the signal's default, as a program does.
TEST_F(WholeFiles, SavePastTheFileSizeLimitFailsWithoutEndingTheProgram) {
  for (const bool linked : {false, true}) {
    std::filesystem::remove_all(Path("q.prf"));
    if (linked) {
      PutLinked(Content('a', 2));
    } else {
      Put("p.prf", Content('a', 2));
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::signal(SIGXFSZ, SIG_DFL);
      const rlimit small{4096, RLIM_INFINITY};
      if (::setrlimit(RLIMIT_FSIZE, &small) != 0) ::_exit(2);
      const auto refused = WriteWholeFile(Path("p.prf"), Content('n', 3));
      ::_exit(refused && refused->number == kErrDiskFull ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "linked " << linked << ": ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << "linked " << linked;
    EXPECT_EQ(Get("p.prf"), Content('a', 2)) << "linked " << linked;
    const std::set<std::string> names = linked ? std::set<std::string>{"p.prf", "q.prf"} : std::set<std::string>{"p.prf"};
    EXPECT_EQ(Names(), names) << "linked " << linked;
  }
}

// The complete content that cannot be put back into the file (the error box
// cancelled; the file-size limit stands in for a full disk) is opened from
// the recovery file itself.
TEST_F(WholeFiles, CompleteContentThatCannotBePutBackIsOpenedWhereItIs) {
  Put("p.prf", "mixed");
  const std::string kept = LeaveSaveCutShort(Path("p.prf"), "complete");
  ASSERT_FALSE(kept.empty());
  ScriptedDialogs dialogs;
  dialogs.messageAnswers = {MsgAnswer::Yes, MsgAnswer::Cancel};
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 4;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const auto opened = FileToOpen(dialogs, Path("p.prf"));
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &saved), 0);
  ::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(opened, kept);
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[1].title, "Error #  61 Occured");
  EXPECT_EQ(Get("p.prf"), "mixed");
  EXPECT_EQ(TempFolder::Read(kept), "complete");
}

// Through a link the recovery file stands beside the file the link names,
// readable by whoever may read the file; a save cut short after its last
// write is no news through the link either.
TEST_F(WholeFiles, RecoveryFileStandsBesideTheFileALinkNames) {
  ASSERT_EQ(::mkdir(Path("real").c_str(), 0700), 0);
  Put("real/p.prf", "old");
  ASSERT_EQ(::chmod(Path("real/p.prf").c_str(), 0640), 0);
  ASSERT_EQ(::link(Path("real/p.prf").c_str(), Path("real/q.prf").c_str()), 0);
  ASSERT_EQ(::symlink("real/p.prf", Path("to-p").c_str()), 0);
  EXPECT_EQ(RecoveryPathOf(Path("to-p")), Path("real/p.prf.recovery"));
  const auto stopAfter = [&](SaveStep step, const std::string& content) {
    WholeFileWriter writer;
    ASSERT_FALSE(writer.Open(Path("to-p")));
    ASSERT_FALSE(writer.Write(content));
    writer.StopAfterForTesting(step);
    ASSERT_TRUE(writer.Commit());
  };
  stopAfter(SaveStep::FileHalfWritten, Content('n', 2));
  struct stat st {};
  ASSERT_EQ(::stat(Path("real/p.prf.recovery").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  ScriptedDialogs dialogs;
  dialogs.messageAnswers = {MsgAnswer::Yes};
  EXPECT_EQ(FileToOpen(dialogs, Path("to-p")), Path("to-p"));
  EXPECT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(Get("real/q.prf"), Content('n', 2));
  EXPECT_TRUE(std::filesystem::is_symlink(Path("to-p")));

  stopAfter(SaveStep::FileSynced, Content('x', 2));
  EXPECT_TRUE(Exists("real/p.prf.recovery"));
  EXPECT_EQ(FileToOpen(dialogs, Path("to-p")), Path("to-p"));
  EXPECT_EQ(dialogs.shown.size(), 1u) << "the file holds the whole save";
  EXPECT_FALSE(Exists("real/p.prf.recovery"));
}

// ------------------------------------------------------------ temporaries

// A save removes the temporaries that killed saves of the same file left,
// and nothing else: not another file's, not a name that only looks like
// one, not a folder or a link, and not the temporary of a save still alive.
TEST_F(WholeFiles, SaveRemovesOnlyStaleTemporariesOfItsOwnFile) {
  Put("p.prf", "old");
  Put("p.prf.tmp-Ab12Cd", "killed");
  Put("p.prf.tmp-000000", "killed");
  const std::set<std::string> others = {"q.prf.tmp-Ab12Cd", "p.prf.tmp-Ab12C", "p.prf.tmp-Ab12Cd7",
                                        "p.prf.tmp-Ab_2Cd", "xp.prf.tmp-Ab12Cd", "p.prf.recovery.tmp"};
  for (const std::string& name : others) Put(name, "other");
  ASSERT_EQ(::mkdir(Path("p.prf.tmp-folder").c_str(), 0700), 0);
  Put("target", "kept");
  ASSERT_EQ(::symlink("target", Path("p.prf.tmp-linked").c_str()), 0);
  ASSERT_EQ(::mkdir(Path("sub").c_str(), 0700), 0);
  Put("sub/p.prf.tmp-Ab12Cd", "another folder's");
  Put("live", "x");
  WholeFileWriter live;
  ASSERT_FALSE(live.Open(Path("live")));
  ASSERT_FALSE(live.Write("alive"));

  ASSERT_FALSE(WriteWholeFile(Path("p.prf"), "new"));
  ASSERT_FALSE(WriteWholeFile(Path("live"), "meanwhile"));
  std::set<std::string> expected = others;
  expected.insert({"p.prf", "p.prf.tmp-folder", "target", "p.prf.tmp-linked", "sub", "live"});
  std::set<std::string> names = Names();
  std::size_t liveTemporaries = 0;
  for (auto it = names.begin(); it != names.end();) {
    if (it->rfind("live.tmp-", 0) == 0) {
      ++liveTemporaries;
      it = names.erase(it);
    } else {
      ++it;
    }
  }
  EXPECT_EQ(names, expected);
  EXPECT_EQ(liveTemporaries, 1u) << "the living save keeps its temporary";
  EXPECT_EQ(Get("target"), "kept");
  EXPECT_TRUE(std::filesystem::exists(Path("sub/p.prf.tmp-Ab12Cd")));
  ASSERT_FALSE(live.Commit());
  EXPECT_EQ(Get("live"), "alive");
}

// ------------------------------------------------------------ kill loop

// Run by hand (scripts/kill-saves.sh): a child saves a hard-linked file in
// place over and over, alternating two contents, and is killed at random
// moments; every third child saves as into a folder that takes no new file,
// and every fifth with a recovery folder under a regular file (all its saves
// refused). Every kill must leave the file one of the two contents, or the
// complete content kept and the next open, through either name, saying so;
// after every fourth, a whole save through the other name comes first, and
// the open then finds nothing to put over it.
TEST_F(WholeFiles, DISABLED_SavesKilledAtRandomMomentsLeaveNoMixedFileUnreported) {
  // Large enough that a kill often lands inside the write in place.
  const std::string a = Content('a', 64);
  const std::string b = Content('n', 64);
  PutLinked(a);
  // Kills spread over about three saves, however long the disk takes to
  // sync one here.
  const auto start = std::chrono::steady_clock::now();
  constexpr int kTimed = 5;
  for (int i = 0; i < kTimed; ++i) ASSERT_FALSE(WriteWholeFile(Path("p.prf"), a));
  const auto oneSave =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start) / kTimed;
  const auto spread = static_cast<std::uint32_t>(3 * oneSave.count() + 1);
  std::mt19937 random(std::random_device{}());
  int mixed = 0;
  int reported = 0;
  for (int attempt = 0; attempt < 200; ++attempt) {
    const bool refusingFolder = attempt % 3 == 2;
    const bool unusableStore = attempt % 5 == 4;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (unusableStore) {
        TempFolder::Write(state_.File("not-a-folder"), "");
        ::setenv("QTX_RECOVERY_DIR", state_.File("not-a-folder/recovery").c_str(), 1);
      }
      for (int i = 0;; ++i) {
        WholeFileWriter writer;
        if (refusingFolder) writer.RefuseNewFilesBesideTargetForTesting();
        if (!writer.Open(Path("p.prf")) && !writer.Write(i % 2 == 0 ? b : a)) (void)writer.Commit();
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(1000 + random() % spread));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const std::string opened = Path(attempt % 2 == 0 ? "p.prf" : "q.prf");
    if (attempt % 4 == 3) {
      ASSERT_FALSE(WriteWholeFile(Path(attempt % 2 == 0 ? "q.prf" : "p.prf"), a));
      ScriptedDialogs dialogs;
      dialogs.messageAnswers = {MsgAnswer::Yes};
      ASSERT_EQ(FileToOpen(dialogs, opened), opened);
      ASSERT_EQ(dialogs.shown.size(), 0u) << "attempt " << attempt;
      ASSERT_EQ(Get("q.prf"), a) << "attempt " << attempt << ": older content over the newer save";
      ASSERT_EQ(Names(), (std::set<std::string>{"p.prf", "q.prf"})) << "attempt " << attempt;
      ASSERT_EQ(Kept(), std::set<std::string>{}) << "attempt " << attempt;
      continue;
    }
    const std::string left = Get("q.prf");
    const bool whole = left == a || left == b;
    const auto kept = KeptContentOf(opened);
    if (!whole) {
      ++mixed;
      ASSERT_TRUE(kept) << "attempt " << attempt << ": a mixed file with nothing kept";
    }
    if (kept) {
      const std::string complete = TempFolder::Read(*kept);
      ASSERT_TRUE(complete == a || complete == b) << "attempt " << attempt;
      ScriptedDialogs dialogs;
      dialogs.messageAnswers = {MsgAnswer::Yes};
      ASSERT_EQ(FileToOpen(dialogs, opened), opened);
      ASSERT_EQ(dialogs.shown.size(), left == complete ? 0u : 1u) << "attempt " << attempt;
      reported += static_cast<int>(dialogs.shown.size());
      ASSERT_EQ(Get("q.prf"), complete);
    }
    ASSERT_FALSE(WriteWholeFile(opened, a));
    ASSERT_EQ(Names(), (std::set<std::string>{"p.prf", "q.prf"})) << "attempt " << attempt;
    ASSERT_EQ(Kept(), std::set<std::string>{}) << "attempt " << attempt;
  }
  std::cout << "one save took " << oneSave.count() << " us; " << mixed << " of 200 kills left a mixed file; "
            << reported << " opens said the last save was cut short and gave its complete content back\n";
}

}  // namespace
}  // namespace qtx
