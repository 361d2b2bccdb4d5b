// The profile file: every slot, row and text survives a save and an open, a
// file of 64 lines keeps the texts in memory, and a damaged or foreign file
// changes nothing.
#include <gtest/gtest.h>

#include "shared/core/numbers.h"
#include "shared/setup/profile_file.h"
#include "shared/testing/temp_folder.h"
#include "shared/testing/scripted_dialogs.h"

namespace qtx::setup {
namespace {

using testing_support::TempFolder;

// A single-precision value comes back rounded to the seven digits it was
// written with, which may change its last bit.
float Seven(float v) { return static_cast<float>(*ParseNumber(ListNumber(v, 7))); }

// The texts start as "old ..." so a test can see which of them a file left untouched.
struct Profile {
  TestSetupVector setup{};
  ProfileTable table;
  std::string title = "old title", model = "old model", serial = "old serial";
};

// Rows and slots 0 to 64 get distinct values: thirds, 1e-7 offsets and a Spare of 1e20. None of
// them survives seven digits exactly, so reads are compared through Seven. The serial is empty to
// cover writing an empty text.
Profile Filled() {
  Profile p;
  for (int i = 0; i < 65; ++i) {
    // For example, slot 3 holds 1.5 + 1/3, which is written with seven digits and read back
    // rounded.
    p.setup[static_cast<std::size_t>(i)] = 0.5f * static_cast<float>(i) + 1.0f / 3.0f;
    ProfilePoint& r = p.table[i];
    r.Frequency = 10.0f * static_cast<float>(i);
    r.Mode = static_cast<float>(i % 4);
    r.Level = 0.001f * static_cast<float>(i) + 1e-7f;
    r.AbortDb = -3.25f;
    r.Spare = 1e20f;
    r.Comment = "row " + std::to_string(i) + ", 5 Hz, 10 Hz";
  }
  p.title = "RESPONSE, PLOT";
  p.model = "352C, 65";
  p.serial = "";
  return p;
}

TEST(ProfileFile, SavedThenOpenedGivesBackEverySlotRowAndText) {
  TempFolder dir;
  ScriptedDialogs dialogs;
  const Profile saved = Filled();
  const std::string path = dir.File("QTXFileR.001");
  ASSERT_TRUE(WriteProfileFile(dialogs, path, saved.setup, saved.table, saved.title, saved.model,
                               saved.serial));

  const std::string text = TempFolder::Read(path);
  // The 64 point lines plus the title, model and serial lines give 67 line ends. The last line is
  // the empty serial, written as "".
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 67);
  EXPECT_EQ(text.substr(text.size() - 4), "\"\"\r\n");

