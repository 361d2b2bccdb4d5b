// The File menu's profile and report commands, export and clipboard text,
// the calibration-factor file and the Help boxes, as the operator reaches
// them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "shared/core/numbers.h"
#include "shared/setup/calibration_file.h"
#include "shared/testing/about_rows.h"
#include "shared/testing/profile_edges.h"
#include "shared/testing/profile_file_suites.h"
#include "sine/core/window_names.h"
#include "sine/setup/tests/setup_fixture.h"

namespace qtx::sine {
namespace {

using testing_support::TempFolder;

// Cuts text at every occurrence of end and returns the pieces between them. Text after the last
// separator is dropped, so Split("a\r\nb\r\n", "\r\n") gives {"a", "b"} but Split("a\r\nb",
// "\r\n") gives only {"a"}. An empty text or one with no separator gives an empty vector, which is
// why the Help test appends "\r\n" before splitting.
std::vector<std::string> Split(const std::string& text, const std::string& end) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  // Each match at position at yields text[from, at), and the search resumes just past the
  // separator, so two separators side by side yield an empty piece.
  for (std::size_t at; (at = text.find(end, from)) != std::string::npos; from = at + end.size()) {
    lines.push_back(text.substr(from, at - from));
  }
  return lines;
}

// Saves a profile from one program and opens it in a second program that holds a different control
// mode and a running servo. The open must bring back slots 1 to 64, the points, title, model and
// serial, while stopping the servo and resetting elapsed time.
TEST(SineProfileCommands, SavedProfileOpensAgainAsItWas) {
  SetupProgram s;
  s.p.setup[BaseAddress] = 768;
  s.p.setup[SweepType] = 2;
  s.p.setup[Ch3Current] = 2;
  s.p.setup[FrequencyRange] = 1;  // 10000 Hz, above the Upper Limit of 5000 Hz
  s.p.setup[LowerFreqLimit] = 8;
  s.p.setup.Profile[1].Frequency = 8;
  s.p.setup.Profile[6] = ProfilePoint{6000, kLevelPerRadian, 0.5f, 4, 2, "KNEE, 6 kHz"};
  s.p.run.AccelModel = "352C65";
  s.p.run.AccelSerial = "LW1234";
  s.p.window.SetCaption(names::kLblTestTitle, "SWEEP 17");
  // The path doubles as the profile name that a save records, so the checks below compare
  // ProfileName with it.
  const std::string path = s.File("QTXFileS.001");
  // Each file dialog takes the next queued answer, so this one answer feeds the Save Profile click
  // that follows.
  s.dialogs.fileAnswers = {path};
  s.Click(names::kFileSaveProfile);
  ASSERT_EQ(s.p.run.ProfileName, path);
  // A copy taken after the save is the reference for the second program, whatever the save itself
  // wrote back into setup.
  const SineSetup saved = s.p.setup;

  SetupProgram t;
  // A control mode, a servo-on run and a drive frequency of 300 that the file does not hold, so
  // each check below shows what opening changes or keeps.
  t.p.setup[ControlMode] = 3;
  BeginRun(t.p, RunBegin::ServoOn);
  t.p.run.DriveFrequency = 300;
  // Clearing the recorded calls makes Calls("PORTOUT")[0] the first port write made by the open,
  // not one left over from BeginRun.
  t.card.ClearCalls();
  t.dialogs.fileAnswers = {path};
  t.Click(names::kFileOpenProfile);
  // Both the Lower Limit and point 1 were saved as 8 Hz, so a sweep placed at the profile's first
  // point stands at 8.
  EXPECT_EQ(t.p.run.DriveFrequency, 8) << "the sweep stands at the profile's first point";
  EXPECT_EQ(t.p.card.SampleClockCode, 170);
  ASSERT_FALSE(t.card.Calls("PORTOUT").empty());
  EXPECT_EQ(t.card.Calls("PORTOUT")[0].args, (std::vector<std::int32_t>{25089, 6, 170}))
      << "the card's clock follows the profile, in demo mode too";
  EXPECT_EQ(t.p.run.ProfileName, path);
  EXPECT_EQ(t.p.setup[ControlMode], 3);  // slot 0 is not in the file
  // Every numbered slot must match the saved copy; the streamed i names the slot that differs.
  for (int i = 1; i <= 64; ++i) EXPECT_EQ(t.p.setup[i], saved[i]) << i;
  EXPECT_EQ(t.p.setup.Profile[6].Comment, "KNEE, 6 kHz");
  EXPECT_EQ(t.p.setup.Profile[6].Mode, kLevelPerRadian);
  EXPECT_EQ(t.p.run.AccelModel, "352C65");
  EXPECT_EQ(t.p.run.AccelSerial, "LW1234");
  EXPECT_EQ(t.Title(), "SWEEP 17");
  EXPECT_EQ(t.p.card.CardHandle, 25089);  // only Base Address moves the card
  // The current-source bits the test expects once the saved Ch3Current of 2 is in force.
  EXPECT_EQ(t.p.card.CurrentSourceBits, 64);
  // The saved Sweep Type of 2 must leave the Linear item ticked in the menu.
  EXPECT_TRUE(t.Ticked(names::kSweepTypeLinear));
  EXPECT_FALSE(t.p.run.ServoOn());
  EXPECT_EQ(t.Caption(names::kLblElapsedTime), " E.T. = 00:00:00");
  // The point editor is refilled exactly once per open, not once per point.
  EXPECT_EQ(t.editorRefilled, 1);
  // The second program showed no other box before this one, so shown[0] is the Open Profile
  // dialog, and its title, filter and mask are checked.
  const ShownBox& dialog = t.dialogs.shown[0];
  EXPECT_EQ(dialog.request.title, "QTX-4 Open Profile");
  EXPECT_EQ(dialog.request.filter,
            "All Profiles (QTXFileS.*)|QTXFileS.*|All Profiles (*.prf)|*.prf|All Files (*.*)|*.*");
  EXPECT_EQ(dialog.request.fileName, "QTXFileS.*");
}

// A profile of all 32 points opens to its last row: each row as saved, and
// the profile's end at point 32.
TEST(SineProfileCommands, AThirtyTwoPointFileOpensToItsLastRow) {
  // A full table of 32 points whose fields all differ from row to row, so a row written to or read
  // from the wrong place shows up.
  SetupProgram s;
  s.p.setup[LowerFreqLimit] = 10;
  s.p.setup[UpperFreqLimit] = 5000;
  for (int i = 1; i <= 32; ++i) {
    const auto n = static_cast<float>(i);
    // Frequency 10n + n squared rises strictly: 11 Hz at point 1, 1344 Hz at point 32, all under
    // the 5000 Hz Upper Limit. Modes alternate, and the abort band cycles through 3, 4, 5 and 6.
    s.p.setup.Profile[i] = ProfilePoint{10 * n + n * n, i % 2 == 0 ? kVelocity : kAcceleration, 1 + 0.125f * n,
                                        static_cast<float>(3 + i % 4), 0, "ROW " + std::to_string(i)};
  }
  // The Lower Limit is set to point 1's 11 Hz so the first point lies inside the limits.
  s.p.setup[LowerFreqLimit] = s.p.setup.Profile[1].Frequency;
  const ProfileTable saved = s.p.setup.Profile;
  const std::string path = s.File("QTXFileS.032");
  s.dialogs.fileAnswers = {path};
  s.Click(names::kFileSaveProfile);

  SetupProgram t;
  t.dialogs.fileAnswers = {path};
  t.Click(names::kFileOpenProfile);
  for (int i = 1; i <= 32; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(t.p.setup.Profile[i].Frequency, saved[i].Frequency);
    EXPECT_EQ(t.p.setup.Profile[i].Mode, saved[i].Mode);
    EXPECT_EQ(t.p.setup.Profile[i].Level, saved[i].Level);
    EXPECT_EQ(t.p.setup.Profile[i].AbortDb, saved[i].AbortDb);
    EXPECT_EQ(t.p.setup.Profile[i].Comment, saved[i].Comment);
  }
  // With all 32 points in use, the profile ends at point 32's 1344 Hz.
  EXPECT_EQ(t.p.run.ProfileEndFreq, saved[32].Frequency);
}

// Four unreadable files: too few rows, a word where a number belongs, zero limit and rate, and
// bitmap bytes. Each must leave the setup, the levels and the profile name as they were, and show
// a message that names the file.
TEST(SineProfileCommands, ShortDamagedOrForeignFilesChangeNothing) {
  // Repeats one row text n times; 30 rows falls short of the 64 a profile holds.
  const auto rows = [](int n, const char* row) {
    std::string text;
    for (int i = 1; i <= n; ++i) text += row;
    return text;
  };
  const std::string files[] = {
      rows(30, "5,5,3,.5,1,0,\"X\"\r\n"),            // short
      rows(64, "5,5,3,.5,1,zero,\"X\"\r\n"),         // an item that is no number
      rows(64, "0,5,3,.5,1,0,\"X\"\r\n"),            // a lower limit of 0, a rate of 0
      std::string("\x42\x4D\x00\x01", 4) + "picture",  // a bitmap
  };
  // A fresh program per file, so one refusal cannot leave state behind for the next file.
  for (const std::string& bytes : files) {
    SetupProgram s;
    const std::string path = s.File("bad.prf");
    TempFolder::Write(path, bytes);
    const SineSetup before = s.p.setup;
    s.dialogs.fileAnswers = {path};
    // Cancel answers whatever message the refusal raises.
    s.dialogs.messageAnswers = {MsgAnswer::Cancel};
    s.Click(names::kFileOpenProfile);
    EXPECT_EQ(s.p.setup.TestSetup, before.TestSetup);
    // Row 0 is compared too, since kRows counts every row of the table.
    for (int i = 0; i < ProfileTable::kRows; ++i) EXPECT_EQ(s.p.setup.Profile[i].Level, before.Profile[i].Level);
    EXPECT_EQ(s.p.run.ProfileName, " DEFAULT PROFILE");
    ASSERT_NE(s.dialogs.LastMessage(), nullptr);
    EXPECT_NE(s.dialogs.LastMessage()->text.find(path), std::string::npos) << (s.dialogs.LastMessage() ? s.dialogs.LastMessage()->text : "");
  }
}

// One bad value each, saved by a program that held it: the file is
// refused, the message names the setting and the file, nothing changes.
TEST(SineProfileCommands, OneBadValueRefusesTheFileNamingTheSettingAndChangesNothing) {
  // One bad value per case: a label for the trace, a change made before saving, and the text the
  // refusal message must contain.
  struct Case {
    const char* what;
    std::function<void(SineProgram&)> bad;
    const char* named;
  };
  // Builds a change that writes value into setup slot index; index and value are captured by copy,
  // so the returned lambda holds its own values.
  const auto slot = [](int index, float value) { return [=](SineProgram& p) { p.setup[index] = value; }; };
  const Case cases[] = {
      // A code setting holds one of the codes its menu offers.
      {"units .5", slot(Units, .5f), "Units (setting 22), which must be 0 or 1."},
      {"frequency range .5", slot(FrequencyRange, .5f), "Frequency Range (setting 23), which must be 0 or 1 or 2."},
      {"sweep type 1.5", slot(SweepType, 1.5f), "Sweep Type (setting 3)"},
      {"servo rate 2.5", slot(ServoRate, 2.5f), "Servo Rate (setting 6)"},
      {"remote controls 1.5", slot(RemoteControls, 1.5f), "Remote Controls (setting 20)"},
      {"average view 16", slot(AverageMask, 16), "Average View (setting 55)"},
      {"transfer channel .5", slot(TransferChannel, .5f), "Transfer Channel (setting 56)"},
      // Limits ordered and bounded.
      {"lower limit 3.4E+38", slot(LowerFreqLimit, 3.4e38f), "the Lower Limit must be below the Upper Limit"},
      {"upper limit below the lower",
       [](SineProgram& p) {
         // 100 over 50 puts the limits in the wrong order, which the open must refuse even though
         // each number alone is in range.
         p.setup[LowerFreqLimit] = 100;
         p.setup[UpperFreqLimit] = 50;
       },
       "the Lower Limit must be below the Upper Limit"},
      {"upper limit 1E+30", slot(UpperFreqLimit, 1e30f), "Upper Limit (setting 2)"},
      {"dwell time .005", slot(DwellTime1, .005f), "Time Duration #1 (setting 32)"},
      {"abort limit -1", slot(AbortLimitDb, -1), "Abort Limits (setting 8)"},
      // Each point as the editor stores it.
      {"point 1 at 3.4E+38 Hz", [](SineProgram& p) { p.setup.Profile[1].Frequency = 3.4e38f; },
       "frequency 3.4E+38 of point 1"},
      {"point 2 level -3.4E+38", [](SineProgram& p) { p.setup.Profile[2].Level = -3.4e38f; },
       "level -3.4E+38 of point 2"},
      {"point 2 abort band -1", [](SineProgram& p) { p.setup.Profile[2].AbortDb = -1; }, "abort limit -1 of point 2"},
      {"point 2 abort band -3.4E+38", [](SineProgram& p) { p.setup.Profile[2].AbortDb = -3.4e38f; },
       "abort limit -3.4E+38 of point 2"},
      {"point 3 of mode 0", [](SineProgram& p) { p.setup.Profile[3].Mode = 0; }, "mode 0 of point 3"},
      // A frequency of 0 ends the profile: the curve would draw the points
      // after it, which the servo never holds.
      {"point 2 at 0 Hz", [](SineProgram& p) { p.setup.Profile[2].Frequency = 0; },
       "the frequency 0 at point 2 and the frequency 44.3 at point 3 after it"},
  };
  // The bad value is saved by one program and opened by a fresh one, so the refusal happens on
  // reading, and the reader's untouched state is the reference.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetupProgram s;
    c.bad(s.p);
    const std::string path = s.File("QTXFileS.003");
    s.dialogs.fileAnswers = {path};
    s.Click(names::kFileSaveProfile);
    SetupProgram t;
    const SineSetup before = t.p.setup;
    const RunState run = t.p.run;
    const std::string title = t.Title();
    t.dialogs.fileAnswers = {path};
    t.Click(names::kFileOpenProfile);
    // Exactly one message: a bad file is refused once, not once per bad item.
    ASSERT_EQ(t.dialogs.Count(ShownBox::Kind::Message), 1u);
    EXPECT_TRUE(t.dialogs.ShowedMessage(c.named)) << t.dialogs.LastMessage()->text;
    EXPECT_TRUE(t.dialogs.ShowedMessage(path));
    EXPECT_EQ(t.p.setup.TestSetup, before.TestSetup);
    // Frequency, level and band of every row must still match the reader's defaults, so nothing of
    // the file is applied on refusal.
    for (int i = 0; i < ProfileTable::kRows; ++i) {
      EXPECT_EQ(t.p.setup.Profile[i].Frequency, before.Profile[i].Frequency) << i;
      EXPECT_EQ(t.p.setup.Profile[i].Level, before.Profile[i].Level) << i;
      EXPECT_EQ(t.p.setup.Profile[i].AbortDb, before.Profile[i].AbortDb) << i;
    }
    EXPECT_EQ(t.p.run.ProfileName, " DEFAULT PROFILE");
    // Drive frequency, profile end and title also stay as they were.
    EXPECT_EQ(t.p.run.DriveFrequency, run.DriveFrequency);
    EXPECT_EQ(t.p.run.ProfileEndFreq, run.ProfileEndFreq);
    EXPECT_EQ(t.Title(), title);
  }
}

