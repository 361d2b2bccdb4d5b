/*
 * Tests the list-text files. ListTextWriter opens a target and takes rows of int16, float, double
 * and text items through WriteLine. Commit replaces or rewrites the target while keeping its mode
 * and owner; Abandon, or dropping the writer, leaves the old file and no temporary. ListTextReader
 * opens a file or an in-memory text and reads one item per call across line breaks. Every step
 * returns an optional FileError carrying the operator's number: 6 overflow, 13 type mismatch, 53,
 * 70, 75 or 76 on open, 61 disk full, 62 past end.
 */
#include "shared/core/list_text.h"

#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <sstream>
#include <string>

#include "shared/testing/pipe_release.h"
#include "shared/testing/temp_folder.h"

namespace qtx {
namespace {

// Each test gets a fresh temporary folder. Path names a file inside it, and Names lists its
// entries so a test can show that no temporary file was left behind.
class ListTextFiles : public testing::Test {
 protected:
  std::string Path(const std::string& name) const { return folder_.File(name); }
  void Put(const std::string& name, const std::string& bytes) const {
    testing_support::TempFolder::Write(Path(name), bytes);
  }
  std::string Get(const std::string& name) const { return testing_support::TempFolder::Read(Path(name)); }
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  testing_support::TempFolder folder_;
};

// ---------------------------------------------------------------- writing

TEST_F(ListTextFiles, WritesItemsCommaSeparatedWithCrLfAndQuotedTexts) {
  ListTextWriter writer;
  // Open, WriteLine and Commit each return an optional error, so ASSERT_FALSE means the step
  // succeeded.
  ASSERT_FALSE(writer.Open(Path("p.txt")));
  ASSERT_FALSE(writer.WriteLine({std::int16_t{-3}, 0.5f, -0.25, "10 Hz, 20 Hz", ""}));
  ASSERT_FALSE(writer.WriteLine({std::string("alone")}));
  ASSERT_FALSE(writer.WriteLine({1.0f / 3.0f, 1e7f, 1e-4, std::int16_t{401}}));
  ASSERT_FALSE(writer.WriteLine({"say \"hi\""}));
  ASSERT_FALSE(writer.Commit());
  // Shows the written forms: a leading zero is dropped (.5), a float keeps 7 significant digits,
  // large and small values use E notation, texts are quoted, and a double quote inside a text
  // becomes a single quote.
  EXPECT_EQ(Get("p.txt"),
            "-3,.5,-.25,\"10 Hz, 20 Hz\",\"\"\r\n"
            "\"alone\"\r\n"
            ".3333333,1E+07,1E-04,401\r\n"
            "\"say 'hi'\"\r\n");
}

TEST_F(ListTextFiles, BytesAboveAsciiAreWrittenAndReadUnchanged) {
  // Bytes above 127 pass through both the writer and the reader untouched.
  const std::string latin1 = "\xB0" "C \xB5m \xE9t\xE9";
  ListTextWriter writer;
  ASSERT_FALSE(writer.Open(Path("l.txt")));
  ASSERT_FALSE(writer.WriteLine({latin1}));
  ASSERT_FALSE(writer.Commit());
  EXPECT_EQ(Get("l.txt"), "\"" + latin1 + "\"\r\n");
  ListTextReader reader;
  ASSERT_FALSE(reader.Open(Path("l.txt")));
  std::string text;
  ASSERT_FALSE(reader.ReadText(text));
  EXPECT_EQ(text, latin1);
}

TEST_F(ListTextFiles, ValuesReadBackInTheirKind) {
  ListTextWriter writer;
  ASSERT_FALSE(writer.Open(Path("r.txt")));
  // Extremes of each kind: the int16 minimum, a float near its maximum and a double near 1e-300,
  // with an empty text among them.
  ASSERT_FALSE(writer.WriteLine({std::int16_t{-32768}, 1.0f / 3.0f, 2.0 / 3.0, "a, b", "", 3.0e38f, 1e-300}));
  ASSERT_FALSE(writer.Commit());

  ListTextReader reader;
  ASSERT_FALSE(reader.Open(Path("r.txt")));
  std::int16_t i = 0;
  float single = 0;
  float big = 0;
  double dbl = 0;
  double tiny = 0;
  std::string text1 = "x";
  std::string text2 = "x";
  ASSERT_FALSE(reader.ReadInt16(i));
  ASSERT_FALSE(reader.ReadSingle(single));
  ASSERT_FALSE(reader.ReadDouble(dbl));
  ASSERT_FALSE(reader.ReadText(text1));
  ASSERT_FALSE(reader.ReadText(text2));
  ASSERT_FALSE(reader.ReadSingle(big));
  ASSERT_FALSE(reader.ReadDouble(tiny));
  // True right after the last item has been read, before any further read is tried.
  EXPECT_TRUE(reader.AtEndOfFile());
  EXPECT_EQ(i, -32768);
  EXPECT_FLOAT_EQ(single, 1.0f / 3.0f);
  EXPECT_NEAR(dbl, 2.0 / 3.0, 1e-15);
  EXPECT_EQ(text1, "a, b");
  EXPECT_EQ(text2, "");
  EXPECT_FLOAT_EQ(big, 3.0e38f);
  EXPECT_NEAR(tiny / 1e-300, 1.0, 1e-14);
}

TEST_F(ListTextFiles, NotFiniteNumberIsRefusedAndTheLineLeftOut) {
  ListTextWriter writer;
  ASSERT_FALSE(writer.Open(Path("n.txt")));
  ASSERT_FALSE(writer.WriteLine({1.0}));
  // A NaN anywhere refuses the whole line with error 6, so the 2.0 before it is not written
  // either.
  const auto error = writer.WriteLine({2.0, std::numeric_limits<double>::quiet_NaN()});
  ASSERT_TRUE(error);
  EXPECT_EQ(error->number, 6);
  EXPECT_TRUE(writer.WriteLine({std::numeric_limits<float>::infinity()}));
  ASSERT_FALSE(writer.Commit());
  // Only the first, finite line reached the file.
  EXPECT_EQ(Get("n.txt"), "1\r\n");
}

TEST_F(ListTextFiles, WriterDroppedWithoutCommitLeavesOldFileAndNoTemporary) {
  Put("p.txt", "old contents\r\n");
  {
    ListTextWriter writer;
    ASSERT_FALSE(writer.Open(Path("p.txt")));
    ASSERT_FALSE(writer.WriteLine({"new"}));
    EXPECT_EQ(Names().size(), 2u);  // the temporary file sits beside the target
  }
  // Dropping the writer without a Commit removes the temporary file and leaves the target as it
  // was.
  EXPECT_EQ(Get("p.txt"), "old contents\r\n");
  EXPECT_EQ(Names(), std::set<std::string>{"p.txt"});

  ListTextWriter writer;
  ASSERT_FALSE(writer.Open(Path("p.txt")));
  ASSERT_FALSE(writer.WriteLine({"new"}));
  // Abandon discards the same way without waiting for the destructor.
  writer.Abandon();
  EXPECT_EQ(Get("p.txt"), "old contents\r\n");
  EXPECT_EQ(Names(), std::set<std::string>{"p.txt"});
}

TEST_F(ListTextFiles, CommitReplacesTheFileAndKeepsItsMode) {
  Put("p.txt", "old\r\n");
  ASSERT_EQ(::chmod(Path("p.txt").c_str(), 0640), 0);
  ListTextWriter writer;
  ASSERT_FALSE(writer.Open(Path("p.txt")));
  ASSERT_FALSE(writer.WriteLine({std::int16_t{1}}));
  ASSERT_FALSE(writer.Commit());
  EXPECT_EQ(Get("p.txt"), "1\r\n");
  EXPECT_EQ(Names(), std::set<std::string>{"p.txt"});
  struct stat st {};
  ASSERT_EQ(::stat(Path("p.txt").c_str(), &st), 0);
  // The replaced file keeps the 0640 mode the old one had.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  // A second commit has nothing left to commit.
  EXPECT_TRUE(writer.Commit());
}

// A durable file saved through a link lands in the file the link names,
// also when that file does not exist yet; the link stays a link. A loop of
// links is refused.
TEST_F(ListTextFiles, SavingThroughALinkWritesTheFileItNames) {
  ASSERT_EQ(::mkdir(Path("real").c_str(), 0700), 0);
  Put("real/old.txt", "old\r\n");
  // to-old names an existing file, while to-dangling goes through a second link to a file that
  // does not exist yet.
  ASSERT_EQ(::symlink("real/old.txt", Path("to-old").c_str()), 0);
  ASSERT_EQ(::symlink("real/new.txt", Path("dangling").c_str()), 0);
  ASSERT_EQ(::symlink("dangling", Path("to-dangling").c_str()), 0);
  for (const char* link : {"to-old", "to-dangling"}) {
    ListTextWriter writer;
    ASSERT_FALSE(writer.Open(Path(link))) << link;
    ASSERT_FALSE(writer.WriteLine({"saved"}));
    ASSERT_FALSE(writer.Commit());
    // The link itself stays a link; only the file it names changes.
    EXPECT_TRUE(std::filesystem::is_symlink(Path(link))) << link;
    EXPECT_EQ(Get(link), "\"saved\"\r\n") << link;
  }
  EXPECT_EQ(Get("real/new.txt"), "\"saved\"\r\n");
  EXPECT_TRUE(std::filesystem::is_symlink(Path("dangling")));

  ASSERT_EQ(::symlink("loop-b", Path("loop-a").c_str()), 0);
  ASSERT_EQ(::symlink("loop-a", Path("loop-b").c_str()), 0);
  ListTextWriter writer;
  // A loop of links is refused at Open, and the link is left as it was.
  EXPECT_TRUE(writer.Open(Path("loop-a")));
  EXPECT_TRUE(std::filesystem::is_symlink(Path("loop-a")));
}

// A file with other names (hard links) is written in place: every name
// reads the new content, and the file keeps its inode, mode and links.
TEST_F(ListTextFiles, HardLinkedFileIsWrittenInPlaceUnderEveryName) {
  const std::string old = "old contents, longer than the new\r\n";
  Put("p.txt", old);
  // q.txt is a second hard link to the same inode as p.txt.
  ASSERT_EQ(::link(Path("p.txt").c_str(), Path("q.txt").c_str()), 0);
  ASSERT_EQ(::chmod(Path("p.txt").c_str(), 0640), 0);
  struct stat before {};
  ASSERT_EQ(::stat(Path("p.txt").c_str(), &before), 0);

  ListTextWriter writer;
  ASSERT_FALSE(writer.Open(Path("p.txt")));
  ASSERT_FALSE(writer.WriteLine({std::int16_t{1}}));
  EXPECT_EQ(Get("q.txt"), old) << "nothing is written before the commit";
  ASSERT_FALSE(writer.Commit());
  EXPECT_EQ(Get("p.txt"), "1\r\n");
  EXPECT_EQ(Get("q.txt"), "1\r\n");
  struct stat after {};
  ASSERT_EQ(::stat(Path("q.txt").c_str(), &after), 0);
  // Same inode, still two links and the same mode: the content was written in place rather than
  // renamed over.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_nlink, 2u);
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(Names(), (std::set<std::string>{"p.txt", "q.txt"}));
}

// A write in place that fails half-way (the file-size limit stands in for
// a full disk) puts the old content back, and Retry then writes it whole.
TEST_F(ListTextFiles, FailedWriteInPlaceLeavesTheOldContentAndCanBeRepeated) {
  const std::string old = "old\r\n";
  Put("p.txt", old);
  ASSERT_EQ(::link(Path("p.txt").c_str(), Path("q.txt").c_str()), 0);
  ListTextWriter writer;
  ASSERT_FALSE(writer.Open(Path("p.txt")));
  const std::string row(100, 'x');
  ASSERT_FALSE(writer.WriteLine({row}));

  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // With SIGXFSZ ignored, a write past the limit returns an error instead of killing the test
  // process.
  const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // 20 bytes is well under the 104 that the quoted 100-character row plus CR LF needs.
  small.rlim_cur = 20;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const auto error = writer.Commit();
  // The limit and the signal handler are restored before any ASSERT can end the test, so later
  // tests keep the normal limit.
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &saved), 0);
  ::signal(SIGXFSZ, oldHandler);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->number, 61);
  // After the failed in-place write, the other name still reads the old content.
  EXPECT_EQ(Get("q.txt"), old);

  // The same writer can commit again, and this time the whole row lands.
  ASSERT_FALSE(writer.Commit());  // Retry
  EXPECT_EQ(Get("q.txt"), "\"" + row + "\"\r\n");
}

