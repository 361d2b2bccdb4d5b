// The profile editor's grid: how a cell's number is read, and that loading
// and storing again leaves the profile as it was.
#include <gtest/gtest.h>

#include <cmath>

#include "shared/setup/profile_grid.h"

namespace qtx::setup {
namespace {

// Each case pairs a cell's text with the number CellNumber is expected to give, or nothing when
// the text holds no number.
struct NumberCase {
  const char* text;
  std::optional<double> value;  // nothing: the cell holds no number
};

class CellNumberReading : public ::testing::TestWithParam<NumberCase> {};

TEST_P(CellNumberReading, FollowsTheEditorRules) {
  const std::optional<double> read = CellNumber(GetParam().text);
  // Presence is compared first, so a case expected to hold no number fails naming its text instead
  // of dereferencing an empty optional.
  ASSERT_EQ(read.has_value(), GetParam().value.has_value()) << GetParam().text;
  if (read) {
    EXPECT_DOUBLE_EQ(*read, *GetParam().value) << GetParam().text;
  }
}

// The cases expect leading blanks and tabs to be skipped, "1 000" to give 1000, a bare exponent
// ("1E", "1e+") to be dropped, and "&H1F" to give 31 and "&o17" to give 15. They expect "1.2." to
// give 1.2 but "1.2.3", "1,5" and "10 Hz 2" to give nothing. An empty or blank text gives 0, not
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, CellNumberReading,
    ::testing::Values(NumberCase{"  10", 10}, NumberCase{"  .001", 0.001}, NumberCase{"10 Hz", 10},
                      NumberCase{"1 000", 1000}, NumberCase{"\t-2.5e1x", -25}, NumberCase{"1E", 1},
                      NumberCase{"1e+", 1}, NumberCase{"5E-01", 0.5}, NumberCase{"&H1F", 31},
                      NumberCase{"&o17", 15}, NumberCase{"", 0}, NumberCase{"  ", 0},
                      NumberCase{"Hz", std::nullopt}, NumberCase{"-", std::nullopt},
                      NumberCase{".", std::nullopt}, NumberCase{"&HZZ", std::nullopt},
                      NumberCase{"&X1", std::nullopt}, NumberCase{"+.5", 0.5},
                      NumberCase{"1.2.3", std::nullopt}, NumberCase{".1.2", std::nullopt},
                      NumberCase{"1,5", std::nullopt}, NumberCase{"10 Hz 2", std::nullopt},
                      NumberCase{"&H1G2", std::nullopt}, NumberCase{"1.2.", 1.2}));

// An exponent past the double range still yields a value, which is infinite. Refusing it is left
// to Store, as the TooLarge cases below show.
TEST(CellNumberReading, HugeNumbersAreNotFinite) {
  EXPECT_FALSE(std::isfinite(*CellNumber("1E999")));
}

// The third field of each column is its share of the width. The two pairs are the English and
// metric notes that fill the comment column's first two rows.
ProfileGridLayout Layout() {
  return ProfileGridLayout{{{GridColumnKind::PointNumber, "  POINT #", 1},
                            {GridColumnKind::Frequency, "  FREQ.-Hz.", 1},
                            {GridColumnKind::Level, "  ASD LEVEL", 1},
                            {GridColumnKind::AbortDb, "  ABORT-DB.", 1},
                            {GridColumnKind::Comment, "  COMMENTS", 2}},
                           {" English units ", " ( G^2/Hz. )"},
                           {" Metric Units ) ", "( M^2/S^3 )"}};
}

// Four points are in use. Mode and Spare are not grid columns here; they are set so later tests
// can see that Store leaves them alone. Row 40 lies past the grid's 32 rows.
ProfileTable Sample() {
  ProfileTable t;
  const float f[] = {10, 100, 500, 2000};
  const float l[] = {0.001f, 0.1f, 0.1f, 0.001f};
  for (int i = 1; i <= 4; ++i) {
    t[i].Frequency = f[i - 1];
    t[i].Level = l[i - 1];
    t[i].AbortDb = 6;
    t[i].Mode = 3;
    t[i].Spare = 9;
  }
  t[3].Comment = "FLAT, 100 TO 500";
  t[40].Comment = "beyond the grid";
  return t;
}

// The expected cells show headers in row 0, point numbers and values after two blanks, and the
// notes in place of rows 1 and 2's comments. After Load, editText holds the last cell's text (row
// 32, column 4), and the current cell is row 1, column 1.
TEST(ProfileGrid, LoadShowsNumbersAndCommentsAfterTwoBlanks) {
  ProfileGrid grid(Layout());
  grid.Load(Sample(), 0);
  EXPECT_EQ(grid.Cell(0, 4), "  COMMENTS");
  EXPECT_EQ(grid.Cell(32, 0), "  32");
  EXPECT_EQ(grid.Cell(1, 1), "  10");
  EXPECT_EQ(grid.Cell(1, 2), "  .001");
  EXPECT_EQ(grid.Cell(1, 4), " English units ");
  EXPECT_EQ(grid.Cell(2, 4), " ( G^2/Hz. )");
  EXPECT_EQ(grid.Cell(3, 4), "  FLAT, 100 TO 500");
  EXPECT_EQ(grid.editText, grid.Cell(32, 4));
  EXPECT_EQ(grid.currentRow, 1);
  EXPECT_EQ(grid.currentColumn, 1);
  grid.Load(Sample(), 2);
  EXPECT_EQ(grid.Cell(1, 4), " Metric Units ) ");
  // 7335 is split over shares summing to 6. Each share-1 column gets 7335/6 = 1222.5, cut to 1222,
  // and the comment column gets 2 × 1222.5 = 2445.
  EXPECT_EQ(grid.ColumnWidths(7335), (std::vector<int>{1222, 1222, 1222, 1222, 2445}));
}

// Store returns an empty optional when every cell is taken. Loading and storing three more times
// checks that the two-blank text form and the notes do not drift the profile.
TEST(ProfileGrid, OpenAndUpdateAgainLeavesTheProfileAsItWas) {
  ProfileTable table = Sample();
  ProfileGrid grid(Layout());
  grid.Load(table, 0);
  ASSERT_FALSE(grid.Store(table));
  // The snapshot is taken after the first Store, because that store has already put the notes into
  // rows 1 and 2's comments.
  const ProfileTable once = table;
  for (int cycle = 0; cycle < 3; ++cycle) {
    ProfileGrid again(Layout());
    again.Load(table, 0);
    ASSERT_FALSE(again.Store(table));
  }
  for (int i = 0; i < ProfileTable::kRows; ++i) {
    EXPECT_EQ(table[i].Comment, once[i].Comment) << i;
    EXPECT_EQ(table[i].Level, once[i].Level) << i;
  }
  EXPECT_EQ(table[3].Comment, "FLAT, 100 TO 500");
  EXPECT_EQ(table[1].Comment, " English units ");  // rows 1 and 2 take the notes
  EXPECT_EQ(table[40].Comment, "beyond the grid");
  EXPECT_EQ(table[1].Mode, 3);
  EXPECT_EQ(table[1].Spare, 9);
}

// Click refuses the header row and the point-number column. An empty comment cell opens with its
// two leading blanks as editText.
TEST(ProfileGrid, ClickAndAcceptEditTheCurrentCellInUpperCase) {
  ProfileTable table = Sample();
  ProfileGrid grid(Layout());
  grid.Load(table, 0);
  EXPECT_FALSE(grid.Click(0, 2));
  EXPECT_FALSE(grid.Click(5, 0));
  ASSERT_TRUE(grid.Click(5, 4));
  EXPECT_EQ(grid.editText, "  ");
  grid.editText = "low end, 5 hz, d\xE9\x62ut";
  // Accept upper-cases the text, including the byte 0xE9, which becomes 0xC9, and shows it after
  // two blanks.
  grid.Accept();
  EXPECT_EQ(grid.Cell(5, 4), "  LOW END, 5 HZ, D\xC9\x42UT");
  // An empty or blank box is refused for a number cell, which keeps its
  // value; a 0 typed cuts the profile there.
  ASSERT_TRUE(grid.Click(2, 1));
  const std::string frequency = grid.Cell(2, 1);
  // A number cell refuses an empty or blank box (Accept returns false), even though CellNumber
  // reads such text as 0.
  for (const char* empty : {"", "   "}) {
    grid.editText = empty;
    EXPECT_FALSE(grid.Accept());
    EXPECT_EQ(grid.Cell(2, 1), frequency);
  }
  ASSERT_FALSE(grid.Store(table));
  EXPECT_EQ(table[5].Comment, "LOW END, 5 HZ, D\xC9\x42UT");
  EXPECT_NE(table[2].Frequency, 0);
  // A typed 0 is taken. Store then writes frequency 0 to point 2.
  grid.editText = "0";
  EXPECT_TRUE(grid.Accept());
  ASSERT_FALSE(grid.Store(table));
  EXPECT_EQ(table[2].Frequency, 0);
  // A comment may be emptied.
  ASSERT_TRUE(grid.Click(5, 4));
  grid.editText = "";
  EXPECT_TRUE(grid.Accept());
  EXPECT_EQ(grid.Cell(5, 4), "  ");

  // A comment keeps a line of the comment column.
  ASSERT_TRUE(grid.Click(6, 4));
  // A 200 KB comment is cut to kCommentLength when stored.
  grid.editText = std::string(200 * 1024, 'c');
  grid.Accept();
  ASSERT_FALSE(grid.Store(table));
  EXPECT_EQ(table[6].Comment, std::string(kCommentLength, 'C'));
}

// Each case puts its text into row 7 of the given column and names the problem Store must report.
struct RefusedCell {
  int column;
  const char* text;
  GridCellError::Problem problem;
};

class RefusedCells : public ::testing::TestWithParam<RefusedCell> {};

// Row 1's frequency is changed to 5 before the bad cell. Because table[1] still holds 10
// afterwards, Store must check every cell before it writes any.
TEST_P(RefusedCells, LeaveTheTableUntouchedAndAreNamed) {
  ProfileTable table = Sample();
  ProfileGrid grid(Layout());
  grid.Load(table, 0);
  grid.SetCell(1, 1, "  5");
  grid.SetCell(7, GetParam().column, GetParam().text);
  const auto error = grid.Store(table);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->row, 7);
  EXPECT_EQ(error->column, GetParam().column);
  EXPECT_EQ(error->problem, GetParam().problem);
  EXPECT_EQ(table[1].Frequency, 10);
}