// Old files open: the old Dwell Time boxes stored 0 for no dwell, and a
// title longer than the Title box keeps is cut as the box cuts it.
TEST(SineProfileCommands, OldFileWithNoDwellAndALongTitleOpens) {
  // Both dwell times stored as 0, and a title of 65 T's followed by "CUT", 68 characters in all.
  SetupProgram s;
  s.p.setup[DwellTime1] = 0;
  s.p.setup[DwellTime2] = 0;
  s.p.window.SetCaption(names::kLblTestTitle, std::string(65, 'T') + "CUT");
  const std::string path = s.File("QTXFileS.005");
  s.dialogs.fileAnswers = {path};
  s.Click(names::kFileSaveProfile);

  SetupProgram t;
  t.dialogs.fileAnswers = {path};
  t.Click(names::kFileOpenProfile);
  EXPECT_EQ(t.dialogs.Count(ShownBox::Kind::Message), 0u);
  EXPECT_EQ(t.p.run.ProfileName, path);
  // The title comes back as its first 65 characters, so "CUT" is dropped.
  EXPECT_EQ(t.Title(), std::string(65, 'T'));
  // The dwell slots that held 0 come out as 0, so no hold is set there.
  EXPECT_EQ(t.p.run.DwellPoints, (std::array<float, 4>{200, 0, 400, 0}));
  // The sweep goes through the dwell frequency without holding there.
  t.Click(names::kRunServoOn);
  // Drive is placed just below 200 Hz; after three passes it must stand above 200, so the sweep
  // crossed that frequency without stopping.
  RunSweep(t.p);
  t.p.run.DriveFrequency = 199.9f;
  t.Passes(3);
  EXPECT_GT(t.p.run.DriveFrequency, 200);
}