// The calibration file is shared by the programs and their users. Saving
// keeps its owner, group and mode: through the rename where the process may
// give the new file away, written in place where it may not (a user of the
// file's group), also in a folder that takes no new file from that user:
// the complete content is then kept in that user's own recovery folder.
TEST_F(ListTextFiles, SavingKeepsTheFilesOwnerGroupAndMode) {
  // Handing files to other owners with chown needs root, so the test is skipped otherwise.
  if (::geteuid() != 0) GTEST_SKIP() << "handing files to other users needs root";
  constexpr uid_t kOwner = 4321;
  constexpr gid_t kGroup = 4322;
  constexpr uid_t kUser = 4323;
  constexpr gid_t kUsersOwnGroup = 4324;
  // The test folder is opened to every user, so the other user may create files in it. The folder
  // called locked, mode 0755, takes no new file from that user.
  ASSERT_EQ(::chmod(folder_.Path().c_str(), 0777), 0);
  ASSERT_EQ(::mkdir(Path("locked").c_str(), 0755), 0);
  const std::string files[] = {"QTX16Cal.Dat", "locked/QTX16Cal.Dat"};
  for (const std::string& name : files) {
    Put(name, "1\r\n");
    ASSERT_EQ(::chown(Path(name).c_str(), kOwner, kGroup), 0);
    ASSERT_EQ(::chmod(Path(name).c_str(), 0664), 0);
  }
  // Chains Open, WriteLine and Commit, stopping at the first error, and reports whether all three
  // succeeded.
  const auto save = [&](const std::string& name, std::int16_t value) {
    ListTextWriter writer;
    return !writer.Open(Path(name)) && !writer.WriteLine({value}) && !writer.Commit();
  };
  const auto expectKept = [&](const std::string& name, const std::string& content) {
    struct stat st {};
    ASSERT_EQ(::stat(Path(name).c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kOwner) << name;
    EXPECT_EQ(st.st_gid, kGroup) << name;
    EXPECT_EQ(st.st_mode & 07777, 0664u) << name;
    EXPECT_EQ(Get(name), content) << name;
  };

  // Root saves through the rename, and the new file is given back the old owner, group and mode.
  ASSERT_TRUE(save(files[0], 2));
  expectKept(files[0], "2\r\n");

  testing_support::TempFolder usersState;
  // The user's own recovery folder is handed to that user, who owns it.
  ASSERT_EQ(::chown(usersState.Path().c_str(), kUser, kUsersOwnGroup), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child drops to kUser with kGroup as its only extra group, so the 0664 mode lets it write
    // the files. It exits 2 if it cannot switch identity and 1 if a save fails.
    if (::setgroups(1, &kGroup) != 0 || ::setgid(kUsersOwnGroup) != 0 || ::setuid(kUser) != 0) ::_exit(2);
    ::setenv("QTX_RECOVERY_DIR", usersState.File("recovery").c_str(), 1);
    for (const std::string& name : files) {
      if (!save(name, 3)) ::_exit(1);
    }
    ::_exit(0);
  }
  int status = 0;
  // Waits for the child and requires it to have exited normally, with status 0.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the other user's save failed";
  // Both files, the one in the open folder and the one in locked, keep owner, group and mode, and
  // read 3.
  for (const std::string& name : files) expectKept(name, "3\r\n");
  // No temporary file is left in the test folder.
  EXPECT_EQ(Names(), (std::set<std::string>{"QTX16Cal.Dat", "locked"}));
  // The recovery folder keeps nothing once both saves were complete.
  EXPECT_TRUE(std::filesystem::is_empty(usersState.File("recovery"))) << "nothing kept after whole saves";
}

TEST_F(ListTextFiles, WriterRefusesBadTargets) {
  ListTextWriter writer;
  auto error = writer.Open(Path("no/such/folder/p.txt"));
  ASSERT_TRUE(error);
  // A missing folder gives 76, and a folder named as the target gives 75.
  EXPECT_EQ(error->number, 76);
  ASSERT_EQ(::mkdir(Path("sub").c_str(), 0700), 0);
  error = writer.Open(Path("sub"));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->number, 75);
  // A writer whose last Open failed refuses to write.
  EXPECT_TRUE(writer.WriteLine({"x"})) << "a writer that failed to open writes nothing";

  // Root ignores the read-only mode, so this part runs only for other users.
  if (::geteuid() != 0) {
    Put("ro.txt", "keep\r\n");
    ASSERT_EQ(::chmod(Path("ro.txt").c_str(), 0444), 0);
    error = writer.Open(Path("ro.txt"));
    ASSERT_TRUE(error);
    // Refused with 70, and the file keeps its content.
    EXPECT_EQ(error->number, 70);
    EXPECT_EQ(Get("ro.txt"), "keep\r\n");
  }
  ::rmdir(Path("sub").c_str());
}

