// The calibration-factor file keeps the other programs' blocks, the
// InstaCal look-up shows items 9 to 12 or its own error box, and each
// program's file dialogs show its masks letter for letter.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "shared/core/cut_short_save.h"
#include "shared/core/list_text.h"
#include "shared/core/recovery_store.h"
#include "shared/setup/base_address.h"
#include "shared/setup/calibration_file.h"
#include "shared/setup/file_commands.h"
#include "shared/setup/list_file.h"
#include "shared/setup/profile_file.h"
#include "shared/setup/report_picture.h"
#include "shared/testing/cut_short_saves.h"
#include "shared/testing/temp_folder.h"
#include "shared/testing/scripted_dialogs.h"

namespace qtx::setup {
namespace {

using testing_support::LeaveSaveCutShort;
using testing_support::TempFolder;

// The writer's own block in most cases here, lines 17 to 32, and a
// reader's table as a program holding that block has it at power-on.
constexpr int kOwnBlock = 17;
constexpr int kFirstBlock = 1;
constexpr int kThirdBlock = 33;

CalibrationTable OwnBlockAtPowerOn() {
  CalibrationTable t;
  for (int k = kOwnBlock; k < kOwnBlock + CalibrationTable::kBlockLength; ++k) t[k] = 1;
  return t;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  EXPECT_EQ(start, text.size()) << "text after the last line end";
  return lines;
}

TEST(CalibrationFile, WithoutAFileTheOtherBlocksAreZero) {
  TempFolder dir;
  ScriptedDialogs dialogs;
  CalibrationTable table = OwnBlockAtPowerOn();
  table[18] = 0.9f;
  const std::string path = dir.File("QTX16Cal.Dat");
  ASSERT_TRUE(WriteCalibrationFile(dialogs, path, table, kOwnBlock));
  const auto lines = Lines(TempFolder::Read(path));
  ASSERT_EQ(lines.size(), 64u);
  for (int k = 1; k <= 64; ++k) {
    const char* expected = (k == 18) ? ".9" : (k >= 17 && k <= 32) ? "1" : "0";
    EXPECT_EQ(lines[static_cast<std::size_t>(k - 1)], expected) << "line " << k;
  }
}

TEST(CalibrationFile, SavingOneBlockKeepsTheOtherBlocksFactors) {
  TempFolder dir;
  ScriptedDialogs dialogs;
  const std::string path = dir.File("QTX16Cal.Dat");
  std::string old;
  for (int k = 1; k <= 64; ++k)
    old += (k <= 16 ? "1.1" : k <= 32 ? ".8" : k <= 48 ? "1.2" : "7") + std::string("\r\n");
  TempFolder::Write(path, old);

  CalibrationTable table = OwnBlockAtPowerOn();  // zeros outside its own block
  table[17] = 1.25f;
  ASSERT_TRUE(WriteCalibrationFile(dialogs, path, table, kOwnBlock));
  const auto lines = Lines(TempFolder::Read(path));
  ASSERT_EQ(lines.size(), 64u);
  EXPECT_EQ(lines[0], "1.1");
  EXPECT_EQ(lines[15], "1.1");
  EXPECT_EQ(lines[16], "1.25");
  EXPECT_EQ(lines[17], "1");
  EXPECT_EQ(lines[31], "1");
  EXPECT_EQ(lines[32], "1.2");
  EXPECT_EQ(lines[63], "7");
}

// A reader's table holds every block as it read them at start-up; what
// another program saved since is what it writes back.
TEST(CalibrationFile, EveryWriterKeepsTheOtherBlocksAsTheFileHoldsThemWhenItWrites) {
  TempFolder dir;
  ScriptedDialogs dialogs;
  const std::string path = dir.File("QTX16Cal.Dat");
  CalibrationTable table;  // as read at start-up: lines 17 to 32 0.8, others 1
  for (int k = 1; k <= 64; ++k) table[k] = k >= 17 && k <= 32 ? 0.8f : 1.0f;
  table[2] = 1.1f;  // then its own Ch#2 factor edited
  std::string since;  // the owner of lines 17 to 32 saved its factors since
  for (int k = 1; k <= 64; ++k) since += (k >= 17 && k <= 32 ? ".9" : "0") + std::string("\r\n");
  TempFolder::Write(path, since);

  ASSERT_TRUE(WriteCalibrationFile(dialogs, path, table, kFirstBlock));
  const auto lines = Lines(TempFolder::Read(path));
  ASSERT_EQ(lines.size(), 64u);
  EXPECT_EQ(lines[1], "1.1");
  EXPECT_EQ(lines[16], ".9");
  EXPECT_EQ(lines[32], "0");
  EXPECT_EQ(lines[63], "0");
  EXPECT_EQ(dialogs.Count(ShownBox::Kind::Message), 0u);
}

TEST(CalibrationFile, AShortOldFileGivesItsLinesAndZerosBeyond) {
  TempFolder dir;
  const std::string path = dir.File("QTX16Cal.Dat");
  TempFolder::Write(path, "1.1\r\n1.2\r\n");
  const auto onFile = ReadCalibrationLines(path);
  EXPECT_EQ(onFile.values[1], 1.1f);
  EXPECT_EQ(onFile.values[2], 1.2f);
  EXPECT_EQ(onFile.values[3], 0.0f);
  EXPECT_EQ(onFile.unreadable.size(), 62u);
  const auto merged =
      MergeCalibrationBlocks(onFile.values, OwnBlockAtPowerOn(), kThirdBlock);
  EXPECT_EQ(merged[1], 1.1f);
  EXPECT_EQ(merged[17], 0.0f);  // another program's block
  EXPECT_EQ(merged[33], 0.0f);  // the writer's own (zero) block
}

// A damaged line costs that line alone, and the writer says which block
// lost it; the lines after it are kept.
TEST(CalibrationFile, ADamagedLineIsWrittenAsZeroTheOthersKeptAndItsBlockNamed) {
  TempFolder dir;
  ScriptedDialogs dialogs;
  const std::string path = dir.File("QTX16Cal.Dat");
  std::string old;
  for (int k = 1; k <= 64; ++k) old += (k == 3 ? "1e999" : k <= 16 ? "1.1" : k <= 48 ? "1.2" : "1") + std::string("\r\n");
  TempFolder::Write(path, old);
  ASSERT_TRUE(WriteCalibrationFile(dialogs, path, OwnBlockAtPowerOn(), kOwnBlock));
  const auto lines = Lines(TempFolder::Read(path));
  ASSERT_EQ(lines.size(), 64u);
  EXPECT_EQ(lines[1], "1.1");
  EXPECT_EQ(lines[2], "0");
  EXPECT_EQ(lines[3], "1.1");
  EXPECT_EQ(lines[32], "1.2");
  EXPECT_EQ(lines[63], "1");
  ASSERT_EQ(dialogs.Count(ShownBox::Kind::Message), 1u);
  EXPECT_TRUE(dialogs.ShowedMessage("the block of lines 1 to 16."));
  EXPECT_FALSE(dialogs.ShowedMessage("lines 33"));
}

TEST(CalibrationFile, AFileThatCannotBeWrittenShowsTheBoxAndStaysAsItWas) {
  TempFolder dir;
  ScriptedDialogs dialogs;
  const std::string path = dir.File("missing-folder/QTX16Cal.Dat");
  EXPECT_FALSE(
      WriteCalibrationFile(dialogs, path, OwnBlockAtPowerOn(), kOwnBlock));
  ASSERT_EQ(dialogs.Count(ShownBox::Kind::Message), 1u);
  EXPECT_EQ(dialogs.shown[0].buttons, MsgButtons::RetryCancel);
}

// A folder or a loop of links in the file's place stays so whatever is
// repeated: every list file write (profiles, exports, the calibration file)
// shows the box once, with OK alone, and gives up.
TEST(SaveTargets, FolderOrLoopOfLinksIsRefusedWithOkAlone) {
  TempFolder dir;
  ASSERT_EQ(::mkdir(dir.File("QTXFileR.1").c_str(), 0700), 0);
  ASSERT_EQ(::symlink("loop-b", dir.File("loop-a").c_str()), 0);
  ASSERT_EQ(::symlink("loop-a", dir.File("loop-b").c_str()), 0);
  for (const std::string& path : {dir.File("QTXFileR.1"), dir.File("loop-a")}) {
    for (const bool calibration : {false, true}) {
      ScriptedDialogs dialogs;
      dialogs.messageAnswers = {MsgAnswer::Retry, MsgAnswer::Retry};
      const bool written =
          calibration ? WriteCalibrationFile(dialogs, path, OwnBlockAtPowerOn(), kOwnBlock)
                      : WriteListFile(dialogs, path, {{std::string("x")}});
      EXPECT_FALSE(written) << path;
      ASSERT_EQ(dialogs.shown.size(), 1u) << path;
      EXPECT_EQ(dialogs.shown[0].buttons, MsgButtons::Ok) << path;
      EXPECT_EQ(dialogs.shown[0].title, "Error #  75 Occured") << path;
      EXPECT_EQ(dialogs.shown[0].text, "Path/File access error\r\n" + path);
    }
  }
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("loop-a")));
}