// A file with several bad values names the sweep's limits before the abort
// band, as the message always did.
TEST(SineProfileCommands, OfTwoBadValuesTheLowerLimitIsNamedBeforeTheAbortBand) {
  // Two bad values in one file, .001 Hz as Lower Limit and 999 dB as abort band; only one message
  // appears, and it names the Lower Limit.
  SetupProgram s;
  s.p.setup[LowerFreqLimit] = .001f;
  s.p.setup[AbortLimitDb] = 999;
  const std::string path = s.File("QTXFileS.004");
  s.dialogs.fileAnswers = {path};
  s.Click(names::kFileSaveProfile);
  SetupProgram t;
  t.dialogs.fileAnswers = {path};
  t.Click(names::kFileOpenProfile);
  ASSERT_EQ(t.dialogs.Count(ShownBox::Kind::Message), 1u);
  EXPECT_TRUE(t.dialogs.ShowedMessage("Lower Limit (setting 1)")) << t.dialogs.LastMessage()->text;
}

// A random profile: its slots mean other things here (a test duration of
// 1800 s as the lower limit, a pretest level of 6 dB as the upper), and its
// rows have no sine mode.
TEST(SineProfileCommands, AnotherProgramsProfileIsRefused) {
  // The first 22 slots of the other program's setup; slots 23 to 64 are written as 0.
  const float randomSlots[] = {1800, 6, 3, 3, 6, 3, 2, 2, 10, 10, 1, 1, 2, 2, 25088, 10, 100, 1000, 100, 1, 0, 0};
  std::string text;
  for (int i = 1; i <= 64; ++i) {
    const float value = i <= 22 ? randomSlots[i - 1] : 0;
    // Rows 1 and 2 hold frequencies with mode 0 and the others are empty, so no row carries a sine
    // mode.
    const std::string row = i == 1 ? "20,0,.01,6,0" : i == 2 ? "2000,0,.01,6,0" : "0,0,0,6,0";
    // Each line is a slot value, five row fields, an empty quoted comment and CRLF, 64 lines in
    // all.
    text += ListNumber(value, 7) + "," + row + ",\"\"\r\n";
  }
  SetupProgram s;
  const std::string path = s.File("QTXFileR.001");
  TempFolder::Write(path, text);
  const SineSetup before = s.p.setup;
  s.dialogs.fileAnswers = {path};
  s.Click(names::kFileOpenProfile);
  // The file is refused with one message saying it was not opened, and the setup and profile name
  // are unchanged.
  ASSERT_EQ(s.dialogs.Count(ShownBox::Kind::Message), 1u);
  EXPECT_TRUE(s.dialogs.ShowedMessage("The profile was not opened.")) << (s.dialogs.LastMessage() ? s.dialogs.LastMessage()->text : "");
  EXPECT_EQ(s.p.setup.TestSetup, before.TestSetup);
  EXPECT_EQ(s.p.run.ProfileName, " DEFAULT PROFILE");
}

