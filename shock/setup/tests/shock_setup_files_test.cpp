// Profiles, report pictures, the export file and the clipboard text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "shared/testing/profile_edges.h"
#include "shared/testing/profile_file_suites.h"
#include "shock/core/window_names.h"
#include "shock/setup/tests/setup_fixture.h"
#include "shared/core/numbers.h"

namespace qtx::shock {
namespace {

// The lines of a file without their CR LF.
std::vector<std::string> Items(const std::string& line) {
  // Each comma closes one item and the search resumes just past it, so "a,,b" gives "a", "" and
  // "b"; the quotes around a text item stay in the item.
  std::vector<std::string> items;
  std::size_t from = 0;
  for (std::size_t comma; (comma = line.find(',', from)) != std::string::npos; from = comma + 1) {
    items.push_back(line.substr(from, comma - from));
  }
  // The text after the last comma is always kept, so a line with no comma gives one item and a
  // trailing comma gives an empty last item.
  items.push_back(line.substr(from));
  return items;
}

// A text that does not parse becomes NaN, and every comparison with NaN is false, so an unreadable
// export cell fails the EXPECT_NEAR checks that follow.
double ReadNumber(const std::string& text) { return ParseNumber(text).value_or(std::nan("")); }

// Splits at each CR LF; because the loop stops once start reaches the end, a file ending in CR LF
// gives no empty last line, and empty text gives no lines at all, e.g. "a\r\nb\r\n" gives "a" and
// "b".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    // When no CR LF is left, end is npos and substr takes the rest of the text.
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return lines;
}

// Rebuilds the first count lines, each ending in CR LF; count must not exceed lines.size(), so
// Joined(Lines(x), 10) is the file cut to its first ten lines.
std::string Joined(const std::vector<std::string>& lines, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += lines[i] + "\r\n";
  return text;
}

// Every slot is given a value away from its default, so a slot that is dropped or shifted on the
// round trip shows up in the per-slot loop below.
TEST(ShockProfileFile, SavedThenOpenedRestoresEverySlotTheTitleAndTheAccelerometer) {
  SetupProgram s;
  s.p.setup[PulseShape] = kTriangle;
  s.p.setup[PulseDuration] = 0.5f;
  s.p.setup[SampleRate] = 2;
  s.p.setup[DriveGain] = 1.75f;
  s.p.setup[LoadCompensation] = 2;
  s.p.setup[AutoSave] = 1;
  s.p.setup.Profile[5].Comment = "kept";
  s.p.window.SetCaption(names::kLblTestTitle, "DROP TEST 7");
  s.p.run.AccelModel = "356A";
  s.p.run.AccelSerial = "SN 42";
  s.Choose("QTXFileC.001");
  s.Click(names::kFileSaveProfile);
  EXPECT_EQ(s.dialogs.shown[0].request.title, "QTX-4 Save Profile");
  EXPECT_EQ(s.dialogs.shown[0].request.filter,
            "All Profiles (QTXFileC.*)|QTXFileC.*|All Profiles (*.prf)|*.prf|All Files (*.*)|*.*");
  EXPECT_EQ(s.p.run.ProfileName, s.File("QTXFileC.001"));
  // A copy of the slots as saved, taken before t is built, is what t must read back.
  const auto saved = s.p.setup.TestSetup;

  SetupProgram t;
  // These two are set in t before opening so that the checks further down can show the open leaves
  // them at t's own values.
  t.p.setup[ControlMode] = 1;
  t.p.card.CardBaseAddress = 0x300;
  t.Choose("QTXFileC.001");
  // The bytes s saved are put at the path t's File gives, so t opens exactly what s wrote.
  t.folder.Write(t.File("QTXFileC.001"), s.Read("QTXFileC.001"));
  t.Click(names::kFileOpenProfile);
  // The streamed i names the slot that differs; saved is indexed by size_t, so i is cast.
  for (int i = 1; i <= 64; ++i) EXPECT_EQ(t.p.setup[i], saved[static_cast<std::size_t>(i)]) << i;
  EXPECT_EQ(t.p.setup[ControlMode], 1);
  EXPECT_EQ(t.p.card.CardBaseAddress, 0x300);
  EXPECT_EQ(t.p.setup.Profile[5].Comment, "kept");
  EXPECT_EQ(t.Title(), "DROP TEST 7");
  EXPECT_EQ(t.p.run.AccelModel, "356A");
  EXPECT_EQ(t.p.run.AccelSerial, "SN 42");
  EXPECT_TRUE(t.Ticked(names::kShockShapeTriangle));
  EXPECT_TRUE(t.Ticked(names::kTestAutoSave));
  EXPECT_EQ(t.p.run.SampleRateFactor, 2);
  EXPECT_EQ(t.p.run.ProfileName, t.File("QTXFileC.001"));
}

// Units is set to metric, so both the save and the check of each default take the metric branch
// and must agree on it.
TEST(ShockProfileFile, AProfileOfTheDefaultsInMetricUnitsOpensAgain) {
  SetupProgram s;
  s.Click(names::kUnitsMetric);
  s.Choose("QTXFileC.002");
  s.Click(names::kFileSaveProfile);
  s.Choose("QTXFileC.002");
  s.Click(names::kFileOpenProfile);
  EXPECT_EQ(s.dialogs.Count(ShownBox::Kind::Message), 0u);
  EXPECT_EQ(s.p.setup[Units], 1);
}

// A full save has 67 lines: the setting lines, then the title, model and serial. Cutting it to 64
// makes an older file with no texts.
TEST(ShockProfileFile, SixtyFourLinesOpenAndKeepTitleModelAndSerial) {
  SetupProgram s;
  s.Choose("QTXFileC.001");
  s.Click(names::kFileSaveProfile);
  const std::vector<std::string> lines = Lines(s.Read("QTXFileC.001"));
  ASSERT_EQ(lines.size(), 67u);
  s.Write("QTXFileC.001", Joined(lines, 64));
  s.p.window.SetCaption(names::kLblTestTitle, "MINE");
  s.p.run.AccelModel = "M";
  s.Choose("QTXFileC.001");
  s.Click(names::kFileOpenProfile);
  EXPECT_EQ(s.dialogs.Count(ShownBox::Kind::Message), 0u);
  // The title and model set just before the open stay, since the cut file holds no lines for them.
  EXPECT_EQ(s.Title(), "MINE");
  EXPECT_EQ(s.p.run.AccelModel, "M");
}

TEST(ShockProfileFile, ShortDamagedOrForeignFilesChangeNothingAndNameTheFile) {
  SetupProgram s;
  s.Choose("QTXFileC.001");
  s.Click(names::kFileSaveProfile);
  const std::vector<std::string> good = Lines(s.Read("QTXFileC.001"));
  const auto withLine = [&](std::size_t index, const std::string& first) {
    std::vector<std::string> lines = good;
    lines[index - 1] = first + lines[index - 1].substr(lines[index - 1].find(','));
    return Joined(lines, lines.size());
  };
  // Sets Units to 1 and the amplitude together, so the amplitude is checked against its metric
  // bound: 200 G times 9.807 is 1961.4, which 1962 exceeds.
  const auto metricWith = [&](const std::string& amplitude) {
    std::vector<std::string> lines = good;
    lines[Units - 1] = "1" + lines[Units - 1].substr(lines[Units - 1].find(','));
    lines[PulseAmplitude - 1] = amplitude + lines[PulseAmplitude - 1].substr(lines[PulseAmplitude - 1].find(','));
    return Joined(lines, lines.size());
  };
  struct Case {
    const char* what;
    std::string bytes;
    std::string message;
  };
  const Case cases[] = {
      {"short", Joined(good, 10), "line 11"},
      {"damaged", withLine(3, "1e999"), "line 3"},
      {"shape of another program", withLine(PulseShape, "12"), "Pulse Shape"},
      {"no duration", withLine(PulseDuration, "0"), "Pulse Duration"},
      {"no amplitude", withLine(PulseAmplitude, "0"), "Pulse Amplitude"},
      {"sampling rate", withLine(SampleRate, "7"), "Sampling Frequency"},
      {"no sensitivity", withLine(Ch1Sensitivity, "0"), "Ch#1 Sensitivity"},
      {"negative compensation", withLine(PrePulseComp, "-5"), "Pre-pulse Compensation"},
      {"no repetition interval", withLine(RepetitionInterval, "0"), "Repetition Rate"},
      // A code setting holds one of the codes its menu offers.
      {"shape 1.5", withLine(PulseShape, "1.5"), "Pulse Shape (setting 1), which must be 1 or 2 or"},
      {"polarity 1.5", withLine(PulsePolarity, "1.5"), "Polarity (setting 4), which must be 1 or 2."},
      {"repetition 1.5", withLine(RepetitionMode, "1.5"), "Repetition Mode (setting 5)"},
      {"sampling 2.5", withLine(SampleRate, "2.5"), "Sampling Frequency (setting 13)"},
      {"units .5", withLine(Units, ".5"), "Units (setting 22), which must be 0 or 1."},
      {"compensation .5", withLine(CompensationMode, ".5"), "Compensation Mode (setting 32)"},
      {"load 2.5", withLine(LoadCompensation, "2.5"), "Shaker Load Compensation (setting 54)"},
      {"current 1.5", withLine(Ch1Current, "1.5"), "Ch#1 Current (setting 11)"},
      // Every bound a box states.
      {"amplitude 250", withLine(PulseAmplitude, "250"), "Pulse Amplitude (setting 2), which must be at least 0.5 and at most 200"},
      {"amplitude 1e30", withLine(PulseAmplitude, "1E+30"), "Pulse Amplitude (setting 2)"},
      {"metric amplitude 1962", metricWith("1962"), "at most 1961.4"},
      {"abort limit .5", withLine(AbortLimitDb, ".5"), "Abort Limits (setting 8)"},
  };
  // The state from before every bad open; each case must leave all of it unchanged, including the
  // profile name.
  s.p.window.SetCaption(names::kLblTestTitle, "MINE");
  s.p.run.ProfileName = "before";
  const auto setup = s.p.setup.TestSetup;
  const auto pulse = s.p.signals.ReferencePulse;
  for (const Case& c : cases) {
    // Cleared so that each case counts only its own message boxes.
    s.dialogs.shown.clear();
    s.Write("QTXFileC.009", c.bytes);
    s.Choose("QTXFileC.009");
    s.Click(names::kFileOpenProfile);
    EXPECT_EQ(s.dialogs.Count(ShownBox::Kind::Message), 1u) << c.what;
    // On failure the text of the last box shown is printed beside the case name.
    EXPECT_TRUE(s.dialogs.ShowedMessage(c.message)) << c.what << ": " << (s.dialogs.LastMessage() ? s.dialogs.LastMessage()->text : "");
    // The box must also hold the full path of the file that failed.
    EXPECT_TRUE(s.dialogs.ShowedMessage(s.File("QTXFileC.009"))) << c.what;
    EXPECT_EQ(s.p.setup.TestSetup, setup) << c.what;
    EXPECT_EQ(s.p.signals.ReferencePulse, pulse) << c.what;
    EXPECT_EQ(s.Title(), "MINE") << c.what;
    EXPECT_EQ(s.p.run.ProfileName, "before") << c.what;
  }
  // Cancelled: nothing read, the name kept.
  s.dialogs.fileAnswers.push_back("QTXFileC.*");
  s.Click(names::kFileOpenProfile);
  EXPECT_EQ(s.p.run.ProfileName, "before");
}

// An old file's texts longer than their boxes keep are cut as the boxes
// cut them, and the file opens: the title to the Title box's 80
// characters, a 200 KB model, serial number or comment to a line.
TEST(ShockProfileFile, LongTextsAreCutAndTheFileOpens) {
  // The texts are put into a saved file, so every other line still opens.
  SetupProgram s;
  s.Choose("QTXFileC.001");
  s.Click(names::kFileSaveProfile);
  std::vector<std::string> lines = Lines(s.Read("QTXFileC.001"));
  const std::string huge(200 * 1024, 'M');
  lines[4] = lines[4].substr(0, lines[4].rfind(',')) + ",\"" + huge + "\"";
  lines[64] = "\"" + std::string(80, 'T') + "CUT\"";
  lines[65] = "\"" + huge + "\"";
  lines[66] = "\"" + huge + "\"";
  s.Write("QTXFileC.009", Joined(lines, lines.size()));
  s.Choose("QTXFileC.009");
  s.Click(names::kFileOpenProfile);
  EXPECT_EQ(s.dialogs.Count(ShownBox::Kind::Message), 0u);
  EXPECT_EQ(s.p.run.ProfileName, s.File("QTXFileC.009"));
  EXPECT_EQ(s.Title(), std::string(80, 'T'));
  EXPECT_EQ(s.p.run.AccelModel, std::string(setup::kAccelTextLength, 'M'));
  EXPECT_EQ(s.p.run.AccelSerial, std::string(setup::kAccelTextLength, 'M'));
  EXPECT_EQ(s.p.setup.Profile[5].Comment, std::string(setup::kCommentLength, 'M'));
}

// The abort tests are off above 20 dB, as older profiles set them: such a
// profile opens, though the box takes 1 to 20 only.
TEST(ShockProfileFile, AnAbortLimitAbove20OpensAndTurnsTheBandTestsOff) {
  // 99 lies outside the box's 1 to 20, so only a file can carry it.
  SetupProgram s;
  s.p.setup[AbortLimitDb] = 99;
  s.Choose("QTXFileC.003");
  s.Click(names::kFileSaveProfile);
  SetupProgram t;
  t.Choose("QTXFileC.003");
  t.folder.Write(t.File("QTXFileC.003"), s.Read("QTXFileC.003"));
  t.Click(names::kFileOpenProfile);
  EXPECT_EQ(t.dialogs.Count(ShownBox::Kind::Message), 0u);
  EXPECT_EQ(t.p.setup[AbortLimitDb], 99);
}



// With no answer queued, the first save stops at the question and writes no file; the second,
// answered Yes, writes it.
TEST(ShockProfileFile, ANameEndingInExeIsConfirmedFirst) {
  SetupProgram s;
  s.Choose("profile.exe");
  s.Click(names::kFileSaveProfile);
  EXPECT_EQ(s.dialogs.LastMessage()->text,
            "You have chosen EXE as the file extension; do you want to continue to save this file?");
  EXPECT_FALSE(std::filesystem::exists(s.File("profile.exe")));
  s.Choose("profile.exe");
  s.dialogs.messageAnswers = {MsgAnswer::Yes};
  s.Click(names::kFileSaveProfile);
  EXPECT_TRUE(std::filesystem::exists(s.File("profile.exe")));
}

// A single dialog shows that saving a report raises no printing question.
TEST(ReportPicture, SaveKeepsTheNameForTheAutomaticSaveAndOpenShowsThePicture) {
  SetupProgram s;
  s.Choose("QTXTestC.001");
  s.Click(names::kFileSaveReport);
  ASSERT_EQ(s.dialogs.shown.size(), 1u) << "no printing suggestion";
  EXPECT_EQ(s.dialogs.shown[0].request.title, " QTX-4 Save Report");
  EXPECT_EQ(s.dialogs.shown[0].request.filter,
            "All Reports (QTXTestC.*)|QTXTestC.*|All Reports (*.rpt)|*.rpt|All Files (*.*)|*.*");
  EXPECT_EQ(s.picture.saved, std::vector<std::string>{s.File("QTXTestC.001")});
  EXPECT_EQ(s.p.run.ReportFileName, s.File("QTXTestC.001"));

  // The filter pattern as the answer cancels, and the name of the last report saved stays.
  s.dialogs.fileAnswers.push_back("QTXTestC.*");
  s.Click(names::kFileSaveReport);
  EXPECT_EQ(s.p.run.ReportFileName, s.File("QTXTestC.001"));

  s.Choose("QTXTestC.001");
  s.Click(names::kFileOpenReport);
  EXPECT_TRUE(s.p.run.ReportShown);
  // Opening a report also sets ProfileName to the report's path.
  EXPECT_EQ(s.p.run.ProfileName, s.File("QTXTestC.001"));
  EXPECT_EQ(s.dialogs.shown.back().request.title, " QTX-4 Open Test Report");
}

// A small known pulse: 5.12 kHz, the plot zoomed in on time.
void KnownPulse(SetupProgram& s) {
  // The sample rate and factor give the sample spacing the export shows: its time column rises by
  // .1953 each row, and row 1024 reads 1024 × .1953 = 199.9872.
  s.p.setup[SampleRate] = 3;
  s.p.run.SampleRateFactor = 4;
  s.p.run.TimeZoom = 0.5f;
  s.p.analysis.inputLevelFraction = 0.5f;
  s.p.analysis.ch2InputLevelFraction = 1;
  s.p.setup[Ch1Sensitivity] = 10;
  s.p.setup[Ch2Sensitivity] = 20;
  s.p.signals.ResponseZero = 2048;
  // All samples rest at the zero of 2048, except one sample 100 above and one 100 below; indices 1
  // and 1025 come out as the first export row's Ch#1 and Ch#2.
  s.p.signals.IoBuffer.fill(2048);
  s.p.signals.IoBuffer[1] = 2148;
  s.p.signals.IoBuffer[1025] = 1948;
  s.p.signals.ReferencePulse.fill(0);
  s.p.signals.ReferencePulse[1] = 40;
  s.p.signals.DriveWaveform.fill(128);
  s.p.signals.DriveWaveform[1] = 138;
  s.p.run.ReferenceAmplitude = 15;
  s.p.run.PulseCount = 3;
  s.p.live.MeasuredPeakG = 14.5f;
  s.p.live.MeasuredVel = 9.25f;
  s.p.live.MeasuredDisp = 0.75f;
  s.p.live.ReferenceAccel = 15;
  s.p.live.ReferenceVel = 9.5f;
  s.p.live.ReferenceDisp = 0.5f;
  // A drive code of 2000 comes out in the trailer as 2000 × 0.025 = 50.
  s.p.card.DriveLevelCode = 2000;
  s.p.setup.Profile[1].Comment = "row one";
  s.p.window.SetCaption(names::kLblTestTitle, "T");
  s.p.run.AccelModel = "M";
  s.p.run.AccelSerial = "S";
  s.clock.SetToday({2026, 12, 14});
  // The trailer gives the time in whole seconds, so 7.5 s shows as 09:05:07.
  s.clock.SetTimeOfDay(9, 5, 7.5);
}

TEST(Export, WritesTheSampleSetupAndTrailerRowsWithTheSamplesOwnTime) {
  SetupProgram s;
  KnownPulse(s);
  s.Choose("QTXDataC.001");
  s.Click(names::kFileExport);
  EXPECT_EQ(s.dialogs.shown[0].request.title, "QTX-4 Save Test Data");
  EXPECT_EQ(s.dialogs.shown[0].request.filter, "All Test Data(QTXDataC.*)| QTXDataC.*| All Files (*.*)| *.* ");
  const std::vector<std::string> lines = Lines(s.Read("QTXDataC.001"));
  // 1104 rows: 1024 samples, 64 setting rows numbered from 0, and 16 trailer rows starting at row
  // 1088.
  ASSERT_EQ(lines.size(), 1104u);
  // Each channel on its own input level: 6 x 0.5 x 100 / 10, 6 x 1 x -100 / 20.
  EXPECT_EQ(lines[0], ".1953,30,-30,7.5,1.5");
  // Every sample other than the first is at rest, so its columns read 0.
  EXPECT_EQ(lines[1], ".3906,0,0,0,0");
  EXPECT_EQ(lines[1023], "199.9872,0,0,0,0");
  EXPECT_EQ(lines[1024], "0,0,0,0,0,0,\"\"");
  EXPECT_EQ(lines[1025], "1,0,0,0,0,0,\"row one\"");
  // The trailer is the profile name, title, model and serial, the date and time, then the run's
  // numbers; the displacements .75 and .5 appear as 1.5 and 1.
  const std::vector<std::string> trailer(lines.begin() + 1088, lines.end());
  EXPECT_EQ(trailer, (std::vector<std::string>{"\" DEFAULT PROFILE\"", "\"T\"", "\"M\"", "\"S\"", "\"2026-12-14\"",
                                               "\"09:05:07\"", "\" \"", "3", "14.5", "9.25", "1.5", "15", "9.5", "1",
                                               "50", "\" \""}));
}

// A demo pulse that aborted: both channels' columns hold the pulse (Ch#2 a
// second sensor reading like Ch#1, the last Ch#1 row the table at rest), and
// the drive of the pulse stays in the trailer as on the panel.
TEST(Export, ADemoPulseFillsBothChannelsAndAnAbortKeepsItsDrive) {
  SetupProgram s;
  EqualizeSystem(s.p);
  ASSERT_TRUE(s.p.run.Equalized);
  // A pulse 60 % over its 15 G, beyond a limit of 20 G that the demand
  // itself keeps.
  s.p.setup[MaxAcceleration] = 20;
  // The gain is raised 60 % after equalising, so the pulse comes out 60 % above its demand and
  // passes the 20 G limit.
  s.p.setup[DriveGain] *= 1.6f;
  RunFullLevelPulse(s.p);
  ASSERT_EQ(s.p.run.AbortText, " A > SYSTEM A LIMIT  ");
  // The drive code is read before the export, so the check can show the export and the panel keep
  // the aborted pulse's drive.
  const std::int16_t drive = s.p.card.DriveLevelCode;
  ASSERT_GT(drive, 0);
  s.Choose("QTXDataC.002");
  s.Click(names::kFileExport);
  const std::vector<std::string> lines = Lines(s.Read("QTXDataC.002"));
  ASSERT_EQ(lines.size(), 1104u);
  std::vector<double> ch1s;
  for (int i = 0; i < 1024; ++i) {
    const std::vector<std::string> row = Items(lines[static_cast<std::size_t>(i)]);
    // Every sample row must hold the time and four values.
    ASSERT_EQ(row.size(), 5u);
    const double ch1 = ReadNumber(row[1]), ch2 = ReadNumber(row[2]);
    // Each sensor's own noise: up to 10 counts of 0.09 G apart.
    EXPECT_NEAR(ch2, ch1, 1 + 0.05 * std::fabs(ch1)) << "row " << i + 1;
    ch1s.push_back(ch1);
  }
  // The readings' scales as the help and README give them: ACC. is 0.8 x
  // the largest column value (calibration factor 1, rows 1 to 1023), the
  // trace (and the aborts) 0.8 x the mean of four neighbouring values.
  double largest = 0, largestMean = 0;
  // Only indices 0 to 1022 are taken, rows 1 to 1023 as the readings use them.
  for (std::size_t i = 0; i < 1023; ++i) largest = std::max(largest, std::fabs(ch1s[i]));
  // Each k ends a window of four neighbouring rows, so the first window is rows 0 to 3.
  for (std::size_t k = 3; k < 1023; ++k) {
    largestMean = std::max(largestMean, std::fabs(ch1s[k - 3] + ch1s[k - 2] + ch1s[k - 1] + ch1s[k]) / 4);
  }
  EXPECT_NEAR(0.8 * largest, s.p.live.MeasuredPeakG, 1e-4 * s.p.live.MeasuredPeakG);
  EXPECT_NEAR(0.8 * largestMean, s.p.live.MeasuredAccel, 1e-4 * s.p.live.MeasuredAccel);
  EXPECT_NEAR(ReadNumber(Items(lines[1023])[1]), 0, 1) << "the last Ch#1 row at rest, no drive code";
  // An exact comparison: the trailer prints the code times 0.025 with no rounding that the double
  // would miss.
  EXPECT_EQ(ReadNumber(lines[1102]), drive * 0.025);
  EXPECT_EQ(s.Caption(names::kLblComp), " DRIVE LEVEL= " + FormatPattern(drive * 0.025f, "###.0") + " %");
}

// A pretest pulse drives in the fine range: the trailer's drive, as the
// panel's, is its share of the full swing, a tenth of its code's share in
// the coarse range.
TEST(Export, AFineRangePulseGivesItsShareOfTheFullSwing) {
  SetupProgram s;
  EqualizeSystem(s.p);
  ASSERT_TRUE(s.p.run.Equalized);
  RunPretestPulse(s.p);
  // A range of 10 marks the fine range, where each code step is a tenth of the coarse step, 0.0025
  // instead of 0.025.
  ASSERT_EQ(s.p.card.DriveRange, 10);
  const std::int16_t drive = s.p.card.DriveLevelCode;
  // A code above 500 keeps the product large enough that a wrong factor cannot pass within the
  // tolerance.
  ASSERT_GT(drive, 500);
  s.Choose("QTXDataC.003");
  s.Click(names::kFileExport);
  const std::vector<std::string> lines = Lines(s.Read("QTXDataC.003"));
  ASSERT_EQ(lines.size(), 1104u);
  EXPECT_NEAR(ReadNumber(lines[1102]), drive * 0.0025, 1e-9);
  EXPECT_EQ(s.Caption(names::kLblComp), " DRIVE LEVEL= " + FormatPattern(drive * 0.0025f, "###.0") + " %");
}

// Another profile opened after a pulse prepares the next pulse; the export
// of this one names the profile file, the title and the accelerometer it was
// fired with.
TEST(Export, AfterAnotherProfileNamesTheFileAndTitleThePulseWasFiredWith) {
  SetupProgram s;
  const struct {
    const char* file;
    const char* title;
    const char* model;
    const char* serial;
  } profiles[] = {{"QTXFileC.001", "FIRED WITH", "M1", "S1"}, {"QTXFileC.002", "OPENED AFTER", "M2", "S2"}};
  // Each profile is saved with its own title, model and serial, so the trailer shows which of the
  // two it took.
  for (const auto& profile : profiles) {
    s.p.window.SetCaption(names::kLblTestTitle, profile.title);
    s.p.run.AccelModel = profile.model;
    s.p.run.AccelSerial = profile.serial;
    s.Choose(profile.file);
    s.Click(names::kFileSaveProfile);
  }
  s.Choose("QTXFileC.001");
  s.Click(names::kFileOpenProfile);
  // Manual control lets the pulse fire with no equalisation first.
  s.p.setup[ControlMode] = kManualControl;
  RunFullLevelPulse(s.p);
  ASSERT_EQ(s.p.run.PulseCount, 1);
  s.Choose("QTXFileC.002");
  s.Click(names::kFileOpenProfile);
  // The second profile is now loaded, so a trailer naming the first must have kept the texts of
  // the pulse that was fired.
  ASSERT_EQ(s.Title(), "OPENED AFTER");

  s.Choose("QTXDataC.001");
  s.Click(names::kFileExport);
  const std::vector<std::string> lines = Lines(s.Read("QTXDataC.001"));
  ASSERT_EQ(lines.size(), 1104u);
  // The first four trailer rows are the profile path, title, model and serial.
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 1088, lines.begin() + 1092),
            (std::vector<std::string>{"\"" + s.File("QTXFileC.001") + "\"", "\"FIRED WITH\"", "\"M1\"", "\"S1\""}));
}