using Problem = GridCellError::Problem;
// 1E39 exceeds the largest single-precision value, so it is too large. -1e300 is too large by
// magnitude even though it is negative. Unit text in a level cell is not a number.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedCells,
    ::testing::Values(RefusedCell{2, "1E39", Problem::TooLarge},
                      RefusedCell{3, "-1e300", Problem::TooLarge},
                      RefusedCell{1, "1E999", Problem::TooLarge},
                      RefusedCell{2, "  -5", Problem::Negative},
                      RefusedCell{1, "  -.001", Problem::Negative},
                      RefusedCell{1, "  abc", Problem::NotANumber},
                      RefusedCell{2, "  G^2/HZ", Problem::NotANumber}));

// A point past the profile's end may hold any abort band; one in use holds
// a band above 0 dB (0 or less would abort at once) and at most the
// highest.
TEST(ProfileGrid, AnEmptyOrZeroPointEndsTheProfileAndAPointInUseHasAPositiveBand) {
  // Point 3's frequency of 0 ends the profile, so its unreadable band is taken and stored as 0.
  // The empty level at point 4 is stored as 0.
  ProfileTable table = Sample();
  ProfileGrid grid(Layout());
  grid.Load(table, 0);
  grid.SetCell(3, 3, "  abc");
  grid.SetCell(3, 1, "  0");
  grid.SetCell(4, 2, "");
  ASSERT_FALSE(grid.Store(table));
  EXPECT_EQ(table[3].AbortDb, 0);
  EXPECT_EQ(table[3].Frequency, 0);
  EXPECT_EQ(table[4].Level, 0);
  const ProfileTable stored = table;
  // 1E-45 dB has the factor 1 of a band of 0.
  for (const char* band : {"  -3", "  0", "  1E-45", "  0.009", "  100.5"}) {
    grid.SetCell(2, 3, band);
    const auto bad = grid.Store(table);
    ASSERT_TRUE(bad) << band;
    EXPECT_EQ(bad->problem, Problem::OutOfRange);
    EXPECT_EQ(bad->row, 2);
    EXPECT_EQ(bad->column, 3);
    EXPECT_NE(GridCellErrorText(grid, *bad).find("of point 2 must be from .01 to 100 dB."), std::string::npos)
        << GridCellErrorText(grid, *bad);
    EXPECT_EQ(table[2].AbortDb, stored[2].AbortDb);
  }
  // A frequency of 100001 still gets an error from Store, even with an in-range band of 6.
  grid.SetCell(2, 1, "  100001");
  grid.SetCell(2, 3, "  6");
  ASSERT_TRUE(grid.Store(table));
}

