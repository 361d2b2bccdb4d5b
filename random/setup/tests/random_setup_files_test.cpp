// The File menu's profile and report commands, export and clipboard text,
// and the calibration-factor file, as the operator reaches them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "random/core/live_plot.h"
#include "random/core/window_names.h"
#include "random/setup/export_text.h"
#include "random/setup/tests/setup_fixture.h"
#include "shared/core/numbers.h"
#include "shared/testing/pipe_release.h"
#include "shared/testing/profile_edges.h"
#include "shared/testing/profile_file_suites.h"

namespace qtx::random {
namespace {

using testing_support::TempFolder;

// A profile saved with changed settings, one profile row, the accelerometer texts and a title
// opens in a second program with all of them restored.
TEST(RandomProfileCommands, SavedProfileOpensAgainAsItWas) {
  SetupProgram s;
  s.p.setup[TestDuration] = 1234;
  s.p.setup[BaseAddress] = 768;
  s.p.setup[Spare21] = 7;
  s.p.setup.Profile[3] = ProfilePoint{700, 3, 0.05f, 4, 2, "KNEE, 700 HZ"};
  s.p.run.AccelModel = "352C65";
  s.p.run.AccelSerial = "LW1234";
  s.p.window.SetCaption(names::kLblTestTitle, "TEST 17");
  // File builds a path inside the fixture's folder; the directory test below creates a folder from
  // the same call.
  const std::string path = s.File("QTXFileR.001");
  s.dialogs.fileAnswers = {path};
  s.Click(names::kFileSaveProfile);
  // ProfileName takes the chosen path only after a save succeeds.
  ASSERT_EQ(s.p.run.ProfileName, path);
  // The copy is taken after the save, so the comparison also covers any repair the save made.
  const RandomSetup saved = s.p.setup;

  SetupProgram t;
  // ControlMode is set to a value other than the saved one, which shows that opening leaves slot 0
  // untouched.
  t.p.setup[ControlMode] = 3;
  t.dialogs.fileAnswers = {path};
  t.Click(names::kFileOpenProfile);
  EXPECT_EQ(t.p.run.ProfileName, path);
  EXPECT_EQ(t.p.setup[ControlMode], 3);  // slot 0 is not in the file
  // Slots 1 to 64 are compared one by one; the streamed index names the slot that failed.
  for (int i = 1; i <= 64; ++i) EXPECT_EQ(t.p.setup[i], saved[i]) << i;
  EXPECT_EQ(t.p.setup.Profile[3].Comment, "KNEE, 700 HZ");
  EXPECT_EQ(t.p.setup.Profile[3].Spare, 2);
  EXPECT_EQ(t.p.run.AccelModel, "352C65");
  EXPECT_EQ(t.p.run.AccelSerial, "LW1234");
  EXPECT_EQ(t.Title(), "TEST 17");
  EXPECT_EQ(t.p.run.TestTitle, "TEST 17");
  EXPECT_EQ(t.p.card.CardBaseAddress, 25088);  // only Base Address moves the card
  // A successful open refills the editor exactly once.
  EXPECT_EQ(t.editorRefilled, 1);
  // This is the second program's first box, the open-file dialog, so its title, filter and
  // starting mask can be checked.
  const ShownBox& dialog = t.dialogs.shown[0];
  EXPECT_EQ(dialog.request.title, "QTX-4 Open Profile");
  EXPECT_EQ(dialog.request.filter,
            "All Profiles (QTXFileR.*)|QTXFileR.*|All Profiles (*.prf)|*.prf|All Files (*.*)|*.*");
  EXPECT_EQ(dialog.request.fileName, "QTXFileR.*");
}

// A file of 30 seven-item lines is too short to be a profile. The open must change nothing:
// settings, rows, the leading-space default name and the title all stay, a message names the path
// and the editor is not refilled.
TEST(RandomProfileCommands, DamagedFileLeavesEverySettingAndTheNameAsTheyWere) {
  SetupProgram s;
  const std::string path = s.File("cut.prf");
  std::string text;
  // Every line is a well-formed list line, so only the file's length, not a bad item, makes it
  // fail.
  for (int i = 1; i <= 30; ++i) text += "99,5,3,.5,1,0,\"X\"\r\n";
  TempFolder::Write(path, text);
  const RandomSetup before = s.p.setup;
  const std::string title = s.Title();
  s.dialogs.fileAnswers = {path};
  s.Click(names::kFileOpenProfile);
  EXPECT_EQ(s.p.run.ProfileName, " DEFAULT PROFILE");
  EXPECT_EQ(s.p.setup.TestSetup, before.TestSetup);
  for (int i = 0; i < ProfileTable::kRows; ++i) {
    EXPECT_EQ(s.p.setup.Profile[i].Frequency, before.Profile[i].Frequency);
    EXPECT_EQ(s.p.setup.Profile[i].Comment, before.Profile[i].Comment);
  }
  EXPECT_EQ(s.Title(), title);
  EXPECT_TRUE(s.dialogs.ShowedMessage(path));
  EXPECT_EQ(s.editorRefilled, 0);
}

TEST(RandomProfileCommands, PipeInAProfilesPlaceIsRefusedWithoutWaiting) {
  SetupProgram s;
  const std::string path = s.File("QTXFileR.001");
  s.dialogs.fileAnswers = {path};
  // ReadWaitsOnPipe must report no wait for the click, so opening returns instead of blocking on
  // the pipe.
  EXPECT_FALSE(ReadWaitsOnPipe(path, [&] { s.Click(names::kFileOpenProfile); }));
  ASSERT_EQ(s.dialogs.Count(ShownBox::Kind::Message), 1u);
  // The refusal is kNotAFileText, a CRLF and the path, shown with Retry and Cancel buttons.
  EXPECT_EQ(s.dialogs.LastMessage()->text, std::string(kNotAFileText) + "\r\n" + path);
  EXPECT_EQ(s.dialogs.LastMessage()->buttons, MsgButtons::RetryCancel);
  EXPECT_EQ(s.p.run.ProfileName, " DEFAULT PROFILE");
}

// A value the menus would never have stored, saved by hand or by a damaged
// program, is refused before anything changes.
TEST(RandomProfileCommands, ValueOutsideItsMenusBoundsRefusesTheFileNamingTheSetting) {
  // Each case writes one bad value straight into the setup, bypassing the boxes, saves it, and
  // opens it in a fresh program. The open must refuse with one message holding both the setting's
  // text and the path, and change nothing.
  struct Case {
    // A slot of 0 sends the value to a profile point chosen by row and column instead of a setting
    // slot.
    int slot;  // 0: a point
    float value;
    const char* named;
    int row = 0;
    // A pointer to one ProfilePoint field; it picks which column of the row gets the bad value.
    float ProfilePoint::*column = nullptr;
  };
  // Codes are checked as whole values too: a frequency range of 2.5 is refused with the list of
  // allowed codes, and units 0.5 is refused though it lies between 0 and 1.
  for (const Case c : {Case{PretestLevelDb, -3.4e38f, "Pretest Level (setting 2)"},
                       Case{FrequencyRange, -3.4e38f, "Frequency Range (setting 6)"},
                       Case{FrequencyRange, 2.5f, "Frequency Range (setting 6), which must be 0 or 1 or 2 or 3 or 4."},
                       Case{ClippingRatio, 5.5f, "Clipping Ratio (setting 4)"},
                       Case{Ch3Sensitivity, 4, "Ch#3 Sensitivity (setting 39)"},
                       Case{Units, -3.4e38f, "Units (setting 22), which must be 0 or 1"},
                       Case{Units, 0.5f, "Units (setting 22)"},
                       Case{WindowType, 1.5f, "Filtering (setting 3)"},
                       Case{ControlRate, 0, "Correction Rate (setting 13)"},
                       Case{AverageMask, 3.5f, "Average View (setting 55)"},
                       Case{AbortLimitDb, -3.4e38f, "Abort Limits (setting 5)"},
                       // Each point as the editor stores it.
                       Case{0, -3.4e38f, "frequency -3.4E+38 of point 2", 2, &ProfilePoint::Frequency},
                       Case{0, -3.4e38f, "level -3.4E+38 of point 2", 2, &ProfilePoint::Level},
                       Case{0, -3.4e38f, "abort limit -3.4E+38 of point 2", 2, &ProfilePoint::AbortDb},
                       Case{0, 0, "abort limit 0 of point 1", 1, &ProfilePoint::AbortDb},
                       Case{0, 3.4e38f, "level 3.4E+38 of point 1", 1, &ProfilePoint::Level}}) {
    SCOPED_TRACE(c.named);
    SetupProgram s;
    if (c.column) {
      // .* applies the member pointer to the chosen row.
      s.p.setup.Profile[c.row].*c.column = c.value;
    } else {
      s.p.setup[c.slot] = c.value;
    }
    const std::string path = s.File("QTXFileR.003");
    s.dialogs.fileAnswers = {path};
    s.Click(names::kFileSaveProfile);
    // A separate program is used, so the "before" state is the defaults rather than the bad value
    // written into s.
    SetupProgram t;
    const RandomSetup before = t.p.setup;
    t.dialogs.fileAnswers = {path};
    t.Click(names::kFileOpenProfile);
    ASSERT_EQ(t.dialogs.Count(ShownBox::Kind::Message), 1u);
    EXPECT_NE(t.dialogs.LastMessage()->text.find(c.named), std::string::npos)
        << t.dialogs.LastMessage()->text;
    EXPECT_NE(t.dialogs.LastMessage()->text.find(path), std::string::npos);
    EXPECT_EQ(t.p.setup.TestSetup, before.TestSetup);
    for (int i = 0; i < ProfileTable::kRows; ++i) {
      EXPECT_EQ(t.p.setup.Profile[i].Frequency, before.Profile[i].Frequency) << i;
      EXPECT_EQ(t.p.setup.Profile[i].Level, before.Profile[i].Level) << i;
      EXPECT_EQ(t.p.setup.Profile[i].AbortDb, before.Profile[i].AbortDb) << i;
    }
    EXPECT_EQ(t.p.run.ProfileName, " DEFAULT PROFILE");
  }
}



// An export reads as items like any list text; its numbers are no setup.
TEST(RandomProfileCommands, ExportFileChosenAsAProfileIsRefused) {
  // A loop count of 3 and one non-zero sum are enough for the export to write a file; with a count
  // of 0 it refuses instead.
  SetupProgram s;
  s.p.run.LoopCount = 3;
  s.p.signals.ResponseSum[1][10] = 3;
  const std::string path = s.File("QTXDataR.001");
  // The same path answers twice: first the export's save dialog, then the open dialog.
  s.dialogs.fileAnswers = {path, path};
  s.Click(names::kFileExport);
  // This copy is taken after the export, so any change found below comes from the open.
  const RandomSetup before = s.p.setup;
  s.Click(names::kFileOpenProfile);
  EXPECT_TRUE(s.dialogs.ShowedMessage("The profile was not opened."));
  EXPECT_EQ(s.p.setup.TestSetup, before.TestSetup);
  EXPECT_EQ(s.p.run.ProfileName, " DEFAULT PROFILE");
}

// An old file's title longer than the Title box keeps is cut as the box
// cuts it, and the file opens.
TEST(RandomProfileCommands, TitleLongerThanTheTitleBoxKeepsIsCutAndTheFileOpens) {
  // The file is built by hand: 64 lines, each with the current setting in seven digits and six
  // empty items, then a title line of 65 bytes of \xB5 followed by an X. The title comes back as
  // the first 65 bytes, and the name is still set, so the file opens.
  SetupProgram s;
  const std::string path = s.File("QTXFileR.004");
  std::string text;
  for (int i = 1; i <= 64; ++i) {
    text += ListNumber(s.p.setup[i], 7) + ",0,0,0,0,0,\"\"\r\n";
  }
  TempFolder::Write(path, text + "\"" + std::string(65, '\xB5') + "X\"\r\n");
  s.dialogs.fileAnswers = {path};
  s.Click(names::kFileOpenProfile);
  EXPECT_EQ(s.Title(), std::string(65, '\xB5'));
  EXPECT_EQ(s.p.run.ProfileName, path);
}

// A folder name in UTF-8 is cut by its characters and shown in the labels'
// Latin-1, and the export carries it the same way.
TEST(RandomProfileCommands, ProfileNameLabelShowsTheEndOfAUtf8PathByCharacters) {
  SetupProgram s;
  // The folder name holds one character written as two UTF-8 bytes; the label must count it as one
  // character and show it as the single byte \xFC.
  std::filesystem::create_directory(s.File("Pr\xC3\xBC\x66ung"));
  const std::string path = s.File("Pr\xC3\xBC\x66ung/QTXFileR.1");
  s.dialogs.fileAnswers = {path};
  s.Click(names::kFileSaveProfile);
  // The label only changes when the status panel is updated, so this call must follow the save
  // before the caption is read.
  UpdateStatusPanel(s.p);
  // In English units the label keeps the last 16 characters: "\xFCfung" is 5, "/" is 1 and
  // "QTXFileR.1" is 10.
  EXPECT_EQ(s.Caption(names::kLblProfile), "\xFC\x66ung/QTXFileR.1");
  s.Click(names::kUnitsMetric);
  UpdateStatusPanel(s.p);
  const std::string metric = s.Caption(names::kLblProfile);
  // In metric units the label is 20 bytes wide: one leading character, then the 19 bytes of
  // "/Pr\xFCfung/QTXFileR.1".
  EXPECT_EQ(metric.size(), 20u);
  EXPECT_EQ(metric.substr(1), "/Pr\xFC\x66ung/QTXFileR.1");
  const std::string exported = CollectExportData(s.p).profileName;
  // The export's profile name ends with the same 19 Latin-1 bytes, so it converts the path the
  // same way the label does.
  EXPECT_EQ(exported.substr(exported.size() - 19), "/Pr\xFC\x66ung/QTXFileR.1");
}

TEST(RandomProfileCommands, CancelOrTheMaskChangesNothing) {
  SetupProgram s;
  // The answers are used in order: Cancel on open, a bare mask on save, then a full path ending in
  // the mask on open. None of them may set a name, and no file whose name holds '*' may be
  // created.
  s.dialogs.fileAnswers = {std::nullopt, "QTXFileR.*", s.File("QTXFileR.*")};
  s.Click(names::kFileOpenProfile);
  s.Click(names::kFileSaveProfile);
  s.Click(names::kFileOpenProfile);
  EXPECT_EQ(s.p.run.ProfileName, " DEFAULT PROFILE");
  EXPECT_FALSE(std::filesystem::exists(s.File("QTXFileR.*")));
}

// The extension is mixed case, so the executable check ignores case. Before writing, the first
// save asks Yes/No with a stop icon; No writes nothing. The second save is answered Yes and writes
// the file.
TEST(RandomProfileCommands, ExeNameAsksFirstAndNoWritesNothing) {
  SetupProgram s;
  const std::string path = s.File("TEST.eXe");
  s.dialogs.fileAnswers = {path, path};
  s.dialogs.messageAnswers = {MsgAnswer::No, MsgAnswer::Yes};
  s.Click(names::kFileSaveProfile);
  EXPECT_FALSE(std::filesystem::exists(path));
  // Only one message box appears by the first assert, so the question comes before anything is
  // written.
  ASSERT_EQ(s.dialogs.Count(ShownBox::Kind::Message), 1u);
  EXPECT_EQ(s.dialogs.LastMessage()->buttons, MsgButtons::YesNo);
  EXPECT_EQ(s.dialogs.LastMessage()->icon, MsgIcon::Stop);
  s.Click(names::kFileSaveProfile);
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(s.p.run.ProfileName, path);
}

// When the title label shows the spectral warning, a save writes run.TestTitle instead, as a
// quoted line ending in CRLF.
TEST(RandomProfileCommands, SpectralWarningIsNeverSavedAsTheTitle) {
  SetupProgram s;
  s.p.run.TestTitle = "REAL TITLE";
  s.p.window.SetCaption(names::kLblTestTitle, kSpectralWarningTitle);
  const std::string path = s.File("QTXFileR.002");
  s.dialogs.fileAnswers = {path};
  s.Click(names::kFileSaveProfile);
  const std::string text = TempFolder::Read(path);
  EXPECT_NE(text.find("\"REAL TITLE\"\r\n"), std::string::npos);
  EXPECT_EQ(text.find("WARNING"), std::string::npos);
}

// With frequency range 4, New sets point 1 to 20 and point 2 to 4000 at level 0.001, and clears
// row 5 but leaves row 40 at 77, so only the leading rows are cleared. It then opens the editor
// and refills it once.
TEST(RandomProfileCommands, NewProfileSpansTheRangeAndOpensTheEditor) {
  SetupProgram s;
  s.p.setup[FrequencyRange] = 4;
  s.p.setup.Profile[5].Frequency = 900;
  s.p.setup.Profile[40].Frequency = 77;
  s.Click(names::kFileNew);
  EXPECT_EQ(s.p.setup.Profile[1].Frequency, 20);
  EXPECT_EQ(s.p.setup.Profile[2].Frequency, 4000);
  EXPECT_EQ(s.p.setup.Profile[2].Level, 0.001f);
  EXPECT_EQ(s.p.setup.Profile[5].Frequency, 0);
  EXPECT_EQ(s.p.setup.Profile[40].Frequency, 77);
  EXPECT_EQ(s.editorOpened, 1);
  EXPECT_EQ(s.editorRefilled, 1);
}

// A report's name changes only on success. A failed save keeps ReportFileName empty; the first box
// shown is the quality hint and the second is the save dialog with the report filter.
TEST(RandomReportCommands, NamesChangeOnlyWhenThePictureWasSavedOrOpened) {
  SetupProgram s;
  const std::string path = s.File("QTXTestR.001");
  s.picture.saveError = "Disk full";
  s.dialogs.fileAnswers = {path, path, path};
  s.dialogs.messageAnswers = {MsgAnswer::Ok, MsgAnswer::Cancel};
  s.Click(names::kFileSaveReport);
  EXPECT_EQ(s.p.run.ReportFileName, "");
  EXPECT_EQ(s.dialogs.shown[0].text.rfind(" For optimum quality", 0), 0u);
  EXPECT_EQ(s.dialogs.shown[1].request.filter,
            "All Reports (QTXTestR.*)|QTXTestR.*|ALL Reports (*.rpt)|*.rpt|All Files (*.*)|*.*");

  s.picture.saveError.clear();
  s.Click(names::kFileSaveReport);
  EXPECT_EQ(s.p.run.ReportFileName, path);

  // A picture that fails to load leaves the profile name and ReportShown unchanged.
  s.picture.loadError = "Invalid picture";
  s.Click(names::kFileOpenReport);  // the error box is cancelled
  EXPECT_EQ(s.p.run.ProfileName, " DEFAULT PROFILE");
  EXPECT_FALSE(s.p.run.ReportShown);
  s.picture.loadError.clear();
  s.dialogs.fileAnswers = {path};
  s.Click(names::kFileOpenReport);
  // A successful report open puts the report's path into ProfileName, sets ReportShown and loads
  // that path.
  EXPECT_EQ(s.p.run.ProfileName, path);
  EXPECT_TRUE(s.p.run.ReportShown);
  EXPECT_EQ(s.picture.loaded.back(), path);
}

// The calibration file starts as 64 lines of 1.1. Answering No leaves it byte for byte. Answering
// Yes rewrites only the program's own block, so the first and last lines stay 1.1.
TEST(CalibrationCommand, YesWritesTheRandomBlockAndKeepsTheOthers) {
  SetupProgram s;
  const std::string path = s.p.io.paths.calibrationFile;
  std::string old;
  for (int k = 1; k <= 64; ++k) old += "1.1\r\n";
  TempFolder::Write(path, old);
  s.p.setup.Calibration[18] = 0.9f;
  s.dialogs.messageAnswers = {MsgAnswer::No};
  s.Click(names::kSystemCalUpdate);
  EXPECT_EQ(TempFolder::Read(path), old);
  EXPECT_EQ(s.dialogs.LastMessage()->text,
            "This will alter the JVQ calibration file; do you want to alter the file?");
  s.dialogs.messageAnswers = {MsgAnswer::Yes};
  s.Click(names::kSystemCalUpdate);
  const std::string now = TempFolder::Read(path);
  EXPECT_EQ(now.substr(0, 5), "1.1\r\n");
  // The block is written with no leading zeros: the changed gain appears as ".9", with its
  // neighbours written as "1".
  EXPECT_NE(now.find("\r\n1\r\n.9\r\n1\r\n"), std::string::npos);
  EXPECT_EQ(now.substr(now.size() - 5), "1.1\r\n");
}

// A small test with known sums: channel 1 averages 1 at line 1, channel 2
// averages 2 at line 1, channels 1 and 3 average 1 at line 400; at line 100
// channels 1 to 3 average 1 and channel 4 averages 2.
ExportData Fixture() {
  // The loop count of 2 makes each average half its sum, for example responseSum[1][1] = 2
  // averages 1.
  ExportData d;
  d.loopCount = 2;
  d.freqScale = 4;
  d.responseSum[1][1] = 2;
  d.responseSum[2][1] = 4;
  for (int c = 1; c <= 3; ++c) d.responseSum[static_cast<std::size_t>(c)][100] = 2;
  d.responseSum[4][100] = 4;
  d.responseSum[1][400] = 2;
  d.responseSum[3][400] = 2;
  d.driveSpectrum[1] = 0.5f;
  d.driveSpectrum[199] = 2;
  d.driveSpectrum[200] = 9;  // past the lines that carry the drive
  // Setup slot 0 becomes the first setup line of the export, "2,0,0,0,0,0,\"\"".
  d.setup[0] = 2;
  // The comment holds a comma, so it checks the quoting: the export keeps it inside quotes, while
  // the clipboard writes it bare.
  d.profile[3].Comment = "A, B";
  d.profileName = "/tmp/QTXFileR.001";
  d.title = "TEST 17";
  d.model = "352C65";
  d.serial = "LW1234";
  d.dateText = "2000-01-01";
  d.timeText = "12:00:00";
  d.elapsedAsTime = 0.25f;
  d.live.MeasuredAccel = 1.5f;
  d.live.ControlValue = -0.5f;
  return d;
}

// Joins a line's items with bare commas in ListItemText form, the way a file line reads without
// its CRLF.
std::string LineText(const setup::ListLine& line) {
  std::string text;
  for (std::size_t k = 0; k < line.size(); ++k) text += (k ? "," : "") + ListItemText(line[k]);
  return text;
}

// There are 1104 lines: 1024 data lines with a first number and five values, then 64 setup lines
// of seven items starting at 1024, then 16 trailer lines from 1088, since 1024 + 64 = 1088 and
// 1088 + 16 = 1104.
TEST(ExportLayout, FileHasDataSetupAndTrailerLinesInTheOldForm) {
  const setup::ListLines lines = ExportLines(Fixture());
  ASSERT_EQ(lines.size(), 1104u);
  EXPECT_EQ(LineText(lines[0]), "5,1.6E-04,6E-04,0,0,.5");
  EXPECT_EQ(LineText(lines[1]), "10,5.3E-05,2.12E-04,0,0,0");
  // Channels 1 and 2 smoothed over three lines at 0.000053 each, channels 3
  // and 4 never, at 0.00015.
  EXPECT_EQ(LineText(lines[98]), "495,5.3E-05,5.3E-05,0,0,0");
  EXPECT_EQ(LineText(lines[99]), "500,5.3E-05,5.3E-05,1.5E-04,6E-04,0");
  EXPECT_EQ(LineText(lines[100]), "505,5.3E-05,5.3E-05,0,0,0");
  EXPECT_EQ(LineText(lines[198]).substr(LineText(lines[198]).size() - 2), ",2");
  EXPECT_EQ(LineText(lines[199]).substr(LineText(lines[199]).size() - 2), ",0");
  EXPECT_EQ(LineText(lines[399]), "2000,1.6E-04,0,1.5E-04,0,0");
  EXPECT_EQ(LineText(lines[400]), "401,0,0,0,0,0");
  EXPECT_EQ(LineText(lines[1023]), "1024,0,0,0,0,0");
  EXPECT_EQ(LineText(lines[1024]), "2,0,0,0,0,0,\"\"");
  EXPECT_EQ(LineText(lines[1027]), "0,0,0,0,0,0,\"A, B\"");
  // In the trailer, the elapsed time 0.25 is written quoted as " .25", the loop count as 2, and
  // ControlValue -0.5 as "-.5".
  const char* trailer[] = {"\"/tmp/QTXFileR.001\"",
                           "\"TEST 17\"",
                           "\"352C65\"",
                           "\"LW1234\"",
                           "\"2000-01-01\"",
                           "\"12:00:00\"",
                           "\" .25\"",
                           "2",
                           "1.5",
                           "0",
                           "0",
                           "0",
                           "0",
                           "0",
                           "-.5",
                           "\" \""};
  for (int k = 0; k < 16; ++k) EXPECT_EQ(LineText(lines[1088 + k]), trailer[k]) << k;
}

// The clipboard holds the same content with ", " between items, a space before positive numbers,
// unquoted texts and only CRs. It has one line fewer than the file, 1103.
TEST(ExportLayout, ClipboardHasTheSameLinesSignedWithCarriageReturnsOnly) {
  const std::string text = ClipboardText(Fixture());
  EXPECT_EQ(text.find('\n'), std::string::npos);
  ASSERT_EQ(text.back(), '\r');
  std::vector<std::string> lines;
  // The text ends in a CR, as asserted above, so splitting on every CR loses no final piece.
  for (std::size_t start = 0, end; (end = text.find('\r', start)) != std::string::npos;
       start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  ASSERT_EQ(lines.size(), 1103u);
  EXPECT_EQ(lines[0], " 5, 1.5E-04, 6E-04, 0, 0, .5");
  EXPECT_EQ(lines[1], " 10, 5.3E-05, 2.12E-04, 0, 0, 0");
  EXPECT_EQ(lines[99], " 500, 5.3E-05, 5.3E-05, 1.5E-04, 6E-04, 0");
  EXPECT_EQ(lines[100], " 505, 5.3E-05, 5.3E-05, 0, 0, 0");
  EXPECT_EQ(lines[399], " 2000, 1.5E-04, 0, 1.5E-04, 0, 0");
  EXPECT_EQ(lines[400], " 401, 0, 0, 0, 0, 0");
  EXPECT_EQ(lines[1024], " 2, 0, 0, 0, 0, 0,");
  EXPECT_EQ(lines[1027], " 0, 0, 0, 0, 0, 0,A, B");
  EXPECT_EQ(lines[1088], "/tmp/QTXFileR.001");
  EXPECT_EQ(lines[1094], " .25");
  EXPECT_EQ(lines[1095], " 2");
  EXPECT_EQ(lines[1096], " 1.5");
  EXPECT_EQ(lines[1102], "-.5 ");
}

// With no averaged loop, both the export and the clipboard copy show the "no spectrum" message. No
// save dialog opens, the clipboard keeps "old" and no file is written.
TEST(ExportCommands, NoAveragesYetSaysSoAndWritesNothing) {
  SetupProgram s;
  s.dialogs.fileAnswers = {s.File("QTXDataR.001")};
  s.dialogs.clipboardText = "old";
  s.Click(names::kFileExport);
  s.Click(names::kToolsCopyClipboard);
  EXPECT_EQ(s.dialogs.Count(ShownBox::Kind::SaveFile), 0u);
  EXPECT_EQ(s.dialogs.Count(ShownBox::Kind::Message), 2u);
  EXPECT_TRUE(s.dialogs.ShowedMessage("no spectrum has been averaged"));
  EXPECT_EQ(s.dialogs.clipboardText, "old");
  EXPECT_FALSE(std::filesystem::exists(s.File("QTXDataR.001")));
}

// The file has 1104 LFs, one per CRLF line, and the clipboard has 1103 CRs. As with a profile
// save, the warning title is replaced by TestTitle.
TEST(ExportCommands, WithAveragesWritesTheFileAndTheClipboard) {
  SetupProgram s;
  s.p.run.LoopCount = 3;
  s.p.signals.ResponseSum[1][10] = 3;
  s.p.window.SetCaption(names::kLblTestTitle, kSpectralWarningTitle);
  s.p.run.TestTitle = "REAL TITLE";
  const std::string path = s.File("QTXDataR.001");
  s.dialogs.fileAnswers = {path};
  s.Click(names::kFileExport);
  s.Click(names::kToolsCopyClipboard);
  const ShownBox& dialog = s.dialogs.shown[0];
  EXPECT_EQ(dialog.request.title, "QTX-4 Save Test Data");
  // The filter is compared exactly, spaces included.
  EXPECT_EQ(dialog.request.filter, "All Test Data(QTXDataR.*)| QTXDataR.*| All Files (*.*)| *.* ");
  const std::string text = TempFolder::Read(path);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1104);
  EXPECT_NE(text.find("\"REAL TITLE\""), std::string::npos);
  EXPECT_EQ(text.find("WARNING"), std::string::npos);
  EXPECT_EQ(std::count(s.dialogs.clipboardText.begin(), s.dialogs.clipboardText.end(), '\r'), 1103);
}

// Manual control starts a fresh average every block, and the abort or a
// level click clears it once more: the export still has the last block the
// test measured, until a new test starts.
TEST(ExportCommands, ManualTestExportsItsLastBlockAfterwardsUntilTheNextStart) {
  // One second of manual running fills a block. Its sums are copied before the level click and the
  // abort clear the average, so afterwards the live loop count is 0 while the export still reports
  // one block with those sums.
  SetupProgram s;
  s.Click(names::kTestControlManual);
  s.Click(names::kCmdStart);
  s.RunFor(1);
  const auto lastBlock = s.p.signals.ResponseSum;
  s.Click(names::kSpinUp);
  s.Click(names::kRunAbort);
  ASSERT_EQ(s.p.run.LoopCount, 0);

  const std::string path = s.File("QTXDataR.001");
  s.dialogs.fileAnswers = {path};
  s.Click(names::kFileExport);
  ASSERT_FALSE(s.dialogs.ShowedMessage("no spectrum has been averaged"));
  ExportData d = CollectExportData(s.p);
  EXPECT_EQ(d.loopCount, 1);
  EXPECT_EQ(d.responseSum, lastBlock);
  const std::string text = TempFolder::Read(path);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1104);
  EXPECT_NE(text.find("\r\n1\r\n"), std::string::npos) << "the trailer's block count";