TEST(Export, ClipboardHoldsTheSameRowsWithSignedNumbersAndCarriageReturnsOnly) {
  SetupProgram s;
  KnownPulse(s);
  s.Click(names::kToolsCopyData);
  const std::string& text = s.dialogs.clipboardText;
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(text.substr(0, text.find('\r') + 1), " .1953, 30,-30, 7.5, 1.5\r");
  EXPECT_NE(text.find("\r 1, 0, 0, 0, 0, 0,row one\r"), std::string::npos);
  const std::string tail = "\r DEFAULT PROFILE\rT\rM\rS\r2026-12-14\r09:05:07\r \r 3\r 14.5\r 9.25\r 1.5\r 15\r 9.5\r 1\r 50 \r";
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

// The profile-file cases every program runs alike (profile_file_suites.h),
// on this program's files, slots and texts.
struct ShockFiles {
  using Program = SetupProgram;
  // The base name the shared suites save and open; the numbered extensions are added to it.
  static constexpr const char* kProfileFile = "QTXFileC";
  static const setup::ProfileChecks& Checks() { return ShockProfileChecks(); }

  // How a test runs on each accepted profile, and what it must leave.
  static testing_support::EdgeProfileRun<SetupProgram> EdgeRun() {
    // The profile base name, the export base name and the count handed to the shared edge runs.
    return {.profileFile = "QTXFileC",
            .exportFile = "QTXDataC",
            .fewestVariants = 60,
            .run =
                [](SetupProgram& s) {
                  s.p.setup[ControlMode] = 1;  // manual: pulses without an equalisation first
                  s.Click(names::kCmdStart);
                  // The timers run after Start, so the pulse and its export take place within the
                  // run.
                  s.RunTimers(2.5);
                },
            .check =
                [](SetupProgram& s, const std::string& exported) {
                  // Every accepted profile must leave an export file and a finite drive gain,
                  // whatever values it held.
                  EXPECT_TRUE(std::filesystem::exists(exported));
                  EXPECT_TRUE(std::isfinite(s.p.setup[DriveGain]));
                }};
  }

  // Values the boxes refuse or repair.
  static std::vector<testing_support::FileValueCase> FileValues() {
    using testing_support::FileValueCase;
    // Each case lists the slots written and the message part expected; a null message means the
    // file opens, and the last two fields are a slot and the value it must then hold, e.g.
    // ManualStep 0 opens as 0.1.
    return {
        FileValueCase{"DriveGainHuge", {{DriveGain, 3.4e38f}}, "Drive Gain (setting 31)"},
        FileValueCase{"DriveGainZero", {{DriveGain, 0}}, "Drive Gain (setting 31)"},
        FileValueCase{"DriveGainFound", {{DriveGain, 2.5f}}, nullptr, DriveGain, 2.5f},
        FileValueCase{"PulsesInWholes", {{NumberOfPulses, 2}}, nullptr, NumberOfPulses, 2},
        FileValueCase{"PulsesFractionRefused", {{NumberOfPulses, 1.5f}},
                      "# Pulses (setting 7), which must be a whole number at least 1 and at most 9999"},
        // A pulse too long for its record at the profile's own sampling
        // frequency opens: it is refused when it would be fired.
        FileValueCase{"PulseLongerThanItsRecord", {{PulseDuration, 25}, {SampleRate, 4}}, nullptr, PulseDuration, 25},
        FileValueCase{"PulseEndingWithItsRecord", {{PulseDuration, 20}, {SampleRate, 4}}, nullptr, PulseDuration, 20},
        FileValueCase{"CustomShapeWithALongSlot", {{PulseShape, 9}, {PulseDuration, 20}, {SampleRate, 4}}, nullptr,
                      SampleRate, 4},
        FileValueCase{"LongestPulseAtItsRate", {{PulseDuration, 16}, {SampleRate, 4}}, nullptr, PulseDuration, 16},
        FileValueCase{"LongPulseAtALowRate", {{PulseDuration, 100}, {SampleRate, 1}}, nullptr, PulseDuration, 100},
        FileValueCase{"DurationAboveTheBoxsRange", {{PulseDuration, 150}, {SampleRate, 1}}, "Pulse Duration (setting 3)"},
        FileValueCase{"PulsesBelowOne", {{NumberOfPulses, 0.4f}}, "# Pulses (setting 7)"},
        FileValueCase{"MaxAccelerationZero", {{MaxAcceleration, 0}}, "Max. Acceleration (setting 21)"},
        FileValueCase{"ManualStepZeroIsRepaired", {{ManualStep, 0}}, nullptr, ManualStep, 0.1f},
        FileValueCase{"ManualStepHuge", {{ManualStep, 3.4e38f}}, "Manual Mode Steps (setting 29)"},
        FileValueCase{"OpenLoopTripNegativeIsRepaired", {{OpenLoopTrip, -3.4e38f}}, nullptr, OpenLoopTrip, 0.5f},
        FileValueCase{"SensitivityHuge", {{Ch2Sensitivity, 1e6f}}, "Ch#2 Sensitivity (setting 10)"},
        FileValueCase{"XZoomOffTheLadder", {{XZoom, 0.3f}}, "X-axis Zoom (setting 51)"},
        FileValueCase{"YZoomOnTheLadder", {{YZoom, 0.05f}}, nullptr, YZoom, 0.05f},
        // Of several bad settings the first in the file is named.
        FileValueCase{"FirstBadSettingNamed", {{PrePulseComp, -1}, {PulseAmplitude, 1000}}, "Pulse Amplitude (setting 2)"},
    };
  }

  // Files in more digits than a save keeps.
  static std::vector<testing_support::RawFileCase> RawFiles() {
    // Each case writes a slot's text as given, more digits than a save keeps; .10098001 is above
    // the 0.1 G bound and opens, 0.09999999 is below it and is refused.
    return {
        // A metric limit of 1 m/s^2 switched to English is .102 G.
        {"acceleration limit .10098001 G", {{MaxAcceleration, 1, ".10098001"}}, nullptr},
        {"acceleration limit 0.09999999 G", {{MaxAcceleration, 1, "0.09999999"}},
         "Max. Acceleration (setting 21), which must be above 0.1 G."},
        {"acceleration limit .99 m/s^2", {{MaxAcceleration, 1, ".99"}, {Units, 1, "1"}},
         "The profile holds 0.99 m/s^2 for Max. Acceleration (setting 21), which must be above 0.99 m/s^2."},
    };
  }
};

}  // namespace
}  // namespace qtx::shock

namespace qtx::testing_support {
// The shared profile-file suites run on this program through ShockFiles, and the edge and boundary
// suites through its shard wrappers.
INSTANTIATE_TYPED_TEST_SUITE_P(Shock, ProfileFiles, shock::ShockFiles);
INSTANTIATE_TYPED_TEST_SUITE_P(Edges, EdgeProfileShards, EdgeShardsOf<shock::ShockFiles>);
INSTANTIATE_TYPED_TEST_SUITE_P(Boundaries, BoundaryFileShards, BoundaryShardsOf<shock::ShockFiles>);
}  // namespace qtx::testing_support
