/*
 * Keeps the profile editor's grid of text cells and converts between it and a ProfileTable. Load
 * renders each row's numbers, codes and comments behind a two-blank lead and keeps the result in
 * loaded_. Refresh compares the cells against loaded_ to tell the operator's edits from changes in
 * the table. Click copies a cell into editText and Accept writes it back; Store parses rows 1 to
 * kRows - 1 into a copy of the table, checks each point against the layout's limits, and replaces
 * the caller's table only when all rows pass. GridCellErrorText and StoreGridOrSay turn the first
 * bad cell into a message, and PointProblem lends the same range rules to file checks.
 */
#include "shared/setup/profile_grid.h"

#include <algorithm>
#include <cmath>

#include "shared/core/latin1_text.h"
#include "shared/core/numbers.h"
#include "shared/core/units.h"

namespace qtx::setup {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A number followed by more digits (".1.2", "1,5", "1/3") is none: read up
// to its end it would be another value than the one typed. A word after it
// ("10 Hz") is a unit.
bool DigitsFollow(std::string_view rest) { return std::any_of(rest.begin(), rest.end(), IsDigit); }

// Nothing when not even the first character is a digit of the radix, or
// digits of another radix follow.
std::optional<double> RadixNumber(std::string_view digits, int radix) {
  // Digits accumulate while each is below the radix, and reading stops at the first other
  // character. For example, "1F" in radix 16 gives 31; "19" in radix 8 stops at the 9, a decimal
  // digit, so it gives nothing; "7A" in radix 8 gives 7, since A is no decimal digit.
  double value = 0;
  bool any = false;
  std::size_t used = 0;
  for (char c : digits) {
    int d = -1;
    if (IsDigit(c))
      d = c - '0';
    else if (c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    if (d < 0 || d >= radix) break;
    value = value * radix + d;
    any = true;
    ++used;
  }
  if (!any || DigitsFollow(digits.substr(used))) return std::nullopt;
  return value;
}

// A profile ends at the first point whose frequency or level is 0; a
// negative one is a typing slip, not a wish to end it.
bool RefusesNegatives(GridColumnKind kind) {
  return kind == GridColumnKind::Frequency || kind == GridColumnKind::Level;
}

// Spare has no column kind here, so Store never changes it.
float* ColumnOf(ProfilePoint& row, GridColumnKind kind) {
  switch (kind) {
    case GridColumnKind::Frequency:
      return &row.Frequency;
    case GridColumnKind::Level:
      return &row.Level;
    case GridColumnKind::AbortDb:
      return &row.AbortDb;
    case GridColumnKind::Code:
      return &row.Mode;
    case GridColumnKind::PointNumber:
    case GridColumnKind::Comment:
      // Columns without a stored number; callers skip the nullptr.
      return nullptr;
  }
  return nullptr;
}

constexpr const char* kLead = "  ";

// Code n, counted from 1, shows as the column's nth code text; any other value, 0 included, shows
// as four blanks. For example, 2 with codes {"A", "B"} shows "  B".
std::string CodeText(const GridColumn& col, float value) {
  for (std::size_t i = 0; i < col.codes.size(); ++i) {
    if (value == static_cast<float>(i + 1)) return kLead + col.codes[i];
  }
  return "    ";
}

// Gives "from <low> to <high>" when low is included, else "above <low> and at most <high>".
std::string Range(double low, bool lowIncluded, double high) {
  return std::string(lowIncluded ? "from " : "above ") + PlainNumber(low) + (lowIncluded ? " to " : " and at most ") +
         PlainNumber(high);
}

bool IsUnitsCode(float units) { return units == kEnglishUnits || units == kMetricUnits; }

// A point takes part only when both its frequency and its level are above 0.
bool InUse(const ProfilePoint& point) { return point.Frequency > 0 && point.Level > 0; }

// What a column may hold on this point, when it breaks the limits.
std::optional<std::string> ColumnRange(const ProfilePoint& point, int row, GridColumnKind kind,
                                       const PointLimits& limits) {
  switch (kind) {
    case GridColumnKind::Frequency:
      // A negative frequency fails here as well; 0 passes, since it ends the profile.
      if (point.Frequency >= 0 && point.Frequency <= limits.highestFrequency) return std::nullopt;
      return Range(0, true, limits.highestFrequency);
    case GridColumnKind::Level:
      if (point.Level >= 0 && point.Level <= limits.highestLevel) return std::nullopt;
      return Range(0, true, limits.highestLevel);
    case GridColumnKind::AbortDb:
      // The abort limit of an unused point is not judged, except on the layout's bandedRow, which
      // is judged even when empty.
      if (!InUse(point) && row != limits.bandedRow) return std::nullopt;
      if (point.AbortDb >= static_cast<float>(limits.lowestAbortDb) && point.AbortDb <= limits.highestAbortDb) {
        return std::nullopt;
      }
      return Range(limits.lowestAbortDb, true, limits.highestAbortDb) + " dB";
    case GridColumnKind::Code: {
      // Modes are judged only on points in use and only when the layout lists modes; the message
      // joins the modes with "or".
      if (!InUse(point) || limits.modes.empty()) return std::nullopt;
      if (std::find(limits.modes.begin(), limits.modes.end(), point.Mode) != limits.modes.end()) return std::nullopt;
      std::string codes;
      for (const float m : limits.modes) codes += (codes.empty() ? "" : " or ") + PlainNumber(m);
      return codes;
    }
    case GridColumnKind::PointNumber:
    case GridColumnKind::Comment:
      return std::nullopt;
  }
  return std::nullopt;
}

// PointProblem checks the columns in this order and reports the first one that fails.
constexpr struct {
  GridColumnKind kind;
  const char* name;
} kPointColumns[] = {{GridColumnKind::Frequency, "frequency"},
                     {GridColumnKind::Code, "mode"},
                     {GridColumnKind::Level, "level"},
                     {GridColumnKind::AbortDb, "abort limit"}};

float ValueOf(const ProfilePoint& point, GridColumnKind kind) {
  switch (kind) {
    case GridColumnKind::Frequency:
      return point.Frequency;
    case GridColumnKind::Level:
      return point.Level;
    case GridColumnKind::AbortDb:
      return point.AbortDb;
    case GridColumnKind::Code:
      return point.Mode;
    case GridColumnKind::PointNumber:
    case GridColumnKind::Comment:
      break;
  }
  return 0;
}

}  // namespace

// Returns the words that follow "The profile holds " in a file refusal, in the form "the <column>
// <value> of point <row>, which must be <range>".
std::optional<std::string> PointProblem(const ProfilePoint& point, int row, const PointLimits& limits) {
  for (const auto& column : kPointColumns) {
    if (const auto range = ColumnRange(point, row, column.kind, limits)) {
      return "the " + std::string(column.name) + " " + PlainNumber(ValueOf(point, column.kind)) + " of point " +
             std::to_string(row) + ", which must be " + *range;
    }
  }
  return std::nullopt;
}

// Blanks and tabs are removed first, so "1 000" reads as 1000. An empty or blank cell reads as 0,
// the profile's end marker.
std::optional<double> CellNumber(std::string_view text) {
  std::string s;
  s.reserve(text.size());
  for (char c : text) {
    if (c != ' ' && c != '\t') s += c;
  }
  if (s.empty()) return 0.0;
  // "&H" or "&O", in either case, selects hexadecimal or octal; any other character after "&"
  // makes the cell no number.
  if (s.size() >= 2 && s[0] == '&') {
    // Setting bit 0x20 lowercases an ASCII letter, so 'H' and 'h' match alike.
    const char prefix = static_cast<char>(s[1] | 0x20);
    const int radix = prefix == 'h' ? 16 : prefix == 'o' ? 8 : 0;
    if (radix == 0) return std::nullopt;
    return RadixNumber(std::string_view(s).substr(2), radix);
  }
  // The longest start of the text that forms a number.
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  // At least one digit is needed before or after the point: "-.5" reads, "." and "-" do not.
  if (digits == 0) return std::nullopt;
  std::size_t end = i;
  // An exponent counts only when a digit follows its optional sign: "2e" reads as 2 with "e" left
  // over as a unit word, and "2e3" reads as 2000.
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < s.size() && IsDigit(s[j])) {
      while (j < s.size() && IsDigit(s[j])) ++j;
      end = j;
    }
  }
  // For example, "1.2.3" stops after "1.2", leaving ".3", which holds a digit, so the cell is no
  // number. "10 Hz" has become "10Hz" and reads as 10.
  if (DigitsFollow(std::string_view(s).substr(end))) return std::nullopt;
  return ParseNumber(std::string_view(s).substr(0, end));
}