  Profile opened;
  // Row 0 and slot 0 are set before Apply so the test can show that Apply leaves them as they
  // were.
  opened.setup[0] = 2;  // slot 0 and row 0 never come from the file
  opened.table[0].Comment = "kept";
  const auto content = ReadProfileFile(dialogs, path);
  ASSERT_TRUE(content);
  ApplyProfileContent(*content, opened.setup, opened.table, opened.title, opened.model,
                      opened.serial);
  EXPECT_EQ(opened.setup[0], 2);
  EXPECT_EQ(opened.table[0].Comment, "kept");
  for (int i = 1; i <= 64; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(opened.setup[static_cast<std::size_t>(i)],
              Seven(saved.setup[static_cast<std::size_t>(i)]));
    EXPECT_EQ(opened.table[i].Frequency, Seven(saved.table[i].Frequency));
    EXPECT_EQ(opened.table[i].Mode, Seven(saved.table[i].Mode));
    EXPECT_EQ(opened.table[i].Level, Seven(saved.table[i].Level));
    EXPECT_EQ(opened.table[i].AbortDb, Seven(saved.table[i].AbortDb));
    EXPECT_EQ(opened.table[i].Spare, Seven(saved.table[i].Spare));
    EXPECT_EQ(opened.table[i].Comment, saved.table[i].Comment);
  }
  EXPECT_EQ(opened.title, saved.title);
  EXPECT_EQ(opened.model, saved.model);
  EXPECT_EQ(opened.serial, "");
  EXPECT_TRUE(dialogs.shown.empty());
}

// The first line holds setup slot 1, then row 1's frequency, mode, level, abort band, spare and
// comment. 0.001 is written without its leading zero.
TEST(ProfileFile, PowerOnFirstLineIsWrittenInTheListForm) {
  TestSetupVector setup{};
  setup[1] = 600;
  ProfileTable table;
  table[1] = ProfilePoint{10, 3, 0.001f, 6, 0, ""};
  const ListLines lines = ProfileFileLines(setup, table, "t", "", "");
  ASSERT_EQ(lines.size(), 67u);
  std::string first;
  for (const ListItem& item : lines[0]) first += (first.empty() ? "" : ",") + ListItemText(item);
  EXPECT_EQ(first, "600,10,3,.001,6,0,\"\"");
}

// Line i holds slot i's value i, then row i's five numbers and the comment "c". There are no text
// lines after them.
std::string SixtyFourLines() {
  std::string text;
  for (int i = 1; i <= 64; ++i) text += std::to_string(i) + ",100,3,.1,6,0,\"c\"\r\n";
  return text;
}

// A file that ends after the points gives no title (an empty optional), and Apply then keeps all
// three old texts.
TEST(ProfileFile, FileOfSixtyFourLinesKeepsTheTextsInMemory) {
  TempFolder dir;
  ScriptedDialogs dialogs;
  const std::string path = dir.File("short.prf");
  TempFolder::Write(path, SixtyFourLines());
  Profile p;
  const auto content = ReadProfileFile(dialogs, path);
  ASSERT_TRUE(content);
  EXPECT_FALSE(content->title);
  ApplyProfileContent(*content, p.setup, p.table, p.title, p.model, p.serial);
  EXPECT_EQ(p.setup[64], 64);
  EXPECT_EQ(p.title, "old title");
  EXPECT_EQ(p.model, "old model");
  EXPECT_EQ(p.serial, "old serial");
}

// Each point is split over three lines, yet it reads the same, so reading goes by item rather than
// by line. The file ends before the serial, which is left empty and shows no box.
TEST(ProfileFile, ItemsBrokenOverSeveralLinesReadAsWritten) {
  TempFolder dir;
  ScriptedDialogs dialogs;
  std::string text;
  for (int i = 1; i <= 64; ++i) text += std::to_string(i) + ",100,3\r\n.1,6\r\n0,\"c\"\r\n";
  text += "\"T\"\r\n\"M\"\r\n";
  const std::string path = dir.File("broken.prf");
  TempFolder::Write(path, text);
  const auto content = ReadProfileFile(dialogs, path);
  ASSERT_TRUE(content);
  EXPECT_EQ(content->setup[64], 64);
  EXPECT_EQ(content->profile[64].Level, 0.1f);
  EXPECT_EQ(content->title, "T");
  EXPECT_EQ(content->model, "M");
  EXPECT_FALSE(content->serial);
}

// Files the programs wrote themselves may go on after line 67: a title with
// a double quote and a comma came out as more items than lines.
TEST(ProfileFile, LinesAfterTheSixtySeventhAreIgnored) {
  // The expected texts show the quoted title line splitting into several items. The model and
  // serial therefore come from that line and the next, and the remaining lines are ignored with no
  // box.
  TempFolder dir;
  ScriptedDialogs dialogs;
  const std::string path = dir.File("long.prf");
  TempFolder::Write(path, SixtyFourLines() + "\"SAID \"HI\", OK\"\r\n\"352C\"\r\n\"LW1\"\r\n" +
                              "401,0,0,0,0,0\r\n");
  const auto content = ReadProfileFile(dialogs, path);
  ASSERT_TRUE(content);
  EXPECT_EQ(content->title, "SAID ");
  EXPECT_EQ(content->model, "OK\"");
  EXPECT_EQ(content->serial, "352C");
  EXPECT_EQ(content->setup[64], 64);
  EXPECT_TRUE(dialogs.shown.empty());
}

// The error number is expected in the box's title, and the where-text in its body.
struct DamagedCase {
  const char* name;
  std::string bytes;  // empty: no file at all
  int errorNumber;
  const char* where;  // where reading stopped; empty when it never started
};

class DamagedProfile : public ::testing::TestWithParam<DamagedCase> {};

// Retry reads the file again and fails again, so two boxes show. The last box must name the path
// exactly once, and it has no "line" when reading never started.
TEST_P(DamagedProfile, IsRefusedNamingTheFileOnceAndWhereReadingStopped) {
  TempFolder dir;
  ScriptedDialogs dialogs;
  dialogs.messageAnswers = {MsgAnswer::Retry, MsgAnswer::Cancel};
  const std::string path = dir.File("damaged.prf");
  if (!GetParam().bytes.empty()) TempFolder::Write(path, GetParam().bytes);

  EXPECT_FALSE(ReadProfileFile(dialogs, path));
  ASSERT_EQ(dialogs.shown.size(), 2u);  // Retry reads again, Cancel gives up
  const ShownBox& box = dialogs.shown.back();
  const std::size_t named = box.text.find(path);
  ASSERT_NE(named, std::string::npos) << box.text;
  EXPECT_EQ(box.text.find(path, named + 1), std::string::npos) << box.text;
  const std::string where = GetParam().where;
  if (where.empty()) {
    EXPECT_EQ(box.text.find("line"), std::string::npos) << box.text;
  } else {
    EXPECT_NE(box.text.find(where), std::string::npos) << box.text;
  }
  EXPECT_EQ(box.buttons, MsgButtons::RetryCancel);
  EXPECT_NE(box.title.find(std::to_string(GetParam().errorNumber)), std::string::npos) << box.title;
}

std::string FirstLines(int count) {
  std::string text = SixtyFourLines();
  std::size_t end = 0;
  for (int i = 0; i < count; ++i) end = text.find('\n', end) + 1;
  return text.substr(0, end);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedProfile,
    ::testing::Values(
        DamagedCase{"Missing", "", kErrFileNotFound, ""},
        DamagedCase{"CutShort", FirstLines(30), kErrInputPastEnd, "line 31, item 1."},
        DamagedCase{"CutInsideALine", FirstLines(12) + "13,100,3", kErrInputPastEnd,
                    "line 13, item 4."},
        DamagedCase{"HugeNumber", "1E999" + SixtyFourLines().substr(1), kErrOverflow,
                    "line 1, item 1."},
        DamagedCase{"TooLargeForASingle", FirstLines(4) + "5,1E39" + FirstLines(60).substr(10),
                    kErrOverflow, "line 5, item 2."}),
    [](const auto& info) { return std::string(info.param.name); });

// A table of two bounded settings, as a program gives its own.
const NumberEntry kRate = [] {
  // The messages below show that the bound's flag means inclusive: above 0.1, at most 1000.
  NumberEntry e;
  e.lower = Bound{0.1, false};
  e.upper = Bound{1000, true};
  return e;
}();
// The repair entry lets a value below the bound pass the check, as the 0.5 case shows.
const NumberEntry kLowGain = [] {
  NumberEntry e;
  e.lower = Bound{1, false};
  e.repair = Repair{Repair::When::Below, 1, 20};
  return e;
}();

struct BoundsCase {
  const char* name;
  int slot;
  float value;
  std::string title;
  const char* refusal;  // part of the message; empty when the profile is taken
};

class ProfileBounds : public ::testing::TestWithParam<BoundsCase> {};

// Slots 16 and 37 start at valid values, so only the case's own slot can cause a refusal. The 65
// is the title length used for this check.
TEST_P(ProfileBounds, AreThoseOfTheMenus) {
  const ProfileChecks checks{{{16, "Update Rate", &kRate}, {37, "Low Gain Trip Point", &kLowGain}},
                             65,
                             {}};
  ProfileFileContent content;
  content.setup[16] = 10;
  content.setup[37] = 20;
  content.setup[static_cast<std::size_t>(GetParam().slot)] = GetParam().value;
  content.title = GetParam().title;
  const auto refusal = CheckProfileContent(content, checks);
  if (std::string(GetParam().refusal).empty()) {
    EXPECT_FALSE(refusal) << *refusal;
  } else {
    ASSERT_TRUE(refusal);
    EXPECT_NE(refusal->find(GetParam().refusal), std::string::npos) << *refusal;
  }
}

// 1000 is taken because the upper bound is inclusive. The refusal prints -3.4e38 as "-3.4E+38".
// Slot 40 has no check. Titles of 65 and 66 bytes are both taken.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileBounds,
    ::testing::Values(
        BoundsCase{"Inside", 16, 1000, std::string(65, 'T'), ""},
        BoundsCase{"BelowTheLowerBound", 16, 0.05f, "",
                   "Update Rate (setting 16), which must be above 0.1 and at most 1000"},
        BoundsCase{"HugeNegative", 16, -3.4e38f, "", "-3.4E+38 for Update Rate"},
        BoundsCase{"RepairedByTheBox", 37, 0.5f, "", ""},
        BoundsCase{"OtherSlotsFree", 40, -3.4e38f, "", ""},
        // Titles are cut when opened, never a reason to refuse a profile.
        BoundsCase{"LongTitle", 16, 10, std::string(66, '\xB0'), ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The old programs' boxes stored 0 for "none" in a setting today's box
// refuses (a dwell time); 0 is read as it stands, other values are not.
TEST(ProfileFile, ZeroThatStoodForNoneIsTakenWhereTheProgramSaysSo) {
  // With slot 16 listed in noneAtZero, 0 passes, while -1 and 0.05 are refused either way.
  ProfileChecks checks{{{16, "Update Rate", &kRate}}, 65, {}};
  ProfileFileContent content;
  for (const float value : {0.0f, -1.0f, 0.05f}) {
    content.setup[16] = value;
    checks.noneAtZero = {};
    EXPECT_TRUE(CheckProfileContent(content, checks)) << value;
    checks.noneAtZero = {16};
    EXPECT_EQ(CheckProfileContent(content, checks).has_value(), value != 0) << value;
  }
}

struct EndCase {
  const char* name;
  std::vector<std::pair<int, float>> frequencies;  // point, frequency; others 0
  const char* refusal;                               // empty when taken
};

class ProfileEnd : public ::testing::TestWithParam<EndCase> {};

// Where the curve and the level both end at the first point of frequency 0,
// a point after it is refused, naming both points.
TEST_P(ProfileEnd, PointsAfterAFrequencyOfZeroAreRefusedNamingBoth) {
  // Every listed point gets level 1. With zeroFrequencyEndsPoints off, no layout is refused.
  ProfileChecks checks{{}, 65, {}};
  ProfileFileContent content;
  for (const auto& [point, frequency] : GetParam().frequencies) {
    content.profile[point].Frequency = frequency;
    content.profile[point].Level = 1;
  }
  checks.zeroFrequencyEndsPoints = false;
  EXPECT_FALSE(CheckProfileContent(content, checks));
  checks.zeroFrequencyEndsPoints = true;
  const auto refusal = CheckProfileContent(content, checks);
  if (std::string(GetParam().refusal).empty()) {
    EXPECT_FALSE(refusal) << *refusal;
  } else {
    ASSERT_TRUE(refusal);
    EXPECT_NE(refusal->find(GetParam().refusal), std::string::npos) << *refusal;
    EXPECT_NE(refusal->find("The profile was not opened."), std::string::npos) << *refusal;
  }
}

// In ZeroInTheMiddle, point 2's 0 ends the profile, and the refusal names the first nonzero point
// after it, point 3, rather than point 4. In RowsBeyondTheEditors, row 40 lies outside the 32
// points and is not checked.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileEnd,
    ::testing::Values(EndCase{"EndsAtTheFirstZero", {{1, 5}, {2, 50}, {3, 5000}}, ""},
                      EndCase{"Empty", {}, ""},
                      EndCase{"ZeroInTheMiddle", {{1, 5}, {3, 100}, {4, 5000}},
                              "the frequency 0 at point 2 and the frequency 100 at point 3 after it"},
                      EndCase{"PointLongAfterTheEnd", {{1, 5}, {2, 50}, {32, 5000}},
                              "the frequency 0 at point 3 and the frequency 5000 at point 32"},
                      EndCase{"FirstPointZero", {{2, 50}}, "the frequency 0 at point 1"},
                      // Rows past the editor's 32 are not points of the profile.
                      EndCase{"RowsBeyondTheEditors", {{1, 5}, {2, 5000}, {40, 9}}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Texts longer than their boxes keep (an old title, a 200 KB model, serial
// number or comment) are cut when the file is opened; the file opens.
TEST(ProfileFile, OpenedTextsAreCutToWhatTheirBoxesKeep) {
  // The title is written one character longer than the limit, and the model, serial and row 1's
  // comment are 200 KB. The expected result is all of them cut, the file opened, and no box shown.
  for (const std::size_t titleLength : {std::size_t{65}, std::size_t{80}}) {
    TempFolder dir;
    ScriptedDialogs dialogs;
    const std::string path = dir.File("legacy.prf");
    std::string text = SixtyFourLines();
    const std::string huge(200 * 1024, '\xB5');
    text.replace(text.find("\"c\""), 3, "\"" + huge + "\"");
    text += "\"" + std::string(titleLength + 1, 'T') + "\"\r\n\"" + huge + "\"\r\n\"" + huge + "\"\r\n";
    TempFolder::Write(path, text);
    ProfileChecks checks{{}, titleLength, {}};
    const auto content = OpenProfileFile(dialogs, path, checks);
    ASSERT_TRUE(content) << titleLength;
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(content->title, std::string(titleLength, 'T'));
    EXPECT_EQ(content->model, std::string(kAccelTextLength, '\xB5'));
    EXPECT_EQ(content->serial, std::string(kAccelTextLength, '\xB5'));
    EXPECT_EQ(content->profile[1].Comment, std::string(kCommentLength, '\xB5'));
    EXPECT_EQ(content->profile[2].Comment, "c");
  }
}

// Retry cannot make a file smaller: the box over a file above the size
// limit offers OK alone and names the file.
TEST(ProfileFile, FileOverTheSizeLimitIsRefusedWithOkAlone) {
  // Only one box shows although Retry is scripted, because the box offers OK alone. The size is
  // the 64 lines plus kListTextMaxBytes blanks.
  TempFolder dir;
  ScriptedDialogs dialogs;
  dialogs.messageAnswers = {MsgAnswer::Retry};
  const std::string path = dir.File("huge.prf");
  TempFolder::Write(path, SixtyFourLines() + std::string(kListTextMaxBytes, ' '));
  EXPECT_FALSE(ReadProfileFile(dialogs, path));
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].buttons, MsgButtons::Ok);
  EXPECT_NE(dialogs.shown[0].text.find("File too large to read (over 4 MB)"), std::string::npos);
  EXPECT_NE(dialogs.shown[0].text.find(path), std::string::npos);
}

// The failing write shows one box naming the path and must not leave a partial file at that path.
TEST(ProfileFile, SaveThatCannotCreateItsFileNamesItAndLeavesNothingBehind) {
  TempFolder dir;
  ScriptedDialogs dialogs;  // the error box is cancelled
  const Profile p = Filled();
  const std::string path = dir.File("no-such-folder/QTXFileR.001");
  EXPECT_FALSE(WriteProfileFile(dialogs, path, p.setup, p.table, p.title, p.model, p.serial));
  ASSERT_EQ(dialogs.Count(ShownBox::Kind::Message), 1u);
  EXPECT_NE(dialogs.LastMessage()->text.find(path), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(path));
}

// A 10000-byte old file is replaced. The read succeeds, so no old bytes remain, and the folder
// holds exactly one entry.
TEST(ProfileFile, SaveOverAnOldFileReplacesItWhole) {
  TempFolder dir;
  ScriptedDialogs dialogs;
  const std::string path = dir.File("QTXFileR.002");
  TempFolder::Write(path, std::string(10000, 'x'));
  const Profile p = Filled();
  ASSERT_TRUE(WriteProfileFile(dialogs, path, p.setup, p.table, p.title, p.model, p.serial));
  const auto content = ReadProfileFile(dialogs, path);
  ASSERT_TRUE(content);
  EXPECT_EQ(content->serial, "");
  int files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path())) ++files;
  EXPECT_EQ(files, 1);  // no temporary file left beside it
}

}  // namespace
}  // namespace qtx::setup