  // Starting a new test in average mode and aborting it at once drops the kept block, so the copy
  // is then refused.
  s.Click(names::kTestControlAverage);
  s.Click(names::kCmdStart);
  s.Click(names::kRunAbort);
  s.Click(names::kToolsCopyClipboard);
  EXPECT_TRUE(s.dialogs.ShowedMessage("no spectrum has been averaged"));
}

// The elapsed time stops on the panel when the test stops, however it
// stops; an export made later writes the time the panel shows, not the
// clock's reading since.
TEST(ExportCommands, ElapsedTimeIsTheOneThePanelShows) {
  // Each of the three ways of stopping runs 60 s, then 40 s more. The panel must still show 55 to
  // 60 s, not about 100.
  for (const char* stop : {names::kRunAbort, names::kRunPause, names::kCmdStop}) {
    SCOPED_TRACE(stop);
    SetupProgram s;
    s.p.setup[AbortLimitDb] = 21;  // no band test ends the test first
    s.p.setup[UpdateRate] = 1;
    // Manual control keeps its last block for the export after an abort.
    s.Click(names::kTestControlManual);
    s.Click(names::kCmdStart);
    s.RunFor(60);
    s.Click(stop);
    s.RunFor(40);
    const std::string shown = s.Caption(names::kLblElapsedTime);
    // The caption reads " E.T. = 00" for the hours, minutes at positions 11 and 12, and seconds at
    // 14 and 15.
    ASSERT_EQ(shown.substr(0, 10), " E.T. = 00");
    const int seconds = std::stoi(shown.substr(11, 2)) * 60 + std::stoi(shown.substr(14, 2));
    EXPECT_GE(seconds, 55);
    EXPECT_LE(seconds, 60);

    const std::string path = s.File("QTXDataR.001");
    s.dialogs.fileAnswers = {path};
    s.Click(names::kFileExport);
    // The export writes the seconds as a fraction of a day, quoted; 60 s becomes 60 / 86400.
    const std::string written = "\"" + SignedListNumber(static_cast<float>(seconds / 86400.0), 7) + "\"";
    EXPECT_NE(TempFolder::Read(path).find("\r\n" + written + "\r\n"), std::string::npos) << written;
  }
}

// The profile-file cases every program runs alike (profile_file_suites.h),
// on this program's files, slots and texts.
struct RandomFiles {
  using Program = SetupProgram;
  // The typed suites read the file names, checks and case lists from this struct.
  static constexpr const char* kProfileFile = "QTXFileR";
  static const setup::ProfileChecks& Checks() { return RandomProfileChecks(); }