// Leading blanks, such as the grid's lead, are dropped but trailing ones are not, so the match
// must be exact. Match i gives code i + 1; no match gives the column's otherCode.
float CodeValue(const GridColumn& col, const std::string& text) {
  const std::size_t start = text.find_first_not_of(' ');
  const std::string code = start == std::string::npos ? std::string() : text.substr(start);
  for (std::size_t i = 0; i < col.codes.size(); ++i) {
    if (code == col.codes[i]) return static_cast<float>(i + 1);
  }
  return col.otherCode;
}


std::string GridCellErrorText(const ProfileGrid& grid, const GridCellError& bad) {
  const std::string& caption = grid.Cell(0, bad.column);
  // The column name is its row-0 caption without leading blanks. std::min turns a caption of only
  // blanks into an empty name rather than an out-of-range substr.
  const std::string column = caption.substr(std::min(caption.find_first_not_of(' '), caption.size()));
  using Problem = GridCellError::Problem;
  const std::string why = bad.problem == Problem::NotANumber ? " is not a number"
                          : bad.problem == Problem::Negative ? " is negative"
                          : bad.problem == Problem::OutOfRange ? " must be " + bad.range
                                                               : " is too large to be stored";
  // The hint about ending the profile accompanies only the NotANumber and Negative problems.
  const char* hint = bad.problem == Problem::TooLarge || bad.problem == Problem::OutOfRange
                         ? ""
                         : " An empty cell or 0 ends the profile at that point.";
  return "The value \"" + bad.text + "\" in " + column + " of point " + std::to_string(bad.row) + why +
         "." + hint + " The profile was not updated; correct the value and update again.";
}