// The file-size limit stands in for a full disk: a write that fails half-way
// must not leave half a line that a repeated write would follow.
TEST_F(ListTextFiles, FailedWriteCanBeRepeatedWithoutDuplicatingTheLine) {
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);

  ListTextWriter writer;
  ASSERT_FALSE(writer.Open(Path("full.txt")));
  rlimit small = saved;
  small.rlim_cur = 20;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // Quoted, with CR LF, the row is 14 bytes: the first line fits under the 20-byte limit, while
  // the second would end at 28.
  const std::string row = "0123456789";  // 14 bytes as a line
  ASSERT_FALSE(writer.WriteLine({row}));
  const auto error = writer.WriteLine({row});
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &saved), 0);
  ::signal(SIGXFSZ, oldHandler);
  ASSERT_TRUE(error);
  // Error 61, disk full.
  EXPECT_EQ(error->number, 61);

  // The retried line is written once, so the file holds exactly two whole lines, with no partial
  // or third copy.
  ASSERT_FALSE(writer.WriteLine({row}));  // Retry
  ASSERT_FALSE(writer.Commit());
  EXPECT_EQ(Get("full.txt"), "\"0123456789\"\r\n\"0123456789\"\r\n");
}

// ---------------------------------------------------------------- reading

TEST(ListTextReading, NumberItemsInEveryWrittenFormReadAlike) {
  ListTextReader reader;
  // Every written number form reads the same: leading dot, leading zero, upper or lower exponent,
  // quoted, padded with blanks. The text abc and the empty item read as 0.
  reader.OpenText(".5,0.5,5E-01,5e-1,1E-04,\"12\",  -7  ,abc,,3\r\n");
  const double expected[] = {0.5, 0.5, 0.5, 0.5, 1e-4, 12, -7, 0, 0, 3};
  for (double want : expected) {
    double value = -99;
    ASSERT_FALSE(reader.ReadDouble(value)) << want;
    EXPECT_EQ(value, want);
  }
  EXPECT_TRUE(reader.AtEndOfFile());
}