// A file whose Upper Limit stands above the top of its own Frequency Range
// (2000 Hz in the 1250 Hz range, where the card's frequency word overflows)
// is refused in words, the profile and the test in force kept; at the top
// itself it opens.
TEST(SineProfileCommands, AnUpperLimitAboveTheFilesRangeIsRefused) {
  // 2000 Hz lies above the 1250 Hz top of range 2 and must be refused; 1250 Hz itself must open.
  for (const float upper : {2000.0f, 1250.0f}) {
    SCOPED_TRACE(upper);
    SetupProgram s;
    s.p.setup[FrequencyRange] = 2;  // 1250 Hz
    s.p.setup[UpperFreqLimit] = upper;
    s.p.setup.Profile[5].Frequency = upper;
    const std::string path = s.File("QTXFileS.005");
    s.dialogs.fileAnswers = {path};
    s.Click(names::kFileSaveProfile);

    SetupProgram t;
    // The reader has a servo and sweep running, so a refusal can be shown to leave the test going.
    StartServo(t.p);
    RunSweep(t.p);
    const SineSetup before = t.p.setup;
    t.dialogs.fileAnswers = {path};
    t.Click(names::kFileOpenProfile);
    if (upper > 1250) {
      const std::vector<std::string> texts = t.dialogs.MessageTexts();
      ASSERT_EQ(texts.size(), 1u);
      // rfind with start 0 returns 0 only when the message begins with this sentence, so extra
      // text after the CRLF is allowed.
      EXPECT_EQ(texts.front().rfind("The profile holds 2000 for the Upper Limit, above 1250 Hz., the top of its "
                                    "Frequency Range. The profile was not opened.\r\n",
                                    0),
                0u)
          << texts.front();
      EXPECT_EQ(t.p.setup.TestSetup, before.TestSetup);
      EXPECT_EQ(t.p.setup.Profile[5].Frequency, before.Profile[5].Frequency);
      EXPECT_TRUE(t.p.run.ServoOn()) << "a refused file ended the test";
    } else {
      EXPECT_EQ(t.p.setup[UpperFreqLimit], 1250);
      EXPECT_EQ(t.p.setup[FrequencyRange], 2);
    }
  }
}

// Upper Limit's warning compares with the end of the profile just opened.
TEST(SineProfileCommands, OpeningSetsTheProfileEndAndStartsTheSweepInsideTheLimits) {
  // Point 5 at 2000 Hz and an Upper Limit of 2000 Hz; the fresh program starts with a profile end
  // of 5000.
  SetupProgram s;
  s.p.setup.Profile[5].Frequency = 2000;
  s.p.setup[UpperFreqLimit] = 2000;
  const std::string path = s.File("QTXFileS.004");
  s.dialogs.fileAnswers = {path};
  s.Click(names::kFileSaveProfile);
  SetupProgram t;
  ASSERT_EQ(t.p.run.ProfileEndFreq, 5000);
  t.dialogs.fileAnswers = {path};
  t.Click(names::kFileOpenProfile);
  EXPECT_EQ(t.p.run.ProfileEndFreq, 2000);
  // After the open, the sweep starts at 5 Hz, inside the opened limits.
  EXPECT_EQ(t.p.run.DriveFrequency, 5);
  // Typing 3000 as a new Upper Limit exceeds the new 2000 Hz profile end, so the warning proves
  // the end was taken from the file.
  t.dialogs.inputAnswers = {"3000"};
  t.Click(names::kSweepUL);
  EXPECT_TRUE(t.dialogs.ShowedMessage("WARNING: the Upper Limit is greater than the last point in the profile."));

  // A point above the upper limit counts as the limit; a first point
  // outside the limits starts the sweep at the lower limit.
  SetupProgram u;
  // Point 1 at 1 Hz lies below the limits and point 5 at 6000 Hz lies above the 4000 Hz Upper
  // Limit. The file is saved over the same path.
  u.p.setup.Profile[1].Frequency = 1;
  u.p.setup.Profile[5].Frequency = 6000;
  u.p.setup[UpperFreqLimit] = 4000;
  u.dialogs.fileAnswers = {path};
  u.Click(names::kFileSaveProfile);
  // Changed after saving, so the open must bring the file's Lower Limit back.
  u.p.setup[LowerFreqLimit] = 7;
  u.dialogs.fileAnswers = {path};
  u.Click(names::kFileOpenProfile);
  // The end is capped at 4000, the Upper Limit, not point 5's 6000. Drive starts at 5 Hz because
  // point 1's 1 Hz is outside the limits, not at the 7 set in memory.
  EXPECT_EQ(u.p.run.ProfileEndFreq, 4000);
  EXPECT_EQ(u.p.run.DriveFrequency, 5);
}



