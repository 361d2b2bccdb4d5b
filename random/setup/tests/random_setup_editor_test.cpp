// The profile table editor's logic: what Update Profile stores, warns and
// refuses, and that opening and updating again changes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "random/core/window_names.h"
#include "random/setup/tests/setup_fixture.h"
#include "shared/core/numbers.h"
#include "shared/core/units.h"
#include "shared/testing/comma_locale.h"

namespace qtx::random {
namespace {

TEST(ProfileEditor, UpdateStoresTheGridAndReinitialisesTheTest) {
  SetupProgram s;
  ProfileEditor editor(s.p);
  editor.Load();
  EXPECT_EQ(editor.grid.Cell(4, 1), "  2000");
  ASSERT_TRUE(editor.grid.Click(4, 1));
  editor.grid.editText = "1 500 hz";
  editor.grid.Accept();
  ASSERT_TRUE(editor.grid.Click(5, 1));
  editor.grid.editText = "&H7D0";
  editor.grid.Accept();
  ASSERT_TRUE(editor.grid.Click(5, 2));
  editor.grid.editText = "1e-3";
  editor.grid.Accept();
  s.p.run.LoopCount = 9;
  editor.Update();
  EXPECT_EQ(s.p.setup.Profile[4].Frequency, 1500);
  EXPECT_EQ(s.p.setup.Profile[5].Frequency, 2000);
  EXPECT_EQ(s.p.setup.Profile[5].Level, 0.001f);
  EXPECT_EQ(s.p.setup.Profile[5].AbortDb, 6);
  EXPECT_EQ(s.p.run.LoopCount, 0);
  EXPECT_EQ(s.dialogs.Count(ShownBox::Kind::Message), 0u);
}

// While the editor is open, a band for every point or a units switch changes
// the table under it: the editor shows what changed and keeps the values
// typed but not yet updated, a typed level converted with the table's.
TEST(ProfileEditor, ChangesElsewhereKeepTheValuesTypedButNotUpdated) {
  struct Case {
    const char* what;
    std::function<void(SetupProgram&)> change;
    int changedColumn;
    const char* typedLevel;  // point 2's level, typed as 0.25, afterwards
  };
  const Case cases[] = {
      {"Abort Limits", [](SetupProgram& s) {
         s.dialogs.inputAnswers = {"3"};
         s.Click(names::kTestAbort);
       }, 3, "  0.25"},
      {"units", [](SetupProgram& s) { s.Click(names::kUnitsMetric); }, 2, "  24.04"},  // x 96.16
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetupProgram s;
    ProfileEditor editor(s.p);
    s.p.io.refreshProfileEditor = [&editor] { editor.Refresh(); };
    editor.Load();
    ASSERT_TRUE(editor.grid.Click(2, 2));
    editor.grid.editText = "0.25";
    editor.grid.Accept();
    ASSERT_TRUE(editor.grid.Click(3, 4));
    editor.grid.editText = "knee";
    editor.grid.Accept();
    ASSERT_TRUE(editor.grid.Click(2, 3));
    editor.grid.editText = "4";

    const std::string bandBefore = editor.grid.Cell(1, 3);
    const std::string levelBefore = editor.grid.Cell(1, 2);

    c.change(s);
    ProfileEditor fresh(s.p);
    fresh.Load();
    EXPECT_NE(fresh.grid.Cell(1, c.changedColumn), c.changedColumn == 2 ? levelBefore : bandBefore);
    for (int r = 1; r <= 32; ++r) {
      if (r != 2 || c.changedColumn != 2) {
        EXPECT_EQ(editor.grid.Cell(r, c.changedColumn), fresh.grid.Cell(r, c.changedColumn)) << r;
      }
    }
    EXPECT_EQ(editor.grid.Cell(2, 2), c.typedLevel);
    EXPECT_EQ(editor.grid.Cell(3, 4), "  KNEE");
    EXPECT_EQ(editor.grid.Cell(1, 4), fresh.grid.Cell(1, 4));  // the units note
    EXPECT_EQ(editor.grid.editText, "4");  // the edit box and its cell stay
    EXPECT_EQ(editor.grid.currentRow, 2);
    EXPECT_EQ(editor.grid.currentColumn, 3);
  }
}

// Levels typed (and accepted) but not yet updated survive System > Units in
// the new units, converted as the table's levels are, and back again; text
// that is no number stays as typed for Update to name.
TEST(ProfileEditor, UnitsSwitchConvertsTheLevelsTypedWithTheTable) {
  SetupProgram s;
  ProfileEditor editor(s.p);
  s.p.io.refreshProfileEditor = [&editor] { editor.Refresh(); };
  editor.Load();
  const auto type = [&editor](int row, int column, const char* text) {
    ASSERT_TRUE(editor.grid.Click(row, column));
    editor.grid.editText = text;
    editor.grid.Accept();
  };
  type(3, 2, ".3");
  type(4, 2, ".2");
  type(5, 1, "2500");  // a new point, where the table holds no level
  type(5, 2, "1e-3");
  type(6, 2, "abc");

  s.Click(names::kUnitsMetric);
  EXPECT_EQ(editor.grid.Cell(1, 2), "  .09616");  // from the table
  EXPECT_EQ(editor.grid.Cell(3, 2), "  28.848");
  EXPECT_EQ(editor.grid.Cell(4, 2), "  19.232");
  EXPECT_EQ(editor.grid.Cell(5, 2), "  .09616");
  EXPECT_EQ(editor.grid.Cell(5, 1), "  2500");
  EXPECT_EQ(editor.grid.Cell(6, 2), "  ABC");

  s.Click(names::kUnitsEnglish);
  EXPECT_EQ(editor.grid.Cell(3, 2), "  " + PlainNumber(Scaled(28.848f, 0.0104)));
  EXPECT_EQ(editor.grid.Cell(6, 2), "  ABC");
  type(6, 2, "0");
  editor.Update();
  // The way there and back moves every level alike (0.0104 x 96.16 = 1.000064).
  const double roundTrip = s.p.setup.Profile[2].Level / 0.1;
  EXPECT_NEAR(roundTrip, 1.000064, 1e-6);
  EXPECT_NEAR(s.p.setup.Profile[3].Level / 0.3, roundTrip, 1e-6);
  EXPECT_NEAR(s.p.setup.Profile[4].Level / 0.2, roundTrip, 1e-6);
  EXPECT_EQ(s.p.setup.Profile[5].Frequency, 2500);
  EXPECT_NEAR(s.p.setup.Profile[5].Level / 0.001, roundTrip, 1e-6);
}

// A Qt program takes its C locale from the desktop; on a German one the
// default profile must come back from the grid unchanged.
TEST(ProfileEditor, OpenAndUpdateUnchangedKeepsThePointsUnderACommaDecimalLocale) {
  SetupProgram s;
  s.p.setup.Profile[3].Level = 0.0125f;
  s.p.setup.Profile[3].AbortDb = 4.5f;
  const ProfileTable before = s.p.setup.Profile;
  CommaDecimalLocale german;
  if (!german.Active()) GTEST_SKIP() << "no comma-decimal locale: " << german.WhyNot();
  ProfileEditor editor(s.p);
  editor.Load();
  editor.Update();
  for (int i = 1; i <= 32; ++i) {
    EXPECT_EQ(s.p.setup.Profile[i].Frequency, before[i].Frequency) << "point " << i;
    EXPECT_EQ(s.p.setup.Profile[i].Level, before[i].Level) << "point " << i;
    EXPECT_EQ(s.p.setup.Profile[i].AbortDb, before[i].AbortDb) << "point " << i;
  }
  EXPECT_GT(s.p.live.ProfileRms, 0);
}

TEST(ProfileEditor, FirstPointNotSixDbBelowTheSecondIsWarnedAbout) {
  SetupProgram s;
  ProfileEditor editor(s.p);
  editor.Load();
  editor.grid.SetCell(2, 2, "  0");  // a profile of one point
  editor.Update();
  ASSERT_TRUE(s.dialogs.ShowedMessage("Warning: For best results"));
  EXPECT_EQ(s.dialogs.LastMessage()->title, "Profile Setup Parameters");
}

TEST(ProfileEditor, NumberTooLargeForTheTableIsNamedAndNothingChanges) {
  SetupProgram s;
  ProfileEditor editor(s.p);
  editor.Load();
  editor.grid.SetCell(1, 1, "  55");
  editor.grid.SetCell(3, 2, "  1E39");
  s.p.run.LoopCount = 9;
  editor.Update();
  EXPECT_EQ(s.p.setup.Profile[1].Frequency, 10);
  EXPECT_EQ(s.p.run.LoopCount, 9);  // the test was not re-initialised
  ASSERT_EQ(s.dialogs.Count(ShownBox::Kind::Message), 1u);
  EXPECT_NE(s.dialogs.LastMessage()->text.find("1E39"), std::string::npos);
  EXPECT_NE(s.dialogs.LastMessage()->text.find("point 3"), std::string::npos);
}

TEST(ProfileEditor, NegativeOrNonNumberInFrequencyOrLevelIsNamedAndNothingChanges) {
  struct Case {
    int row, column;
    const char* text;
    const char* named;
  };
  for (const Case c : {Case{3, 2, "  -5", "\"  -5\" in ASD LEVEL of point 3 is negative"},
                       Case{2, 1, "  ABC", "\"  ABC\" in FREQ.-Hz. of point 2 is not a number"},
                       Case{3, 2, "  .1.2", "\"  .1.2\" in ASD LEVEL of point 3 is not a number"}}) {
    SetupProgram s;
    ProfileEditor editor(s.p);
    editor.Load();
    const ProfileTable before = s.p.setup.Profile;
    editor.grid.SetCell(1, 1, "  55");
    editor.grid.SetCell(c.row, c.column, c.text);
    s.p.run.LoopCount = 9;
    editor.Update();
    EXPECT_EQ(s.p.setup.Profile[1].Frequency, before[1].Frequency);
    EXPECT_EQ(s.p.setup.Profile[c.row].Level, before[c.row].Level);
    EXPECT_EQ(s.p.run.LoopCount, 9);
    ASSERT_EQ(s.dialogs.Count(ShownBox::Kind::Message), 1u);
    EXPECT_NE(s.dialogs.LastMessage()->text.find(c.named), std::string::npos)
        << s.dialogs.LastMessage()->text;
  }
}

TEST(ProfileEditor, CommentsStayAsTheyWereOverOpenAndUpdateCycles) {
  SetupProgram s;
  s.p.setup.Profile[3].Comment = "KNEE, 500 HZ";
  s.p.setup[Units] = 1;
  for (int cycle = 0; cycle < 3; ++cycle) {
    ProfileEditor editor(s.p);
    editor.Load();
    editor.Update();
  }
  EXPECT_EQ(s.p.setup.Profile[3].Comment, "KNEE, 500 HZ");
  EXPECT_EQ(s.p.setup.Profile[1].Comment, " Metric Units ) ");
  EXPECT_EQ(s.p.setup.Profile[2].Comment, "( M^2/S^3 )");
  EXPECT_EQ(s.p.setup.Profile[4].Comment, "");
}

}  // namespace
}  // namespace qtx::random