// A calibration write after a save cut short asks first, and takes the
// other programs' factors from the complete content kept beside the file,
// not from the file that may hold part of it.
TEST(CalibrationFile, AfterASaveCutShortTheOtherBlocksComeFromItsCompleteContent) {
  TempFolder dir;
  const std::string path = dir.File("QTX16Cal.Dat");
  std::string complete;
  std::string mixed;
  for (int k = 1; k <= 64; ++k) {
    complete += (k <= 16 ? "1.1" : "1") + std::string("\r\n");
    mixed += (k <= 8 ? "1.1" : "1") + std::string("\r\n");
  }
  TempFolder::Write(path, mixed);
  ASSERT_FALSE(LeaveSaveCutShort(path, complete).empty());
  ScriptedDialogs dialogs;
  dialogs.messageAnswers = {MsgAnswer::No};
  EXPECT_FALSE(WriteCalibrationFile(dialogs, path, OwnBlockAtPowerOn(), kOwnBlock));
  ASSERT_EQ(dialogs.MessageTexts(), std::vector<std::string>{CutShortSaveQuestion(path)});
  EXPECT_EQ(TempFolder::Read(path), mixed);

  dialogs.messageAnswers = {MsgAnswer::Yes};
  ASSERT_TRUE(WriteCalibrationFile(dialogs, path, OwnBlockAtPowerOn(), kOwnBlock));
  const auto lines = Lines(TempFolder::Read(path));
  ASSERT_EQ(lines.size(), 64u);
  for (int k = 1; k <= 16; ++k) EXPECT_EQ(lines[static_cast<std::size_t>(k - 1)], "1.1") << "line " << k;
  EXPECT_FALSE(KeptContentOf(path));
}