  // How a test runs on each accepted profile, and what it must leave.
  static testing_support::EdgeProfileRun<SetupProgram> EdgeRun() {
    // For each accepted edge profile the test clicks Start and ticks eight times. It then requires
    // every number sent to the card to be finite, and either an export file or the no-spectrum
    // message.
    return {.profileFile = "QTXFileR",
            .exportFile = "QTXDataR",
            .fewestVariants = 80,
            .run =
                [](SetupProgram& s) {
                  s.Click(names::kCmdStart);
                  for (int i = 0; i < 8; ++i) s.Tick();
                },
            .check =
                [](SetupProgram& s, const std::string& exported) {
                  for (const CardCall& call : s.card.Calls()) EXPECT_TRUE(std::isfinite(call.number)) << call.routine;
                  // A test that aborted at once has nothing to export, and says so.
                  EXPECT_TRUE(std::filesystem::exists(exported) ||
                              s.dialogs.ShowedMessage("no spectrum has been averaged"));
                }};
  }

  // Values the boxes refuse or repair.
  static std::vector<testing_support::FileValueCase> FileValues() {
    using testing_support::FileValueCase;
    // A case gives slot values to write into a file. It names either the expected refusal text, or
    // nullptr plus the slot and value expected after the open repairs it; for example, a manual
    // step of 0 opens as 0.1, as the menu's cancel does.
    return {
        FileValueCase{"UpdateRateAboveTheTimers", {{UpdateRate, 1500}}, "Update Rate (setting 16), which must be above 0.1 and at most 1000"},
        FileValueCase{"ManualStepZeroIsRepaired", {{ManualStep, 0}}, nullptr, ManualStep, 0.1f},
        FileValueCase{"ManualStepHuge", {{ManualStep, 3.4e38f}}, "Manual Mode Steps (setting 29)"},
        FileValueCase{"OpenLoopTripNegativeIsRepaired", {{OpenLoopTrip, -3.4e38f}}, nullptr, OpenLoopTrip, 0.5f},
        FileValueCase{"OpenLoopTripAtItsBoundIsRepaired", {{OpenLoopTrip, 0.05f}}, nullptr, OpenLoopTrip, 0.5f},
        FileValueCase{"SensitivityHuge", {{Ch1Sensitivity, 3.4e38f}}, "Ch#1 Sensitivity (setting 9)"},
        FileValueCase{"MaxAccelerationNegative", {{MaxAcceleration, -5}}, "Max. Acceleration (setting 17)"},
        // Metric limits of 1.5 mm and 1.5 m/s^2 switched to English, and saved so.
        FileValueCase{"LimitsSwitchedToEnglish", {{MaxDisplacement, 59}, {MaxAcceleration, 0.153f}}, nullptr,
                      MaxAcceleration, 0.153f},
        // 1.5 cm/s switched to English; below 1 cm/s in either units is refused.
        FileValueCase{"VelocityLimitSwitchedToEnglish", {{MaxVelocity, 0.59f}}, nullptr, MaxVelocity, 0.59f},
        FileValueCase{"VelocityLimitBelowBothFloors", {{MaxVelocity, 0.38f}}, "Max. Velocity (setting 19)"},
        FileValueCase{"TransferChannelBeyondTheChannels", {{TransferChannel, 5}}, "Transfer Channel (setting 56)"},
        FileValueCase{"XZoomNotSetIsDrawnWidest", {{XZoom, 0}}, nullptr, XZoom, 3},
        FileValueCase{"XZoomBetweenCodes", {{XZoom, 1.5f}}, "X-axis Zoom (setting 51)"},
        FileValueCase{"YZoomBeyondItsCodes", {{YZoom, 5}}, "Y-axis Zoom (setting 52)"},
        FileValueCase{"AbortBandOfFactorOne", {{AbortLimitDb, 1e-45f}}, "Abort Limits (setting"},
    };
  }