TEST(ListTextReading, ItemsAreReadByCountAcrossLineBreaks) {
  ListTextReader reader;
  // Comma, CR LF, LF, CR and a blank each end an item. A comma just before a line break adds no
  // empty item, and an empty line is skipped.
  reader.OpenText("1,2,\r\n3\n4\r5 6,\r\n\r\n  \"seven\"\r\n");
  for (std::int16_t want = 1; want <= 6; ++want) {
    std::int16_t value = 0;
    ASSERT_FALSE(reader.ReadInt16(value));
    EXPECT_EQ(value, want);
  }
  std::string text;
  ASSERT_FALSE(reader.ReadText(text));
  EXPECT_EQ(text, "seven");
  EXPECT_TRUE(reader.AtEndOfFile());
}

TEST(ListTextReading, TextItemsFollowTheQuotingRules) {
  ListTextReader reader;
  // Unquoted text is trimmed of surrounding blanks and tabs. A quoted item ends at its closing
  // quote, and whatever follows it up to the comma is dropped. ,, gives an empty item, and so does
  // "".
  reader.OpenText("  plain text  ,\"a, b\"junk after,,\"\"\r\nlast\t \r\n");
  const char* expected[] = {"plain text", "a, b", "", "", "last"};
  for (const char* want : expected) {
    std::string text = "unset";
    ASSERT_FALSE(reader.ReadText(text));
    EXPECT_EQ(text, want);
  }
  EXPECT_TRUE(reader.AtEndOfFile());
}