// A file cut down to its 64 rows with no trailer must still open, must leave title and model as
// they are in the program, and must take row 64's comment from the file.
TEST(SineProfileCommands, AFileWithOnlyTheRowsKeepsTitleModelAndSerial) {
  SetupProgram s;
  const std::string path = s.File("rows.prf");
  s.p.setup.Profile[64].Comment = "X";
  s.dialogs.fileAnswers = {path};
  s.Click(names::kFileSaveProfile);
  const auto lines = Split(TempFolder::Read(path), "\r\n");
  std::string rows;
  for (int i = 0; i < 64; ++i) rows += lines[static_cast<std::size_t>(i)] + "\r\n";
  TempFolder::Write(path, rows);
  // Cleared in memory so that "X" after the open can only come from the file; ProfileName is
  // cleared so that its value after the open is also the file's.
  s.p.setup.Profile[64].Comment.clear();
  s.p.run.ProfileName.clear();
  s.p.run.AccelModel = "M";
  s.p.window.SetCaption(names::kLblTestTitle, "KEPT");
  s.dialogs.fileAnswers = {path};
  s.Click(names::kFileOpenProfile);
  EXPECT_EQ(s.p.run.ProfileName, path);
  EXPECT_EQ(s.Title(), "KEPT");
  EXPECT_EQ(s.p.run.AccelModel, "M");
  EXPECT_EQ(s.p.setup.Profile[64].Comment, "X");
}

// Three saves: a cancelled dialog, the bare mask as an answer, and an exe path whose warning is
// answered No. None of them writes a file or renames the profile.
TEST(SineProfileCommands, CancelAndExeAnswersWriteNothingAndKeepTheName) {
  SetupProgram s;
  const std::string exe = s.File("SETUP.exe");
  s.dialogs.fileAnswers = {std::nullopt, "QTXFileS.*", exe};
  s.dialogs.messageAnswers = {MsgAnswer::No};
  s.Click(names::kFileSaveProfile);
  s.Click(names::kFileSaveProfile);
  s.Click(names::kFileSaveProfile);
  EXPECT_EQ(s.p.run.ProfileName, " DEFAULT PROFILE");
  EXPECT_FALSE(std::ifstream(exe).good());
  EXPECT_TRUE(s.dialogs.ShowedMessage("You have chosen EXE as the file extension"));
}

TEST(SineReportCommands, SaveAndOpenTheBitmapWithTheSineDialogs) {
  SetupProgram s;
  // Answers for save, open, and a third dialog that gets the bare mask, which counts as a cancel.
  s.dialogs.fileAnswers = {s.File("run.rpt"), s.File("old.rpt"), "QTXTestS.*"};
  s.Click(names::kFileSaveReport);
  EXPECT_EQ(s.p.run.ReportFileName, s.File("run.rpt"));
  // The report is saved as a picture, once, under the chosen name.
  EXPECT_EQ(s.picture.saved, (std::vector<std::string>{s.File("run.rpt")}));
  s.Click(names::kFileOpenReport);
  // Opening a report sets ProfileName to the report's path and marks the report as shown.
  EXPECT_EQ(s.p.run.ProfileName, s.File("old.rpt"));
  EXPECT_TRUE(s.p.run.ReportShown);
  s.Click(names::kFileOpenReport);  // cancelled: the name stays
  EXPECT_EQ(s.p.run.ProfileName, s.File("old.rpt"));
  EXPECT_EQ(s.dialogs.Count(ShownBox::Kind::Message), 0u);  // no printing suggestion
  const std::string filter = "All Reports (QTXTestS.*)|QTXTestS.*|All Reports (*.rpt)|*.rpt|All Files (*.*)|*.*";
  EXPECT_EQ(s.dialogs.shown[0].request.title, " QTX-4 Save Test Report");
  EXPECT_EQ(s.dialogs.shown[0].request.filter, filter);
  EXPECT_EQ(s.dialogs.shown[1].request.title, " QTX-4 Open Test Report");
  EXPECT_EQ(s.dialogs.shown[1].request.filter, filter);
}

// The smallest export: one history row, one setup slot, one point whose comment has a comma and
// double quotes, and trailer fields. elapsedAsTime of 1/1440 is one minute as a fraction of a day,
// printed as 6.944445E-04.
ExportData SmallData() {
  ExportData d;
  d.history[1] = {0, 5, 0.5f, 1, 1.25f, 2, 0.0001f, 0};
  d.setup[1] = 5;
  d.profile[1] = ProfilePoint{5, 1, 500, 6, 0, "A, \"B\""};
  d.profileName = "P";
  d.title = "T";
  d.model = "M";
  d.serial = "S";
  d.dateText = "12-14-2026";
  d.timeText = "20:15:00";
  d.elapsedAsTime = 1.0f / 1440;
  d.sweepCount = 1.5f;
  d.accel = 10;
  d.vel = 0.25f;
  d.disp = 3;
  return d;
}

// The file layout is 1024 history lines (0 to 1023), 64 slot-and-point lines (1024 to 1087) and 12
// trailer lines (1088 to 1099), 1100 in all.
TEST(ExportText, FileHoldsHistoryZerosSetupAndTrailer) {
  SetupProgram s;
  const std::string path = s.File("QTXDataS.001");
  ASSERT_TRUE(setup::WriteListFile(s.dialogs, path, ExportLines(SmallData())));
  const auto lines = Split(TempFolder::Read(path), "\r\n");
  ASSERT_EQ(lines.size(), 1100u);
  EXPECT_EQ(lines[0], "5,.5,1,1.25,2,1E-04");
  EXPECT_EQ(lines[1], "0,0,0,0,0,0");
  EXPECT_EQ(lines[900], "0,0,0,0,0,0");
  EXPECT_EQ(lines[1024], "0,0,0,0,0,0,\"\"");
  EXPECT_EQ(lines[1025], "5,5,1,500,6,0,\"A, 'B'\"");  // the list text has no quote inside a text
  const std::vector<std::string> trailer(lines.begin() + 1088, lines.end());
  EXPECT_EQ(trailer, (std::vector<std::string>{"\"P\"", "\"T\"", "\"M\"", "\"S\"", "\"12-14-2026\"", "\"20:15:00\"",
                                               "\" 6.944445E-04\"", "1.5", "10", ".25", "3",
                                               "\" \",\" \",\" \",\" \",\" \""}));
}

// The clipboard carries the same 1100 lines, ended by CR alone. Numbers in the first lines get a
// sign space, and texts go unquoted, so the comment keeps its double quotes.
TEST(ExportText, ClipboardHasTheSameLinesWithSignedNumbersAndCrOnly) {
  const std::string text = ClipboardText(SmallData());
  EXPECT_EQ(text.find('\n'), std::string::npos);
  const auto lines = Split(text, "\r");
  ASSERT_EQ(lines.size(), 1100u);
  EXPECT_EQ(lines[0], " 5, .5, 1, 1.25, 2, 1E-04");
  EXPECT_EQ(lines[1], " 0, 0, 0, 0, 0, 0");
  EXPECT_EQ(lines[900], "0,0,0,0,0,0");
  EXPECT_EQ(lines[1025], " 5, 5, 1, 500, 6, 0,A, \"B\"");
  const std::vector<std::string> trailer(lines.begin() + 1088, lines.end());
  EXPECT_EQ(trailer, (std::vector<std::string>{"P", "T", "M", "S", "12-14-2026", "20:15:00", " 6.944445E-04", " 1.5",
                                               " 10", " .25", " 3", "     "}));
}