ProfileGrid::ProfileGrid(ProfileGridLayout layout) : layout_(std::move(layout)) {
  // kRows rows, caption row 0 included; the cells stay empty until Load.
  cells_.assign(kRows, std::vector<std::string>(layout_.columns.size()));
}

const std::string& ProfileGrid::Cell(int row, int column) const {
  // at() throws std::out_of_range for a row or column outside the grid.
  return cells_.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column));
}

void ProfileGrid::SetCell(int row, int column, std::string text) {
  cells_.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column)) = std::move(text);
}

void ProfileGrid::Load(const ProfileTable& table, float units) {
  const int columns = Columns();
  // Falls back to the last column when no Comment column exists; with several, the last one wins.
  int commentColumn = columns - 1;
  for (int c = 0; c < columns; ++c) {
    if (layout_.columns[static_cast<std::size_t>(c)].kind == GridColumnKind::Comment)
      commentColumn = c;
  }
  for (int c = 0; c < columns; ++c) {
    const GridColumn& col = layout_.columns[static_cast<std::size_t>(c)];
    SetCell(0, c, col.caption);
    // Each table row is rendered behind the two-blank lead, except code cells with an unknown
    // value, which show four blanks.
    for (int r = 1; r < kRows; ++r) {
      ProfilePoint row = table[r];
      std::string text;
      if (col.kind == GridColumnKind::PointNumber) {
        text = kLead + std::to_string(r);
      } else if (col.kind == GridColumnKind::Comment) {
        text = kLead + row.Comment;
      } else if (col.kind == GridColumnKind::Code) {
        text = CodeText(col, row.Mode);
      } else {
        text = kLead + PlainNumber(*ColumnOf(row, col.kind));
      }
      SetCell(r, c, std::move(text));
    }
  }
  // Any units value other than kEnglishUnits, an unknown one included, shows the metric notes.
  const std::string* notes = units != kEnglishUnits ? layout_.metricNotes : layout_.englishNotes;
  // The notes replace the comments shown on rows 1 and 2.
  SetCell(1, commentColumn, notes[0]);
  SetCell(2, commentColumn, notes[1]);
  // Load resets the selection to row 1, column 1, and editText to the last row's comment cell.
  editText = Cell(kRows - 1, commentColumn);
  currentRow = 1;
  currentColumn = 1;
  // The snapshot that Refresh compares against to find what the operator has typed.
  loaded_ = cells_;
  shownUnits_ = units;
}