TEST(ListTextReading, ReadPastTheEndIsErrorSixtyTwoAndKeepsTheTarget) {
  ListTextReader reader;
  reader.OpenText("1,2\r\n");
  float a = 0;
  float b = 0;
  ASSERT_FALSE(reader.ReadSingle(a));
  EXPECT_FALSE(reader.AtEndOfFile());
  ASSERT_FALSE(reader.ReadSingle(b));
  EXPECT_TRUE(reader.AtEndOfFile());
  float c = 42;
  const auto error = reader.ReadSingle(c);
  ASSERT_TRUE(error);
  // Reading past the end gives 62 with its standard text and leaves the target at 42.
  EXPECT_EQ(*error, (FileError{62, "Input past end of file"}));
  EXPECT_EQ(c, 42);
  std::string text = "kept";
  // A text read past the end fails the same way and keeps the target.
  EXPECT_TRUE(reader.ReadText(text));
  EXPECT_EQ(text, "kept");
}

TEST(ListTextReading, NumbersThatDoNotFitTheirTargetAreOverflow) {
  struct Case {
    const char* item;
    char kind;  // i int16, s single, d double
    bool fits;
  };
  const Case cases[] = {
      {"32767", 'i', true},   {"-32768", 'i', true},  {"32767.4", 'i', true}, {"32767.5", 'i', false},
      {"40000", 'i', false},  {"-32769", 'i', false}, {"1e10", 'i', false},   {"3.4e38", 's', true},
      {"1e40", 's', false},   {"-1e40", 's', false},  {"1e-50", 's', true},   {"1e308", 'd', true},
      {"1e400", 'd', false},  {"-1e400", 'i', false}, {"1e400", 's', false},
  };
  for (const Case& c : cases) {
    ListTextReader reader;
    reader.OpenText(std::string(c.item) + ",5\r\n");
    std::int16_t i = 7;
    float s = 7;
    double d = 7;
    const auto error = c.kind == 'i'   ? reader.ReadInt16(i)
                       : c.kind == 's' ? reader.ReadSingle(s)
                                       : reader.ReadDouble(d);
    EXPECT_EQ(!error, c.fits) << c.item;
    if (c.fits) continue;
    EXPECT_EQ(error->number, 6) << c.item;
    // The three targets started at 7 each, so a sum of 21 shows that none of them changed.
    EXPECT_EQ(i + s + d, 21) << "target changed by " << c.item;
    // Nothing was consumed: a Retry meets the same item, not the next one.
    std::string again;
    ASSERT_FALSE(reader.ReadText(again));
    // The failed read consumed nothing: a following read meets the same item text.
    EXPECT_EQ(again, c.item);
  }
}