TEST(ExportText, ExportAndCopyThroughTheMenus) {
  SetupProgram s;
  const std::string path = s.File("QTXDataS.002");
  // The bare mask answers the first export, which cancels it; the path answers the second.
  s.dialogs.fileAnswers = {"QTXDataS.*", path};
  s.Click(names::kFileExport);  // the mask: cancelled
  s.Click(names::kFileExport);
  EXPECT_EQ(Split(TempFolder::Read(path), "\r\n").size(), 1100u);
  // The export filter is checked character for character, spaces included.
  EXPECT_EQ(s.dialogs.shown[0].request.filter, "All Test Data(QTXDataS.*)| QTXDataS.*| All Files (*.*)| *.* ");
  // Exporting does not touch the profile name.
  EXPECT_EQ(s.p.run.ProfileName, " DEFAULT PROFILE");
  s.Click(names::kToolsCopyClipboard);
  const std::string first = s.dialogs.clipboardText;
  // Copying twice gives the same text, so a copy does not change what it copies.
  s.Click(names::kToolsCopyClipboard);
  EXPECT_EQ(s.dialogs.clipboardText, first);
  EXPECT_EQ(Split(first, "\r").size(), 1100u);
}

// The export and the page taken after a sweep ended carry its time and its
// sweeps, until the sweep or a new test starts.
TEST(ExportText, AFinishedSweepKeepsItsTimeAndCountUntilTheNextStart) {
  // A sweep from 100 to 400 Hz that is run until it ends by itself.
  SetupProgram s;
  s.p.setup[LowerFreqLimit] = 100;
  s.p.setup[UpperFreqLimit] = 400;
  s.p.setup[SweepRate] = 60;  // an octave a second
  s.p.run.DwellPoints = {0, 0, 0, 0};
  s.p.run.DriveFrequency = 100;
  StartServo(s.p);
  RunSweep(s.p);
  int passes = 0;
  // The cap of 10000 passes keeps a sweep that never ends from looping forever; the assert below
  // then reports it.
  while (s.p.run.SweepRunning() && passes < 10000) {
    s.Pass();
    ++passes;
  }
  ASSERT_FALSE(s.p.run.SweepRunning()) << "the test did not end";
  // Each pass stands for 0.02 s, so for example 200 passes make 4 s.
  const double seconds = passes * 0.02;
  ASSERT_GT(seconds, 3.0);

  // Looked at twice, with 60 s of clock and a status refresh in between; count, elapsed time and
  // captions must not move once the sweep has ended.
  for (int look = 0; look < 2; ++look) {
    const ExportData d = CollectExportData(s.p);
    EXPECT_EQ(d.sweepCount, 1.5f) << look;
    EXPECT_FLOAT_EQ(d.elapsedAsTime, static_cast<float>(ElapsedAsTime(seconds))) << look;
    EXPECT_EQ(s.Caption(names::kLblSweepNumber), " SWEEP# 1 OF 1") << look;
    EXPECT_EQ(s.Caption(names::kLblElapsedTime), " E.T. = " + ClockText(seconds, true)) << look;
    s.clock.Advance(60);
    UpdateStatusPanel(s.p);  // a later refresh keeps them
  }

  // Starting the sweep again resets the count to 0.5, the elapsed time to under a second, and the
  // caption to sweep 0.
  RunSweep(s.p);
  UpdateStatusPanel(s.p);
  EXPECT_EQ(CollectExportData(s.p).sweepCount, 0.5f);
  EXPECT_LT(CollectExportData(s.p).elapsedAsTime * 86400.0, 1.0);
  EXPECT_EQ(s.Caption(names::kLblSweepNumber), " SWEEP# 0 OF 1");
}

TEST(SineCalibrationFile, UpdateWritesTheSineGainsAndKeepsWhatAnotherProgramSavedSince) {
  SetupProgram s;
  std::string onFile;
  for (int k = 1; k <= 64; ++k) onFile += (k >= 17 && k <= 20 ? "1.1" : k == 40 ? "0" : "1") + std::string("\r\n");
  TempFolder::Write(s.p.io.paths.calibrationFile, onFile);
  ReadCalibrationFile(s.p);
  s.dialogs.inputAnswers = {"1.2"};
  s.Click(names::kSystemCalCh2Gain);
  std::string since;  // the random program saved its factors since
  for (int k = 1; k <= 64; ++k) since += (k >= 17 && k <= 20 ? ".9" : "0") + std::string("\r\n");
  TempFolder::Write(s.p.io.paths.calibrationFile, since);
  // One answer per update: No leaves the file as the other program wrote it, Yes writes.
  s.dialogs.messageAnswers = {MsgAnswer::No, MsgAnswer::Yes};
  s.Click(names::kSystemCalUpdate);
  EXPECT_EQ(TempFolder::Read(s.p.io.paths.calibrationFile), since);
  s.Click(names::kSystemCalUpdate);
  const auto values = setup::ReadCalibrationLines(s.p.io.paths.calibrationFile).values;
  EXPECT_EQ(values[2], 1.2f);
  EXPECT_EQ(values[1], 1.0f);
  EXPECT_EQ(values[17], 0.9f);
  EXPECT_EQ(values[40], 0.0f);
  // shown[0] is the gain input box, so shown[1] is the first update's question.
  EXPECT_EQ(s.dialogs.shown[1].text, "This will alter the JWQ calibration file; do you want to alter the file?");
}