void ProfileGrid::Refresh(const ProfileTable& table, float units, const LevelUnits* levelUnits) {
  // On the first call there is nothing to merge.
  if (loaded_.empty()) return Load(table, units);
  // Typed levels are converted only on a real switch between the two known unit codes, and only
  // when a converter is given.
  const bool switched = levelUnits != nullptr && units != shownUnits_ && IsUnitsCode(units) && IsUnitsCode(shownUnits_);
  // The levels typed but not yet updated, in the new units.
  std::vector<std::vector<std::string>> typedLevels(cells_.size(), std::vector<std::string>(cells_[0].size()));
  if (switched) {
    const UnitFactors& into = FactorsInto(units, levelUnits->toEnglish);
    for (int r = 1; r < kRows; ++r) {
      for (int c = 0; c < Columns(); ++c) {
        const auto rr = static_cast<std::size_t>(r), cc = static_cast<std::size_t>(c);
        // Only Level cells the operator changed since the last load are carried over; unchanged
        // cells pick up the table's value below.
        if (layout_.columns[cc].kind != GridColumnKind::Level || cells_[rr][cc] == loaded_[rr][cc]) continue;
        // Text that is no number stays as typed, for Update to name.
        const std::optional<double> typed = CellNumber(cells_[rr][cc]);
        typedLevels[rr][cc] = cells_[rr][cc];
        // Text that parses but does not fit a float is also kept as typed, for Update to refuse as
        // too large.
        if (!typed || !FitsSingle(*typed)) continue;
        // The factor is taken for the row as shown, whose mode comes from the grid's code cell
        // even before it is stored.
        const double factor = levelUnits->levelFactor(RowAsShown(table, r), into);
        typedLevels[rr][cc] = kLead + PlainNumber(Scaled(static_cast<float>(*typed), factor));
      }
    }
  }
  ProfileGrid fresh(layout_);
  fresh.Load(table, units);
  for (std::size_t r = 0; r < cells_.size(); ++r) {
    for (std::size_t c = 0; c < cells_[r].size(); ++c) {
      const std::string& now = fresh.cells_[r][c];
      if (!typedLevels[r][c].empty()) {
        cells_[r][c] = typedLevels[r][c];
      } else if (now != loaded_[r][c] || cells_[r][c] == loaded_[r][c]) {
        cells_[r][c] = now;
      }
    }
  }
  // The fresh rendering becomes the new baseline and shownUnits_ follows; editText and the
  // selection are left as they were.
  loaded_ = std::move(fresh.cells_);
  shownUnits_ = units;
}

ProfilePoint ProfileGrid::RowAsShown(const ProfileTable& table, int row) const {
  ProfilePoint point = table[row];
  for (int c = 0; c < Columns(); ++c) {
    const GridColumn& col = layout_.columns[static_cast<std::size_t>(c)];
    if (col.kind == GridColumnKind::Code) point.Mode = CodeValue(col, Cell(row, c));
  }
  return point;
}

bool ProfileGrid::Click(int row, int column) {
  // A refused click leaves the selection and editText unchanged.
  if (row < 0 || row >= kRows || column < 0 || column >= Columns() || IsFixed(row, column)) {
    return false;
  }
  currentRow = row;
  currentColumn = column;
  editText = Cell(row, column);
  return true;
}