// Open Profile after a save cut short: Yes opens the complete profile (and
// puts it back into the file), No the file as it stands.
TEST(ProfileFile, OpenAfterASaveCutShortOffersTheCompleteProfile) {
  TempFolder dir;
  const std::string path = dir.File("QTXFileR.1");
  TestSetupVector setup{};
  ProfileTable table;
  ScriptedDialogs dialogs;
  setup[1] = 300;
  ASSERT_TRUE(WriteProfileFile(dialogs, path, setup, table, "as it stands", "", ""));
  setup[1] = 600;
  ASSERT_TRUE(WriteProfileFile(dialogs, path + ".complete", setup, table, "complete", "", ""));
  ASSERT_FALSE(LeaveSaveCutShort(path, TempFolder::Read(path + ".complete")).empty());
  const ProfileChecks none{{}, 65, {}};
  const std::string question = CutShortOpenQuestion(path);

  dialogs.messageAnswers = {MsgAnswer::No};
  auto content = OpenProfileFile(dialogs, path, none);
  ASSERT_TRUE(content);
  EXPECT_EQ(content->title, "as it stands");
  dialogs.messageAnswers = {MsgAnswer::Yes};
  content = OpenProfileFile(dialogs, path, none);
  ASSERT_TRUE(content);
  EXPECT_EQ(content->title, "complete");
  EXPECT_EQ(content->setup[1], 600);
  EXPECT_EQ(dialogs.MessageTexts(),
            (std::vector<std::string>{question, question}));
  EXPECT_FALSE(KeptContentOf(path));
}