  // Files in more digits than a save keeps.
  static std::vector<testing_support::RawFileCase> RawFiles() {
    // The value text is written into the file verbatim, with more digits than a save writes.
    // ".10098001" G opens, "0.09999999" G is refused, and with units 1, ".99" is refused with a
    // message naming 0.99 m/s^2.
    return {
        // A metric limit of 1 m/s^2 switched to English is .102 G.
        {"acceleration limit .10098001 G", {{MaxAcceleration, 1, ".10098001"}}, nullptr},
        {"acceleration limit 0.09999999 G", {{MaxAcceleration, 1, "0.09999999"}},
         "Max. Acceleration (setting 17), which must be above 0.1 G."},
        {"acceleration limit .99 m/s^2", {{MaxAcceleration, 1, ".99"}, {Units, 1, "1"}},
         "The profile holds 0.99 m/s^2 for Max. Acceleration (setting 17), which must be above 0.99 m/s^2."},
    };
  }
};

}  // namespace
}  // namespace qtx::random

namespace qtx::testing_support {
// These lines sit in testing_support, where the suites are declared. The edge and boundary suites
// take RandomFiles through their shard wrappers.
INSTANTIATE_TYPED_TEST_SUITE_P(Random, ProfileFiles, random::RandomFiles);
INSTANTIATE_TYPED_TEST_SUITE_P(Edges, EdgeProfileShards, EdgeShardsOf<random::RandomFiles>);
INSTANTIATE_TYPED_TEST_SUITE_P(Boundaries, BoundaryFileShards, BoundaryShardsOf<random::RandomFiles>);
}  // namespace qtx::testing_support
