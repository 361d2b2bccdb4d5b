#pragma once
// The profile table editor's grid as a model of cell texts: row 0 holds the
// column captions, rows 1 to 32 the profile's points, column 0 the point
// numbers. The window shows these texts and forwards clicks and the edit
// box; loading, accepting a value and storing back into the profile are
// here, shared by the programs that have a profile editor.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/core/operator_dialogs.h"
#include "shared/core/profile_table.h"
#include "shared/setup/number_entry.h"
#include "shared/setup/units.h"

namespace qtx::setup {

// Code: a column of letters standing for the numbers 1, 2, 3 ... of the
// profile's Mode (D, V, A, J, say).
enum class GridColumnKind { PointNumber, Frequency, Level, AbortDb, Comment, Code };

// What a point's comment keeps (Latin-1 characters): a line of the
// editor's comment column.
inline constexpr std::size_t kCommentLength = 80;

struct GridColumn {
  GridColumnKind kind;
  std::string caption;
  int widthShare;  // the column's share of the grid's width
  // Code columns: the text of each number from 1 on. A value with no text
  // shows as four blanks; a cell whose text, leading blanks removed, is no
  // code exactly (case and trailing blanks count) is stored as otherCode.
  std::vector<std::string> codes = {};
  float otherCode = 0;
};

// What a point of the profile may hold, as the editor stores it and as an
// opened profile must: a frequency and a level from 0 (which ends the
// profile) to their highest, and on a point in use (frequency and level
// above 0) an abort band from lowestAbortDb to highestAbortDb dB - a band
// whose factor is 1 aborts at once, and its 10-to-the-dB factor must stay
// finite - and a mode among `modes` when the program reads the Mode column.
// The point `bandedRow` holds such a band in use or not: the abort test
// uses its band beyond the profile's last point.
struct PointLimits {
  double highestFrequency = 100000;
  double highestLevel = 1e6;
  double highestAbortDb = 100;
  std::vector<float> modes = {};
  int bandedRow = 0;
  double lowestAbortDb = kLowestAbortDb;
};

// The first value of the point that breaks the limits, in words ("the
// frequency -3.4E+38 of point 2, which must be ..."); nothing when none.
std::optional<std::string> PointProblem(const ProfilePoint& point, int row, const PointLimits& limits);

struct ProfileGridLayout {
  std::vector<GridColumn> columns;
  // Comment cells of rows 1 and 2: a note of the level units.
  std::string englishNotes[2];
  std::string metricNotes[2];
  PointLimits limits = {};
};

// A cell whose number could not be stored, and why.
struct GridCellError {
  enum class Problem { NotANumber, Negative, TooLarge, OutOfRange };
  int row = 0;
  int column = 0;
  std::string text;
  Problem problem = Problem::TooLarge;
  std::string range = {};  // OutOfRange: what the column may hold
};

// The number a Code column's cell stands for (leading blanks skipped).
float CodeValue(const GridColumn& column, const std::string& text);

class ProfileGrid;
// The editor's message for a cell that Store refused: the value, its column
// caption and point, why, and that the profile was not updated.
std::string GridCellErrorText(const ProfileGrid& grid, const GridCellError& error);

// The number in a cell as the editor reads it: blanks and tabs anywhere are
// skipped, the number ends at the first character that cannot continue it,
// an exponent with E is taken, &H and &O read hexadecimal and octal, and an
// empty or blank cell gives 0. A text with no number at the start, or with
// digits after its number (".1.2", "1,5"), gives nothing; a word after it
// ("10 Hz") does not count. A number too large for a double is infinite.
std::optional<double> CellNumber(std::string_view text);

class ProfileGrid {
 public:
  static constexpr int kRows = 33;  // caption row + 32 points

  explicit ProfileGrid(ProfileGridLayout layout);

  int Columns() const { return static_cast<int>(layout_.columns.size()); }
  const ProfileGridLayout& Layout() const { return layout_; }
  const std::string& Cell(int row, int column) const;
  void SetCell(int row, int column, std::string text);
  // Row 0 and column 0 hold captions and point numbers: never edited.
  static bool IsFixed(int row, int column) { return row == 0 || column == 0; }

  // Fills every cell from the table: numbers and comments after two blanks,
  // the units note by the units code (0 English, anything else metric). The
  // edit box gets the last cell written and point 1's frequency becomes the
  // current cell.
  void Load(const ProfileTable& table, float units);
  // The table changed elsewhere while the grid is open (a band for every
  // point, a units switch, another profile): each cell whose value in the
  // table changed is filled again as Load fills it; a cell the operator
  // typed over keeps the typed text while its value in the table stays. The
  // edit box and the current cell stay.
  // When `units` is not the units the grid shows (English and metric), the
  // levels typed but not yet updated that read as numbers are converted as
  // `levelUnits` converted the table's, and kept in the new units whatever
  // the table's levels became; without `levelUnits` the table's levels win.
  void Refresh(const ProfileTable& table, float units, const LevelUnits* levelUnits = nullptr);
  // The units of the table last filled in.
  float ShownUnits() const { return shownUnits_; }

  // A click on a cell that can be edited makes it current and copies its text
  // into the edit box. False for the caption row and column.
  bool Click(int row, int column);
  // The current cell becomes two blanks and the edit box's text in upper
  // case (Latin-1 letters included). An edit box empty or blank writes
  // nothing into a number or code cell (false, the cell as it was): a
  // frequency is cut to 0 as typed, never by a click on an empty box. A
  // comment may be emptied.
  bool Accept();

  // Reads rows 1 to 32 back into the table: the numbers of the number
  // columns, the comment cells' texts without the two blanks the grid puts in
  // front of them, cut to kCommentLength. All or nothing: a number that does not fit a
  // single-precision value, or in the frequency and level columns a text
  // that is no number or a negative number, leaves the table untouched and
  // is returned, as is a value outside the layout's point limits. An empty
  // cell or 0 there ends the profile, as it always did.
  std::optional<GridCellError> Store(ProfileTable& table) const;

  // Column widths for a grid `gridWidth` wide, each rounded half to even.
  std::vector<int> ColumnWidths(double gridWidth) const;

  std::string editText;  // the edit box Text1
  int currentRow = 1;
  int currentColumn = 1;

 private:
  // Row `row` of the table with the mode its Code cell shows, if any.
  ProfilePoint RowAsShown(const ProfileTable& table, int row) const;

  ProfileGridLayout layout_;
  std::vector<std::vector<std::string>> cells_;
  std::vector<std::vector<std::string>> loaded_;  // each cell as the table last filled it
  float shownUnits_ = kEnglishUnits;  // the units of the table last filled in
};

// The editor's Update: the grid into the table, or the cell that could not
// be stored named in a warning box titled `title` (none without a window)
// and the table left as it was. True when stored.
bool StoreGridOrSay(const ProfileGrid& grid, ProfileTable& table, OperatorDialogs* dialogs, const char* title);

}  // namespace qtx::setup