TEST(ListTextReading, WholeNumbersRoundHalfToEven) {
  ListTextReader reader;
  reader.OpenText("2.5,3.5,-2.5,abc\r\n");
  // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2. The text abc reads
  // as 0.
  for (std::int16_t want : {2, 4, -2, 0}) {
    std::int16_t value = 99;
    ASSERT_FALSE(reader.ReadInt16(value));
    EXPECT_EQ(value, want);
  }
}

// A read that asks for a number refuses an item that is none as a Type
// mismatch and leaves it to be read again; by default it reads as 0.
TEST(ListTextReading, AReadAskingForANumberRefusesATextThatIsNone) {
  using NonNumber = ListTextReader::NonNumber;
  const struct {
    const char* item;
    bool number;
  } cases[] = {{"abc", false}, {"\"abc\"", false}, {"\"\"", false}, {"1.5", true}, {"\"1.5\"", true}};
  for (const auto& c : cases) {
    ListTextReader reader;
    reader.OpenText(std::string(c.item) + "\r\n2\r\n");
    float value = 7;
    // With IsAnError, a text that is no number, quoted or not and including "", is refused with
    // 13. A quoted number is accepted.
    const auto error = reader.ReadSingle(value, NonNumber::IsAnError);
    EXPECT_EQ(!error, c.number) << c.item;
    if (c.number) {
      EXPECT_EQ(value, 1.5f) << c.item;
      continue;
    }
    EXPECT_EQ(error->number, 13) << c.item;
    EXPECT_EQ(value, 7) << c.item;
    // In the default mode the same item is read again and gives 0.
    ASSERT_FALSE(reader.ReadSingle(value)) << c.item;
    EXPECT_EQ(value, 0) << "read again, as before: " << c.item;
  }
}