bool ProfileGrid::Accept() {
  // An all-blank edit is refused except in the comment column, where it clears the comment.
  // Accepted text gets the two-blank lead.
  const bool blank = editText.find_first_not_of(' ') == std::string::npos;
  const auto column = static_cast<std::size_t>(currentColumn);
  if (blank && column < layout_.columns.size() && layout_.columns[column].kind != GridColumnKind::Comment) return false;
  SetCell(currentRow, currentColumn, kLead + UpperLatin1(editText));
  return true;
}

std::optional<GridCellError> ProfileGrid::Store(ProfileTable& table) const {
  // Works on a copy, so a bad cell leaves the caller's table as it was.
  ProfileTable updated = table;
  for (int r = 1; r < kRows; ++r) {
    ProfilePoint& row = updated[r];
    for (int c = 0; c < Columns(); ++c) {
      const GridColumn& col = layout_.columns[static_cast<std::size_t>(c)];
      const GridColumnKind kind = col.kind;
      const std::string& text = Cell(r, c);
      if (kind == GridColumnKind::Code) {
        // An unknown code text stores the column's otherCode instead of failing.
        row.Mode = CodeValue(col, text);
      } else if (kind == GridColumnKind::Comment) {
        // The grid shows two blanks before each comment; storing them back
        // would make every comment grow on each open and update.
        row.Comment = (text.rfind(kLead, 0) == 0 ? text.substr(2) : text).substr(0, kCommentLength);
      } else if (float* target = ColumnOf(row, kind)) {
        using Problem = GridCellError::Problem;
        const std::optional<double> number = CellNumber(text);
        const bool positive = RefusesNegatives(kind);
        // Only frequency and level refuse text that is no number; in the abort column such text
        // stores 0.
        if (!number && positive) return GridCellError{r, c, text, Problem::NotANumber};
        const double value = number.value_or(0.0);
        // The size is checked before the sign, so a huge negative value is reported as too large.
        if (!FitsSingle(value)) return GridCellError{r, c, text, Problem::TooLarge};
        if (value < 0 && positive) return GridCellError{r, c, text, Problem::Negative};
        *target = static_cast<float>(value);
      }
    }
    // Range checks run after the whole row is parsed, because the abort and mode rules depend on
    // the row's frequency and level. The error carries the cell's text as shown.
    for (int c = 0; c < Columns(); ++c) {
      const GridColumnKind kind = layout_.columns[static_cast<std::size_t>(c)].kind;
      if (const auto range = ColumnRange(row, r, kind, layout_.limits)) {
        return GridCellError{r, c, Cell(r, c), GridCellError::Problem::OutOfRange, *range};
      }
    }
  }
  table = std::move(updated);
  return std::nullopt;
}

std::vector<int> ProfileGrid::ColumnWidths(double gridWidth) const {
  int shares = 0;
  for (const GridColumn& c : layout_.columns) shares += c.widthShare;
  std::vector<int> widths;
  for (const GridColumn& c : layout_.columns) {
    // Splits gridWidth by each column's share, rounding each width on its own, so the sum can
    // differ from gridWidth by rounding. For example, shares 1, 2, 1 of 400 give 100, 200, 100; a
    // total share of 0 divides by 1.
    widths.push_back(RoundToInt32(gridWidth * c.widthShare / (shares > 0 ? shares : 1)));
  }
  return widths;
}

bool StoreGridOrSay(const ProfileGrid& grid, ProfileTable& table, OperatorDialogs* dialogs, const char* title) {
  const auto bad = grid.Store(table);
  // Returns false on any bad cell, whether or not dialogs is given to show the message; the table
  // changes only when true is returned.
  if (!bad) return true;
  if (dialogs) dialogs->MessageBox(GridCellErrorText(grid, *bad), MsgButtons::Ok, MsgIcon::Warning, title);
  return false;
}

}  // namespace qtx::setup