// Yes puts back only a profile that opens: complete content that the
// program's checks refuse (a units code no menu has) or that does not read
// as a profile is reported in one box, the file opens as it stands and
// neither file changes.
TEST(ProfileFile, CompleteProfileThatDoesNotOpenTakesNoGoodFilesPlace) {
  constexpr int kUnits = 22;  // every program's units setting
  for (const bool damaged : {false, true}) {
    TempFolder dir;
    const std::string path = dir.File("QTXFileR.1");
    TestSetupVector setup{};
    ProfileTable table;
    ScriptedDialogs dialogs;
    ASSERT_TRUE(WriteProfileFile(dialogs, path, setup, table, "good", "", ""));
    setup[kUnits] = 5;
    if (damaged) {
      TempFolder::Write(path + ".complete", "\"cut\r\n");
    } else {
      ASSERT_TRUE(WriteProfileFile(dialogs, path + ".complete", setup, table, "refused", "", ""));
    }
    const std::string good = TempFolder::Read(path);
    const std::string keptAt = LeaveSaveCutShort(path, TempFolder::Read(path + ".complete"));
    ASSERT_FALSE(keptAt.empty());
    const std::string kept = TempFolder::Read(keptAt);
    const ProfileChecks checks{{}, 65, {{kUnits, "units", {0, 1}}}};

    dialogs.messageAnswers = {MsgAnswer::Yes, MsgAnswer::Ok};
    const auto content = OpenProfileFile(dialogs, path, checks);
    ASSERT_TRUE(content) << damaged;
    EXPECT_EQ(content->title, "good");
    ASSERT_EQ(dialogs.shown.size(), 2u) << damaged;
    EXPECT_EQ(dialogs.shown[0].text, CutShortOpenQuestion(path));
    const std::string& report = dialogs.shown[1].text;
    EXPECT_EQ(report.rfind("The complete content of the cut-short save of " + path, 0), 0u) << report;
    EXPECT_NE(report.find(damaged ? "Reading stopped at line" : "units"), std::string::npos) << report;
    EXPECT_EQ(TempFolder::Read(path), good);
    EXPECT_EQ(TempFolder::Read(keptAt), kept);
  }
}

// Open Report asks about a save cut short as Open Profile does, and loads
// the complete picture once it is put back: the load is its check.
TEST(ReportPictureFile, OpenAfterASaveCutShortOffersTheCompletePicture) {
  TempFolder dir;
  const std::string path = dir.File("QTXTestR.1");
  TempFolder::Write(path, "BM mixed");
  const std::string kept = LeaveSaveCutShort(path, "BM complete");
  const std::string question = CutShortOpenQuestion(path);
  ScriptedDialogs dialogs;
  dialogs.fileAnswers = {path};
  dialogs.messageAnswers = {MsgAnswer::Yes};
  FakePlotPicture picture;
  EXPECT_EQ(OpenReportPicture(dialogs, picture, ProgramFiles{'R'}), path);
  EXPECT_EQ(dialogs.MessageTexts(), std::vector<std::string>{question});
  EXPECT_EQ(picture.loaded, (std::vector<std::string>{kept, path}));
  EXPECT_EQ(TempFolder::Read(path), "BM complete");
}

// A complete picture that does not load is reported, and the picture of
// the file as it stands opens; neither file changes.
TEST(ReportPictureFile, CompletePictureThatDoesNotLoadPutsNothingBack) {
  struct RefusesKeptContent : FakePlotPicture {
    std::string LoadBitmap(const std::string& path) override {
      loaded.push_back(path);
      // The complete content is kept outside the picture's folder.
      return path.find("/QTXTestR.") == std::string::npos ? "Cannot read the picture " + path : std::string();
    }
  };
  TempFolder dir;
  const std::string path = dir.File("QTXTestR.1");
  TempFolder::Write(path, "BM good");
  const std::string kept = LeaveSaveCutShort(path, "not a picture");
  ScriptedDialogs dialogs;
  dialogs.fileAnswers = {path};
  dialogs.messageAnswers = {MsgAnswer::Yes, MsgAnswer::Ok};
  RefusesKeptContent picture;
  EXPECT_EQ(OpenReportPicture(dialogs, picture, ProgramFiles{'R'}), path);
  EXPECT_EQ(dialogs.MessageTexts(),
            (std::vector<std::string>{CutShortOpenQuestion(path),
                                      CutShortRefusal(path, kept, "Cannot read the picture " + kept)}));
  EXPECT_EQ(picture.loaded, (std::vector<std::string>{kept, path}));
  EXPECT_EQ(TempFolder::Read(path), "BM good");
  EXPECT_EQ(TempFolder::Read(kept), "not a picture");
}