// The factors written back are those in use: a refused Ch#1 as 1, the
// good ones as the file had them.
TEST(SineCalibrationFile, UpdateAfterABadFactorWritesTheFactorsInUse) {
  // Ch#1's factor of 5 is refused on reading; channels 2 to 4 hold .95, 1.1 and .9.
  SetupProgram s;
  std::string onFile = "5\r\n.95\r\n1.1\r\n.9\r\n";
  for (int k = 5; k <= 64; ++k) onFile += "0\r\n";
  TempFolder::Write(s.p.io.paths.calibrationFile, onFile);
  // Queued before the read, since the read itself raises the message about the bad factor,
  // answered Cancel; Yes then answers the update.
  s.dialogs.messageAnswers = {MsgAnswer::Cancel, MsgAnswer::Yes};
  ReadCalibrationFile(s.p);
  s.Click(names::kSystemCalUpdate);
  const auto values = setup::ReadCalibrationLines(s.p.io.paths.calibrationFile).values;
  const float expected[] = {1, 0.95f, 1.1f, 0.9f};
  // Written back as in use: 1 for the refused Ch#1, the others as read.
  for (int ch = 1; ch <= 4; ++ch) EXPECT_FLOAT_EQ(values[static_cast<std::size_t>(ch)], expected[ch - 1]) << ch;
}

// Four Help commands but three boxes: the help file is opened rather than shown, and it is
// recorded in helpFiles.
TEST(SineHelpMenu, AboutKeyboardNewsAndHelpFile) {
  SetupProgram s;
  s.Click(names::kHelpAboutSoftware);
  s.Click(names::kHelpKeyboard);
  s.Click(names::kHelpNew);
  s.Click(names::kHelpHelp);
  ASSERT_EQ(s.dialogs.shown.size(), 3u);
  // "\r\n" is appended so Split keeps the last line of the About text.
  const auto about = Split(s.dialogs.shown[0].text + "\r\n", "\r\n");
  EXPECT_EQ(s.dialogs.shown[0].title, "About the QTX-4 Digital Sine Controller");
  EXPECT_EQ(about[0], "   QTX-4 Windows '98/Xp 32 bit Demo Ver. 2.14, 11/1/2005 ");
  EXPECT_EQ(about[1], "   DLL Version 0");
  EXPECT_EQ(about[2], "");
  EXPECT_EQ(about[3], "For Support Contact:");
  EXPECT_EQ(about.size(), 14u);
  EXPECT_EQ(s.dialogs.shown[1].title, "Keyboard Access Keys");
  EXPECT_EQ(s.dialogs.shown[1].text,
            " Keyboard Access Keys\r\n\r\nA = Abort                   O = Servo Off\r\nD = Direction             R = "
            "Run\r\nH = Hold                    S = Servo On\r\nJ = Refresh Screen   U = Upper Limit\r\nL = Lower "
            "Limit\r\nT = Toggle Ch#1 through Ch#4\r\nX, x = X-axis zoom-in, out\r\nY, y = Y-axis zoom-in, out");
  EXPECT_EQ(s.dialogs.shown[2].text,
            " What's New In This Version\r\n\r\nV2.14 4/10/05 - Added plotting the drive amplitude and transfer "
            "functions of any channel\r\n\r\n\r\n\r\n");
  EXPECT_EQ(s.dialogs.helpFiles, (std::vector<std::string>{s.File("help") + "/QTX32JWQ.html"}));
  s.p.run.EditionCode = 2;
  s.Click(names::kHelpAboutSoftware);
  // Edition code 2 drops the update line, leaving 13 lines where the default edition had 14.
  EXPECT_EQ(Split(s.dialogs.LastMessage()->text + "\r\n", "\r\n").size(), 13u);  // no update line
}

// Each edition's version line and update line as the program has always
// shown them.
TEST(SineHelpMenu, AboutRowOfEveryEdition) {
  using setup::UpdatesLine;
  // One pair per edition: the version line that About shows and which update line follows it, 12
  // editions in all.
  testing_support::ExpectAboutRows(kSineHelp, {{
      {"   QTX-4 Windows '98/Xp 32 bit Ver. 2.14, 5/1/2005 ", UpdatesLine::FirmWeb},
      {"   QTX-4 Windows '98/Xp 32 bit Demo Ver. 2.0, 2/1/2002 ", UpdatesLine::None},
      {"   QTX-4 Windows '98/Xp 32 bit Ver. 2.12, 9/1/2004 ", UpdatesLine::FirmWeb},
      {"   QTX-4 Windows '98/Xp 32 bit Demo Ver. 2.0, 2/1/2002 ", UpdatesLine::None},
      {"   QTX-4 Windows '98/Xp 32 bit Ver. 2.14, 5/1/2005 ", UpdatesLine::FirmWeb},
      {"   QTX-4 Windows '98/Xp 32 bit Demo Ver. 2.0, 2/1/2002 ", UpdatesLine::FirmWeb},
      {"   QTX-4 Windows '98/Xp 32 bit Ver. 2.14, 5/1/2005 ", UpdatesLine::FirmWeb},
      {"   QTX-4 Windows '98/Xp 32 bit Demo Ver. 2.0, 2/1/2002 ", UpdatesLine::FirmWeb},
      {"   QTX-4 Windows '98/Xp 32 bit Ver. 2.14, 5/1/2005 ", UpdatesLine::MakerWeb},
      {"   QTX-4 Windows '98/Xp 32 bit Demo Ver. 2.14, 11/1/2005 ", UpdatesLine::MakerWeb},
      {"   QTX-4 Windows '98/Xp 32 bit Ver. 2.14, 5/1/2005 ", UpdatesLine::MakerWeb},
      {"   QTX-4 Windows '98/Xp 32 bit Ver. 2.11, 9/1/2003 ", UpdatesLine::MakerWeb},
  }});
}

// The profile-file cases every program runs alike (profile_file_suites.h),
// on this program's files, slots and texts.
struct SineFiles {
  using Program = SetupProgram;
  // The stem of this program's profile file names, as in the Open Profile mask.
  static constexpr const char* kProfileFile = "QTXFileS";
  // The value checks that opening a file applies for this program.
  static const setup::ProfileChecks& Checks() { return SineProfileChecks(); }

  // How a test runs on each accepted profile, and what it must leave.
  static testing_support::EdgeProfileRun<SetupProgram> EdgeRun() {
    // Each accepted edge profile is run with the servo on for 30 passes, then with the drive moved
    // to the Upper Limit for 30 more. Afterwards every number sent to the card, the frequency
    // word, the levels and the measured values must be finite, and the export file must exist.
    return {.profileFile = "QTXFileS",
            .exportFile = "QTXDataS",
            .fewestVariants = 80,
            .run =
                [](SetupProgram& s) {
                  s.Click(names::kRunServoOn);
                  s.Passes(30);
                  // And where the sweep ends.
                  s.p.run.DriveFrequency = s.p.setup[UpperFreqLimit];
                  s.Passes(30);
                },
            .check =
                [](SetupProgram& s, const std::string& exported) {
                  for (const CardCall& call : s.card.Calls()) EXPECT_TRUE(std::isfinite(call.number)) << call.routine;
                  for (const float value : {s.p.card.FrequencyWord, s.p.run.DriveLevel, s.p.run.ReferenceLevel,
                                            s.p.live.MeasuredAccel, s.p.live.MeasuredVel, s.p.live.MeasuredDisp,
                                            s.p.live.ProfileAccel}) {
                    EXPECT_TRUE(std::isfinite(value));
                  }
                  EXPECT_TRUE(std::filesystem::exists(exported));
                }};
  }