TEST(ListTextReading, DamagedFilesReadWithoutHarm) {
  {  // a quote never closed takes the rest of the file
    ListTextReader reader;
    // The unclosed quote swallows the line breaks, the comma and the 2 into one text item.
    reader.OpenText("1,\"abc\r\ndef,2\r\n");
    double one = 0;
    std::string text;
    ASSERT_FALSE(reader.ReadDouble(one));
    ASSERT_FALSE(reader.ReadText(text));
    EXPECT_EQ(text, "abc\r\ndef,2\r\n");
    EXPECT_TRUE(reader.AtEndOfFile());
  }
  {  // NUL bytes are ordinary characters
    ListTextReader reader;
    // The length is given explicitly, so the embedded NUL bytes stay in the text.
    reader.OpenText(std::string("a\0b,1\0,\0\r\n", 10));
    std::string text;
    double number = 5;
    std::string nul;
    ASSERT_FALSE(reader.ReadText(text));
    EXPECT_EQ(text, std::string("a\0b", 3));
    ASSERT_FALSE(reader.ReadDouble(number));
    // The item made of 1 followed by a NUL reads as 0.
    EXPECT_EQ(number, 0);
    ASSERT_FALSE(reader.ReadText(nul));
    EXPECT_EQ(nul, std::string(1, '\0'));
    EXPECT_TRUE(reader.AtEndOfFile());
  }
  {  // a file cut short in its last line keeps what was read
    ListTextReader reader;
    reader.OpenText("1,2,3\r\n4,5");
    double values[6] = {0, 0, 0, 0, 0, -1};
    for (int k = 0; k < 5; ++k) ASSERT_FALSE(reader.ReadDouble(values[k]));
    const auto error = reader.ReadDouble(values[5]);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number, 62);
    EXPECT_EQ(values[4], 5);
    // The cut-off item 5 was read; the failed sixth read leaves its target at -1.
    EXPECT_EQ(values[5], -1);
  }
  {  // a huge number item is an error, not a silent infinity
    ListTextReader reader;
    // 400 nines exceed the double range, so the read reports error 6.
    reader.OpenText(std::string(400, '9') + "\r\n");
    double value = 0;
    const auto error = reader.ReadDouble(value);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number, 6);
  }
}

TEST(ListTextReading, ReaderThatIsNotOpenFails) {
  ListTextReader reader;
  double value = 0;
  // A reader never opened fails, and so does one after Close; it then also reports end of file.
  EXPECT_TRUE(reader.ReadDouble(value));
  reader.OpenText("1\r\n");
  reader.Close();
  EXPECT_TRUE(reader.ReadDouble(value));
  EXPECT_TRUE(reader.AtEndOfFile());
}

