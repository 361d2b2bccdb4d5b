// The profile table editor's logic: the grid with its mode column, the
// breakpoint calculator, Update Profile with the profile check, New Profile.
#include <gtest/gtest.h>

#include <cmath>

#include "sine/core/window_names.h"
#include "sine/setup/tests/setup_fixture.h"

namespace qtx::sine {
namespace {

constexpr float D = kDisplacement, V = kVelocity, A = kAcceleration, J = kLevelPerRadian;

TEST(SineEditorGrid, ShowsModesAsLettersAndNumbersInTheirPlainForm) {
  SetupProgram s;
  s.p.setup.Profile[6] = ProfilePoint{6000, J, 0.5f, 6, 0, "KNEE"};
  s.p.setup.Profile[7].Mode = 9;
  ProfileEditor editor(s.p);
  editor.Load();
  const setup::ProfileGrid& g = editor.grid;
  EXPECT_EQ(g.Cell(0, 2), " MODE (DVA)");
  EXPECT_EQ(g.Cell(1, 0), "  1");
  EXPECT_EQ(g.Cell(1, 2), "  D");
  EXPECT_EQ(g.Cell(2, 2), "  A");
  EXPECT_EQ(g.Cell(6, 2), "  J");
  EXPECT_EQ(g.Cell(7, 2), "    ");
  EXPECT_EQ(g.Cell(3, 1), "  44.3");
  EXPECT_EQ(g.Cell(6, 3), "  .5");
  EXPECT_EQ(g.Cell(6, 5), "  KNEE");
  EXPECT_EQ(g.Cell(1, 5), " English units ");
  EXPECT_EQ(g.Cell(2, 5), " ( G-pk, IPS, MILS p-p )");
  EXPECT_EQ(g.editText, g.Cell(32, 5));
  EXPECT_EQ(g.ColumnWidths(7000), (std::vector<int>{1000, 1000, 1000, 1000, 1000, 2000}));
  s.p.setup[Units] = 1;
  editor.Load();
  EXPECT_EQ(g.Cell(2, 5), " ( M/S^2, CM/S, MM p-p ) ");
}

TEST(SineEditorGrid, ModeCellsStoreTheirLetterAndAnythingElseAsA) {
  SetupProgram s;
  ProfileEditor editor(s.p);
  editor.Load();
  const std::pair<const char*, float> cells[] = {{"  D", D}, {"     V", V}, {"J", J}, {"  A", A},
                                                 {"  d", A}, {"  D ", A}, {"", A}, {"  X", A}};
  int row = 1;
  for (const auto& [text, mode] : cells) editor.grid.SetCell(row++, 2, text);
  editor.grid.Click(9, 2);
  editor.grid.editText = "d";
  editor.grid.Accept();  // upper-cased on the way in
  editor.Update();
  row = 1;
  for (const auto& [text, mode] : cells) EXPECT_EQ(s.p.setup.Profile[row++].Mode, mode) << text;
  EXPECT_EQ(s.p.setup.Profile[9].Mode, D);
}

struct MeetingCase {
  float previous, current;
  double lp, lc;
  float units;
  std::optional<double> f;
};

class Breakpoint : public ::testing::TestWithParam<MeetingCase> {};

TEST_P(Breakpoint, IsWhereTheTwoSegmentsHoldTheSameLevel) {
  const MeetingCase& c = GetParam();
  const auto f = BreakpointFrequency(c.previous, c.current, c.lp, c.lc, c.units);
  ASSERT_EQ(f.has_value(), c.f.has_value());
  if (f) {
    EXPECT_NEAR(*f, *c.f, 1e-9 * *c.f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Breakpoint,
    ::testing::Values(
        // English: D mils pk-pk, V in/s, A g, J g per 2 pi f
        MeetingCase{D, V, 10, 1, 0, 31.83}, MeetingCase{V, D, 1, 10, 0, 31.83},
        MeetingCase{D, A, 10, 1, 0, 139.9 * std::sqrt(0.1)}, MeetingCase{A, D, 1, 10, 0, 139.9 * std::sqrt(0.1)},
        MeetingCase{V, A, 2, 4, 0, 122.9}, MeetingCase{A, V, 4, 2, 0, 122.9},
        MeetingCase{A, J, 2, 62.8, 0, 0.159 * 31.4}, MeetingCase{J, A, 62.8, 2, 0, 0.159 * 31.4},
        // Metric: D mm pk-pk, V cm/s, A m/s^2; A and J meet at the same 0.159 as in English
        MeetingCase{D, V, 1, 10, 1, 31.83}, MeetingCase{V, D, 10, 1, 1, 31.83},
        MeetingCase{D, A, 1, 9.807, 1, 7.117 * std::sqrt(9.807)},
        MeetingCase{A, D, 9.807, 1, 1, 7.117 * std::sqrt(9.807)},
        MeetingCase{V, A, 10, 98.07, 1, 15.92 * 9.807}, MeetingCase{A, V, 98.07, 10, 1, 15.92 * 9.807},
        MeetingCase{A, J, 9.807, 616, 1, 0.159 * 616 / 9.807},
        MeetingCase{J, A, 616, 9.807, 1, 0.159 * 616 / 9.807},
        // Pairs that never meet, other units codes, levels that give no point
        MeetingCase{A, A, 1, 2, 0, std::nullopt}, MeetingCase{D, J, 1, 2, 0, std::nullopt},
        MeetingCase{J, V, 1, 2, 1, std::nullopt}, MeetingCase{D, V, 10, 1, 2, std::nullopt},
        MeetingCase{D, V, 0, 1, 0, std::nullopt}, MeetingCase{D, A, -10, 1, 0, std::nullopt},
        MeetingCase{A, D, 10, -1, 0, std::nullopt}, MeetingCase{D, A, -10, -1, 0, 139.9 * std::sqrt(0.1)}));

TEST(SineEditorBreakpoints, RewriteRows2To31FromTheLevelAndModeCellsOnly) {
  SetupProgram s;
  ProfileEditor editor(s.p);
  editor.Load();
  setup::ProfileGrid& g = editor.grid;
  g.SetCell(1, 2, "  D");
  g.SetCell(1, 3, "  10");
  g.SetCell(2, 2, "  A");
  g.SetCell(2, 3, "  1");
  g.SetCell(3, 2, "  J");
  g.SetCell(3, 3, "  0");  // taken as 0.001
  g.SetCell(4, 2, "  A");
  g.SetCell(4, 3, "  0");
  g.SetCell(5, 2, "  D");  // after a level of 0: left as read
  g.SetCell(5, 1, "  700");
  g.SetCell(32, 1, "  123.456");
  editor.Breakpoints();
  EXPECT_EQ(g.Cell(1, 1), "  5");  // row 1 is never changed
  EXPECT_EQ(g.Cell(2, 1), " 44.24");
  EXPECT_EQ(g.Cell(3, 1), " 0");  // 0.159 x 0.001: no digit survives "####.##"
  EXPECT_EQ(g.Cell(4, 1), " 144.");  // after the J row's 0: left as read
  EXPECT_EQ(g.Cell(5, 1), " 700.");
  EXPECT_EQ(g.Cell(32, 1), "  123.456");
  const std::string once = g.Cell(2, 1) + g.Cell(5, 1);
  editor.Breakpoints();
  EXPECT_EQ(g.Cell(2, 1) + g.Cell(5, 1), once);
  EXPECT_EQ(s.p.setup.Profile[2].Frequency, 20);  // nothing stored
  EXPECT_EQ(g.Cell(20, 1), " 0");
  // Row 3's 0 ends the profile: no point may follow it into the table.
  for (int row = 4; row <= 32; ++row) g.SetCell(row, 1, "  0");
  editor.Update();  // the calculator's cells read back
  EXPECT_FLOAT_EQ(s.p.setup.Profile[2].Frequency, 44.24f);
  EXPECT_EQ(s.p.setup.Profile[3].Frequency, 0);
}

// A level below 0.001 in the row being worked out counts as 0.001; one above
// it as it stands. Lp = 0.001 V then A: 61.45 x Lc / 0.001; Lp = 0.1 D then
// A: 139.9 x sqrt(Lc / 0.1).
TEST(SineEditorBreakpoints, ALevelBelowAThousandthCountsAsOne) {
  struct Case {
    const char* previousMode;
    const char* previousLevel;
    const char* level;
    const char* frequency;
  };
  const Case cases[] = {{"  V", "  0.001", "  0", " 61.45"},
                        {"  D", "  0.1", "  0.0004", " 13.99"},
                        {"  D", "  0.1", "  0.002", " 19.78"}};
  for (const Case& k : cases) {
    SetupProgram s;
    ProfileEditor editor(s.p);
    editor.Load();
    setup::ProfileGrid& g = editor.grid;
    g.SetCell(1, 2, k.previousMode);
    g.SetCell(1, 3, k.previousLevel);
    g.SetCell(2, 2, "  A");
    g.SetCell(2, 3, k.level);
    editor.Breakpoints();
    EXPECT_EQ(g.Cell(2, 1), k.frequency) << k.level;
  }
}

// Levels typed but not yet updated survive System > Units in
// the new units, each by the segment mode its row shows (a J level as an
// acceleration), and come back on the way back; text that is no number
// stays as typed for Update to name.
TEST(SineEditorUnits, ASwitchConvertsTheLevelsTypedByTheirRowsMode) {
  SetupProgram s;
  ProfileEditor editor(s.p);
  s.p.io.refreshProfileEditor = [&editor] { editor.Refresh(); };
  editor.Load();
  setup::ProfileGrid& g = editor.grid;
  g.SetCell(1, 3, "  400");  // D, mils
  g.SetCell(2, 3, "  5");    // A, g
  g.SetCell(3, 2, "  V");    // a row turned to V in the grid only
  g.SetCell(3, 3, "  20");
  g.SetCell(6, 1, "  6000");  // a new J point
  g.SetCell(6, 2, "  J");
  g.SetCell(6, 3, "  2");
  g.SetCell(4, 3, "  ABC");

  s.Click(names::kUnitsMetric);
  EXPECT_EQ(g.Cell(1, 3), "  10.16");  // x 0.0254
  EXPECT_EQ(g.Cell(2, 3), "  49.035");  // x 9.807
  EXPECT_EQ(g.Cell(3, 3), "  50.8");  // x 2.54
  EXPECT_EQ(g.Cell(6, 3), "  19.614");
  EXPECT_EQ(g.Cell(4, 3), "  ABC");
  EXPECT_EQ(g.Cell(5, 3), "  980.7");  // from the table
  EXPECT_EQ(g.Cell(3, 2), "  V");
  EXPECT_EQ(g.Cell(6, 1), "  6000");
  EXPECT_EQ(g.Cell(2, 5), " ( M/S^2, CM/S, MM p-p ) ");

  s.Click(names::kUnitsEnglish);
  EXPECT_EQ(g.Cell(4, 3), "  ABC");
  g.SetCell(4, 3, "  100");
  editor.Update();
  const ProfileTable& t = s.p.setup.Profile;
  EXPECT_FLOAT_EQ(t[1].Level, 400);
  EXPECT_FLOAT_EQ(t[2].Level, 5);
  EXPECT_EQ(t[3].Mode, V);
  EXPECT_FLOAT_EQ(t[3].Level, 20);
  EXPECT_EQ(t[6].Mode, J);
  EXPECT_FLOAT_EQ(t[6].Level, 2);
}

// The check's words come in row order; a row beyond a system limit is then
// refused whole, in words, as it would be driven between the limits.
TEST(SineEditorUpdate, ChecksWithMessagesInRowOrderAndRefusesLevelsBeyondTheSystemLimits) {
  SetupProgram s;
  s.p.setup[LowerFreqLimit] = 10;
  s.p.setup[UpperFreqLimit] = 5000;
  const ProfileTable inForce = s.p.setup.Profile;
  ProfileEditor editor(s.p);
  editor.Load();
  setup::ProfileGrid& g = editor.grid;
  g.SetCell(1, 1, "  8");      // below the lower limit: moved up to it
  g.SetCell(1, 3, "  2000");   // D above 1000 mils
  g.SetCell(2, 3, "  150");    // A above the velocity limit only: no word
  g.SetCell(3, 2, "  V");
  g.SetCell(3, 3, "  150");    // V above 100 in/s, below the acceleration limit
  g.SetCell(4, 3, "  300");    // A above 200 g
  g.SetCell(5, 1, "  6000");   // above the upper limit: cut
  g.SetCell(6, 1, "  7000");   // cut as well
  g.SetCell(6, 2, "  J");
  g.SetCell(6, 3, "  9999");   // J is never compared
  editor.Update();
  EXPECT_EQ(s.dialogs.MessageTexts(),
            (std::vector<std::string>{
                "The initial point must be equal to or greater than the Lower Limit.",
                " D > System D Limit ",
                " V > System V Limit ",
                " A > System A Limit ",
                "Illegal Frequency; the last point must be less than or equal to the upper limit.",
                "Illegal Frequency; the last point must be less than or equal to the upper limit.",
                "The level of 150 G at 20 Hz. would pass the system displacement limit. The profile was not updated.",
            }));
  for (std::size_t i = 0; i + 1 < s.dialogs.shown.size(); ++i) EXPECT_EQ(s.dialogs.shown[i].title, "");
  for (int i = 1; i <= 32; ++i) {
    EXPECT_EQ(s.p.setup.Profile[i].Frequency, inForce[i].Frequency) << "row " << i;
    EXPECT_EQ(s.p.setup.Profile[i].Level, inForce[i].Level) << "row " << i;
  }
  ProfileEditor shown(s.p);
  shown.Load();
  for (int row = 1; row <= 6; ++row) {
    for (int col = 1; col <= 3; ++col) EXPECT_EQ(g.Cell(row, col), shown.grid.Cell(row, col)) << row << "," << col;
  }
}

// Within the limits, the profile is stored as the check corrected it, the
// grid showing the corrected points, and the sweep stands at its start.
TEST(SineEditorUpdate, StoresTheCheckedProfileAndMovesTheSweep) {
  SetupProgram s;
  s.p.setup[LowerFreqLimit] = 10;
  s.p.setup[UpperFreqLimit] = 5000;
  ProfileEditor editor(s.p);
  editor.Load();
  setup::ProfileGrid& g = editor.grid;
  g.SetCell(1, 1, "  8");      // below the lower limit: moved up to it
  g.SetCell(5, 1, "  6000");   // above the upper limit: cut
  g.SetCell(6, 1, "  7000");   // cut as well
  g.SetCell(6, 2, "  J");
  g.SetCell(6, 3, "  9999");   // J is never compared
  g.SetCell(5, 5, "  TOP");
  editor.Update();
  EXPECT_EQ(s.dialogs.MessageTexts(),
            (std::vector<std::string>{
                "The initial point must be equal to or greater than the Lower Limit.",
                "Illegal Frequency; the last point must be less than or equal to the upper limit.",
                "Illegal Frequency; the last point must be less than or equal to the upper limit.",
            }));
  for (const ShownBox& box : s.dialogs.shown) EXPECT_EQ(box.title, "");
  const ProfileTable& t = s.p.setup.Profile;
  EXPECT_EQ(t[1].Frequency, 10);
  EXPECT_EQ(t[5].Frequency, 5000);
  EXPECT_EQ(t[6].Frequency, 5000);
  EXPECT_EQ(t[5].Comment, "TOP");
  EXPECT_EQ(t[1].Comment, " English units ");
  EXPECT_EQ(s.p.run.DriveFrequency, 10);
  EXPECT_EQ(s.p.run.ProfileEndFreq, 5000);
  // The grid shows the profile in force: the corrected points as stored.
  EXPECT_EQ(g.Cell(1, 1), "  10");
  EXPECT_EQ(g.Cell(5, 1), "  5000");
  EXPECT_EQ(g.Cell(6, 1), "  5000");
  EXPECT_EQ(g.Cell(4, 1), "  144");
}

TEST(SineEditorUpdate, MovesTheSweepLimitsToTheProfilesEnds) {
  SetupProgram s;
  ProfileEditor editor(s.p);
  editor.Load();
  editor.grid.SetCell(1, 1, "  20");
  editor.grid.SetCell(5, 1, "  2000");
  editor.Update();
  EXPECT_EQ(s.dialogs.MessageTexts(),
            (std::vector<std::string>{
                "The initial point is greater than the Lower Limit: the Lower Limit will be changed to agree.",
                "The last point is less than the Upper Limit; the Upper Limit will be changed to agree."}));
  EXPECT_EQ(s.p.setup[LowerFreqLimit], 20);
  EXPECT_EQ(s.p.setup[UpperFreqLimit], 2000);
}

TEST(SineEditorUpdate, ANumberThatCannotBeStoredChangesNothing) {
  SetupProgram s;
  ProfileEditor editor(s.p);
  editor.Load();
  const ProfileTable before = s.p.setup.Profile;
  editor.grid.SetCell(2, 1, "  300");
  editor.grid.SetCell(3, 3, "  1E39");
  editor.Update();
  ASSERT_EQ(s.dialogs.Count(ShownBox::Kind::Message), 1u);
  EXPECT_NE(s.dialogs.LastMessage()->text.find("point 3"), std::string::npos);
  EXPECT_EQ(s.p.setup.Profile[2].Frequency, before[2].Frequency);
}

// A point of 0 Hz ends the profile for the curve, while the level search
// would go on past it: a point after it is refused as the file check
// refuses it, and the table, the limits and the sweep stay.
TEST(SineEditorUpdate, APointAfterA0HzPointChangesNothing) {
  SetupProgram s;
  ProfileEditor editor(s.p);
  editor.Load();
  const SineSetup before = s.p.setup;
  s.p.run.DriveFrequency = 200;
  editor.grid.SetCell(3, 1, "  0");
  editor.grid.SetCell(2, 3, "  12");
  editor.Update();
  ASSERT_EQ(s.dialogs.Count(ShownBox::Kind::Message), 1u);
  const std::string& text = s.dialogs.LastMessage()->text;
  EXPECT_NE(text.find("the frequency 0 at point 3 and the frequency 144 at point 4 after it; an empty cell or 0 ends "
                      "the profile, so no point may follow it"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("not updated"), std::string::npos) << text;
  for (int i = 1; i <= 32; ++i) {
    EXPECT_EQ(s.p.setup.Profile[i].Frequency, before.Profile[i].Frequency) << i;
    EXPECT_EQ(s.p.setup.Profile[i].Level, before.Profile[i].Level) << i;
  }
  EXPECT_EQ(s.p.setup.TestSetup, before.TestSetup);
  EXPECT_EQ(s.p.run.DriveFrequency, 200);
}

// An Update whose check would leave the Lower Limit on or above the Upper
// (a first point at or above the Upper Limit, or a profile of one point) is
// refused with its words before any box of the check: the profile, the
// limits and the grid stay as they were in force, and a sweep then run
// never reads as finished.
TEST(SineEditorUpdate, LimitsThatWouldEndOutOfOrderAreRefused) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, const char*>> cells;  // row, frequency typed
    const char* words;
  };
  const Case cases[] = {
      {"FirstPointAboveTheUpperLimit",
       {{1, "  3000"}, {2, "  5000"}},
       "The first point, 3000 Hz., is not below the Upper Limit of 2000 Hz. The profile was not updated."},
      {"FirstPointOnTheUpperLimit",
       {{1, "  2000"}, {2, "  5000"}},
       "The first point, 2000 Hz., is not below the Upper Limit of 2000 Hz. The profile was not updated."},
      {"OnePointLeft",
       {{2, "  0"}},
       "The Lower Limit of 5 Hz. would not lie below the Upper Limit of 5 Hz. The profile was not updated."},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetupProgram s;
    HandleCommand(s.p, names::kFileNew);
    s.p.setup[UpperFreqLimit] = 2000;
    ProfileEditor editor(s.p);
    editor.Load();
    const SineSetup before = s.p.setup;
    s.dialogs.shown.clear();
    for (const auto& [row, text] : k.cells) editor.grid.SetCell(row, 1, text);
    editor.Update();
    ASSERT_FALSE(s.dialogs.MessageTexts().empty());
    EXPECT_EQ(s.dialogs.MessageTexts().back(), k.words);
    EXPECT_EQ(s.p.setup.TestSetup, before.TestSetup) << "the limits moved";
    for (int i = 1; i <= 32; ++i) EXPECT_EQ(s.p.setup.Profile[i].Frequency, before.Profile[i].Frequency) << i;
    ProfileEditor inForce(s.p);
    inForce.Load();
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(editor.grid.Cell(row, 1), inForce.grid.Cell(row, 1)) << row;
  }
}

// Limits out of order, however they came, leave the sweep no band: it
// counts no sweep and never reads as finished.
TEST(SineSweepLimits, OutOfOrderTheSweepCountsNothingAndNeverFinishes) {
  SetupProgram s;
  s.p.setup[LowerFreqLimit] = 3000;
  s.p.setup[UpperFreqLimit] = 2000;
  s.p.run.DriveFrequency = 3000;
  RunSweep(s.p);
  for (int pass = 0; pass < 100; ++pass) s.Pass();
  EXPECT_TRUE(s.p.run.SweepRunning());
  EXPECT_EQ(s.p.run.HalfSweeps, 0);
  EXPECT_NE(s.p.window.Caption(names::kLblControl), " FINISHED");
}

TEST(NewProfile, ResetsRows1To32AndOpensTheEditor) {
  SetupProgram s;
  s.p.setup.Profile[3].AbortDb = 3;
  s.p.setup.Profile[3].Comment = "KEEP";
  s.p.setup.Profile[40].Frequency = 7;
  BeginRun(s.p, RunBegin::ServoOn);
  s.Click(names::kFileNew);
  const ProfileTable& t = s.p.setup.Profile;
  EXPECT_EQ(t[1].Frequency, 5);
  EXPECT_EQ(t[2].Frequency, 5000);
  for (int i = 1; i <= 32; ++i) {
    EXPECT_EQ(t[i].Mode, A);
    EXPECT_EQ(t[i].Level, 1);
    if (i > 2) {
      EXPECT_EQ(t[i].Frequency, 0);
    }
  }
  EXPECT_EQ(t[3].AbortDb, 3);
  EXPECT_EQ(t[3].Comment, "KEEP");
  EXPECT_EQ(t[40].Frequency, 7);
  EXPECT_FALSE(s.p.run.ServoOn());
  EXPECT_EQ(s.editorOpened, 1);
  s.Click(names::kTestModify);
  EXPECT_EQ(s.editorOpened, 2);
}

}  // namespace
}  // namespace qtx::sine