  // Values the boxes refuse or repair.
  static std::vector<testing_support::FileValueCase> FileValues() {
    using testing_support::FileValueCase;
    // Each case writes slots before saving and expects either a refusal naming the setting or,
    // where the text is nullptr, an open that leaves the named slot at the given value: repaired,
    // rounded, or as saved.
    return {
        FileValueCase{"MaxAccelerationZero", {{MaxAcceleration, 0}}, "Max. Acceleration (setting 21)"},
        FileValueCase{"MaxAccelerationNegative", {{MaxAcceleration, -5}}, "Max. Acceleration (setting 21)"},
        // A metric limit of 5 m/s^2 switched to English, and saved so.
        FileValueCase{"MaxAccelerationSwitchedToEnglish", {{MaxAcceleration, 0.51f}}, nullptr, MaxAcceleration, 0.51f},
        FileValueCase{"MaxDisplacementTiny", {{MaxDisplacement, 1e-45f}}, "Max. Displacement (setting 18)"},
        FileValueCase{"ManualStepHuge", {{ManualStep, 3.4e38f}},
                      "Manual Mode Steps (setting 29), which must be above 0 and at most 10"},
        FileValueCase{"ManualStepZeroIsRepaired", {{ManualStep, 0}}, nullptr, ManualStep, 0.1f},
        FileValueCase{"OpenLoopTripNegativeIsRepaired", {{OpenLoopTrip, -3.4e38f}}, nullptr, OpenLoopTrip, 0.5f},
        FileValueCase{"OpenLoopTripZeroIsRepaired", {{OpenLoopTrip, 0}}, nullptr, OpenLoopTrip, 0.5f},
        FileValueCase{"SensitivityHuge", {{Ch1Sensitivity, 3.4e38f}},
                      "Ch#1 Sensitivity (setting 9), which must be at least 5 and at most 10000"},
        FileValueCase{"SweepsTiny", {{NumberOfSweeps, 1e-45f}}, "# of Sweeps (setting 5)"},
        FileValueCase{"SweepsInHalves", {{NumberOfSweeps, 1.2f}}, nullptr, NumberOfSweeps, 1},
        FileValueCase{"XZoomBetweenCodes", {{XZoom, 2.5f}}, "X-axis Zoom (setting 51)"},
        FileValueCase{"YZoomBelowItsCodes", {{YZoom, -1}}, "Y-axis Zoom (setting 52)"},
        FileValueCase{"AbortBandOfFactorOne", {{AbortLimitDb, 1e-45f}}, "Abort Limits (setting 8)"},
        FileValueCase{.what = "PointBandOfFactorOne",
                      .refusal = "abort limit 1.401298E-45 of point 3",
                      .points = [](auto& c) { c.profile[3].AbortDb = 1e-45f; }},
        // The band beyond the profile is used whatever point 32 holds.
        FileValueCase{.what = "BandBeyondTheProfileNegative",
                      .refusal = "abort limit -1 of point 32",
                      .points = [](auto& c) { c.profile[32].AbortDb = -1; }},
        // A gap row has no band of its own.
        FileValueCase{.what = "GapRowBandNegative",
                      .refusal = nullptr,
                      .points =
                          [](auto& c) {
                            // Level 0 makes row 2 a gap, so its band of -3.4E+38 is not checked
                            // and the file opens.
                            c.profile[2].Level = 0;
                            c.profile[2].AbortDb = -3.4e38f;
                          }},
        // Of several bad settings the first in the file is named.
        FileValueCase{"FirstBadSettingNamed", {{UpdateRate, 0}, {NumberOfSweeps, -1}, {Ch1Sensitivity, 1}},
                      "# of Sweeps (setting 5)"},
    };
  }

  // Files in more digits than a save keeps.
  static std::vector<testing_support::RawFileCase> RawFiles() {
    // Slot texts written in exactly these digits. The acceleration limit must stay above 0.1 G:
    // .10098001 opens and 0.09999999 is refused. 1999.999 keeps its seven digits below 2000 and
    // opens, while 1999.9999 is refused.
    return {
        // A metric limit of 1 m/s^2 switched to English is .102 G.
        {"acceleration limit .10098001 G", {{MaxAcceleration, 1, ".10098001"}}, nullptr},
        {"acceleration limit 0.09999999 G", {{MaxAcceleration, 1, "0.09999999"}},
         "Max. Acceleration (setting 21), which must be above 0.1 G."},
        {"acceleration limit .99 m/s^2", {{MaxAcceleration, 1, ".99"}, {Units, 1, "1"}},
         "The profile holds 0.99 m/s^2 for Max. Acceleration (setting 21), which must be above 0.99 m/s^2."},
        // Saved as 2000 and 2000, which no Upper Limit may equal.
        {"lower limit 1999.9999 below 2000", {{LowerFreqLimit, 1, "1999.9999"}, {UpperFreqLimit, 1, "2000"}},
         "the Lower Limit must be below the Upper Limit"},
        {"lower limit 1999.999 below 2000", {{LowerFreqLimit, 1, "1999.999"}, {UpperFreqLimit, 1, "2000"}}, nullptr},
    };
  }
};

}  // namespace
}  // namespace qtx::sine

namespace qtx::testing_support {
// Runs the shared profile-file suite on SineFiles; the next two lines run the edge and boundary
// suites in shards built from the same description.
INSTANTIATE_TYPED_TEST_SUITE_P(Sine, ProfileFiles, sine::SineFiles);
INSTANTIATE_TYPED_TEST_SUITE_P(Edges, EdgeProfileShards, EdgeShardsOf<sine::SineFiles>);
INSTANTIATE_TYPED_TEST_SUITE_P(Boundaries, BoundaryFileShards, BoundaryShardsOf<sine::SineFiles>);
}  // namespace qtx::testing_support