// A mode column: letters for the segment modes 1 to 4.
TEST(ProfileGrid, ACodeColumnShowsLettersAndStoresTheirNumbers) {
  // The code column's letters stand for codes 1 to 4, and 3 is the code stored for text that
  // matches no letter. The cases expect leading blanks to be skipped but a trailing blank or a
  // lower-case letter not to match. A code outside 1 to 4, such as 7, shows as four blanks.
  ProfileGridLayout layout{{{GridColumnKind::PointNumber, " POINT #", 1},
                            {GridColumnKind::Frequency, " FREQ.-Hz. ", 1},
                            {GridColumnKind::Code, " MODE (DVA)", 1, {"D", "V", "A", "J"}, 3},
                            {GridColumnKind::Level, "   LEVEL", 1},
                            {GridColumnKind::Comment, " COMMENTS ", 2}},
                           {"e1", "e2"},
                           {"m1", "m2"}};
  ProfileTable table = Sample();
  table[1].Mode = 1;
  table[2].Mode = 4;
  table[4].Mode = 7;
  ProfileGrid grid(layout);
  grid.Load(table, 0);
  EXPECT_EQ(grid.Cell(1, 2), "  D");
  EXPECT_EQ(grid.Cell(2, 2), "  J");
  EXPECT_EQ(grid.Cell(3, 2), "  A");
  EXPECT_EQ(grid.Cell(4, 2), "    ");

  const struct {
    const char* text;
    float mode;
  } cells[] = {{"     V", 2}, {"  D ", 3}, {"  d", 3}, {"", 3}, {"J", 4}, {"  X", 3}};
  int row = 1;
  for (const auto& c : cells) grid.SetCell(row++, 2, c.text);
  ASSERT_FALSE(grid.Store(table));
  row = 1;
  for (const auto& c : cells) EXPECT_EQ(table[row++].Mode, c.mode) << c.text;
  EXPECT_EQ(table[1].Level, 0.001f);  // the other columns as before
}

}  // namespace
}  // namespace qtx::setup