TEST_F(ListTextFiles, OpeningForReadingReportsTheOperatorsErrors) {
  ListTextReader reader;
  auto error = reader.Open(Path("missing.txt"));
  ASSERT_TRUE(error);
  EXPECT_EQ(*error, (FileError{53, "File not found"}));

  ASSERT_EQ(::mkdir(Path("sub").c_str(), 0700), 0);
  error = reader.Open(Path("sub"));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->number, 75);
  ::rmdir(Path("sub").c_str());

  // One byte over kListTextMaxBytes is refused with 75 and a "too large" description, and the
  // reader is then at end of file.
  Put("big.txt", std::string(kListTextMaxBytes + 1, '1'));
  error = reader.Open(Path("big.txt"));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->number, 75);
  EXPECT_NE(error->description.find("too large"), std::string::npos);
  EXPECT_TRUE(reader.AtEndOfFile());

  Put("cap.txt", std::string(kListTextMaxBytes, '1'));
  // A file of exactly kListTextMaxBytes still opens.
  EXPECT_FALSE(reader.Open(Path("cap.txt")));

  if (::geteuid() != 0) {
    Put("locked.txt", "1\r\n");
    // Mode 0 makes the file unreadable for anyone but root, which is why this part is skipped for
    // root.
    ASSERT_EQ(::chmod(Path("locked.txt").c_str(), 0), 0);
    error = reader.Open(Path("locked.txt"));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number, 70);
  }
}

TEST_F(ListTextFiles, OnlyRegularFilesAreReadAndNothingElseMakesTheReaderWait) {
  std::optional<FileError> error;
  // The pipe is opened inside ReadWaitsOnPipe, and the test requires that to report false. The
  // loop below still finds a pipe at that path.
  EXPECT_FALSE(ReadWaitsOnPipe(Path("pipe"), [&] {
    ListTextReader reader;
    error = reader.Open(Path("pipe"));
  }));
  ASSERT_EQ(::mkdir(Path("folder").c_str(), 0700), 0);
  for (const std::string& path : {Path("pipe"), Path("folder"), std::string("/dev/null")}) {
    ListTextReader reader;
    error = reader.Open(path);
    ASSERT_TRUE(error) << path;
    // A pipe, a folder and a character device all get the same not-a-file error.
    EXPECT_EQ(*error, (FileError{kErrPathFileAccess, kNotAFileText})) << path;
  }
  ::rmdir(Path("folder").c_str());
}

// A save never puts a plain file in place of a pipe or a device, whether
// it stands in the file's place or at the end of a link (a profile linked
// to /dev/zero, saved as root, would otherwise replace the device).
TEST_F(ListTextFiles, PipesAndDevicesAreNeverSavedOver) {
  ASSERT_EQ(::mkdir(Path("elsewhere").c_str(), 0700), 0);
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(Path("elsewhere/device").c_str(), 0600), 0);
  ASSERT_EQ(::symlink("elsewhere/device", Path("linked").c_str()), 0);
  // Each name is saved both as a durable file and as a mailbox.
  for (const char* name : {"pipe", "linked"}) {
    for (const WriteKind kind : {WriteKind::Durable, WriteKind::Mailbox}) {
      ListTextWriter writer;
      const auto error = writer.Open(Path(name), kind);
      if (kind == WriteKind::Mailbox && std::string(name) == "linked") {
        // A mailbox replaces the link itself, never what it names.
        ASSERT_FALSE(error);
        ASSERT_FALSE(writer.WriteLine({"ack"}));
        ASSERT_FALSE(writer.Commit());
        EXPECT_EQ(Get(name), "\"ack\"\r\n");
        continue;
      }
      ASSERT_TRUE(error) << name;
      // Every other combination is refused at Open with the not-a-file error.
      EXPECT_EQ(*error, NotAFileError()) << name;
    }
  }
  struct stat st {};
  ASSERT_EQ(::stat(Path("pipe").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  ASSERT_EQ(::stat(Path("elsewhere/device").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  // The pipe and the FIFO behind the link are unchanged, and no temporary remains.
  EXPECT_EQ(Names(), (std::set<std::string>{"elsewhere", "linked", "pipe"}));
  // A device named as it stands: no save may take it, root or not.
  ListTextWriter writer;
  // The device is named directly here, and Open still refuses it, root or not.
  const auto error = writer.Open("/dev/null");
  ASSERT_TRUE(error);
  EXPECT_EQ(*error, NotAFileError());
  ASSERT_EQ(::stat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
}

}  // namespace
}  // namespace qtx