TEST(AutoDetectBaseAddress, ShowsItemsNineToTwelveAfterThreeBlanksEach) {
  TempFolder dir;
  ScriptedDialogs dialogs;
  const std::string path = dir.File("Cb.Cfg");
  TempFolder::Write(path, "a,b,c,d\r\ne,f,g,h\r\n0,98,0,0\r\n13,14\r\n");
  AutoDetectBaseAddress(dialogs, path, "qtxfiler.000");
  ASSERT_EQ(dialogs.shown.size(), 1u);
  const ShownBox& box = dialogs.shown[0];
  EXPECT_EQ(box.text,
            "   0   98   0   0\r\nEnter this address as the Base Address in the System menu.\r\n"
            "Remember to save the changes in the qtxfiler.000 default profile.");
  EXPECT_EQ(box.title, "AUTODETECT BASE ADDRESS");
  EXPECT_EQ(box.icon, MsgIcon::Information);
}

TEST(AutoDetectBaseAddress, MissingOrShortFileNamesTheFileLookedForAndShowsNoAddress) {
  TempFolder dir;
  for (const char* content : {"", "1,2,3,4,5,6,7,8,9,10,11"}) {
    ScriptedDialogs dialogs;
    const std::string path = dir.File("Cb.Cfg");
    std::filesystem::remove(path);
    if (*content) TempFolder::Write(path, content);
    AutoDetectBaseAddress(dialogs, path, "qtxfiler.000");
    ASSERT_EQ(dialogs.shown.size(), 1u) << content;
    const ShownBox& box = dialogs.shown[0];
    EXPECT_EQ(box.title.rfind("Instacal must be installed for this feature to operate: Error # "),
              0u)
        << box.title;
    EXPECT_EQ(box.title.find_first_of("\r\n\\"), std::string::npos) << box.title;
    EXPECT_NE(box.text.find("looked for at " + path), std::string::npos) << box.text;
    EXPECT_EQ(box.buttons, MsgButtons::RetryCancel);
  }
}

struct ProgramFilesCase {
  ProgramFiles files;
  const char* exportMask;
  const char* exportFilter;
  const char* defaultProfile;
};

class ProgramFileTexts : public ::testing::TestWithParam<ProgramFilesCase> {};

// The export filter's blanks after the bars are the programs' own.
TEST_P(ProgramFileTexts, ExportDialogAndDefaultProfileNameByTheProgramsLetter) {
  const ProgramFilesCase& c = GetParam();
  EXPECT_EQ(c.files.ExportMask(), c.exportMask);
  EXPECT_EQ(c.files.ExportFilter(), c.exportFilter);
  EXPECT_EQ(c.files.DefaultProfileName(), c.defaultProfile);

  ScriptedDialogs dialogs;
  // A name ending in EXE is not questioned here.
  dialogs.fileAnswers = {"/data/TEST.EXE"};
  EXPECT_EQ(AskExportPath(dialogs, c.files), "/data/TEST.EXE");
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].request.title, "QTX-4 Save Test Data");
  EXPECT_EQ(dialogs.shown[0].request.filter, c.exportFilter);
  EXPECT_EQ(dialogs.shown[0].request.fileName, c.exportMask);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, ProgramFileTexts,
    ::testing::Values(
        ProgramFilesCase{ProgramFiles{'R'}, "QTXDataR.*", "All Test Data(QTXDataR.*)| QTXDataR.*| All Files (*.*)| *.* ",
                         "qtxfiler.000"},
        ProgramFilesCase{ProgramFiles{'S'}, "QTXDataS.*", "All Test Data(QTXDataS.*)| QTXDataS.*| All Files (*.*)| *.* ",
                         "qtxfiles.000"},
        ProgramFilesCase{ProgramFiles{'C'}, "QTXDataC.*", "All Test Data(QTXDataC.*)| QTXDataC.*| All Files (*.*)| *.* ",
                         "qtxfilec.000"}));

}  // namespace
}  // namespace qtx::setup
