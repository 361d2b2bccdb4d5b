#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qtx {

// Float to whole number: nearest, halves to the even neighbour (2.5 -> 2,
// 3.5 -> 4). Values come from files and operator entries, so anything outside
// the type is clamped to its limits and NaN gives 0 rather than undefined
// behaviour.
std::int16_t RoundToInt16(double value);
std::int32_t RoundToInt32(double value);

// The old Int(x): the largest whole number not above x (Int(-2.5) = -3).
double IntFloor(double value);

// A label number in a digit pattern: "0" a digit always shown, "#" a digit
// shown only when significant, "." the decimal point (always written), any
// other character copied as it stands. The value is rounded half away from
// zero to the pattern's decimals; integer digits beyond the pattern are all
// shown; a negative value that does not round to zero gets "-" in front.
//   "#.##" of 0.456 -> ".46"    "0.00" of 0.456 -> "0.46"
//   "###0" of 12.6  -> "13"     "##.#" of 0     -> "."
//   "####.#" of 100 -> "100."   "###.0#" of 1   -> "1.0"
std::string FormatPattern(double value, std::string_view pattern);

// The list number form with `significantDigits` digits (7 for single, 15 for
// double precision): "." as decimal point, "-" for negatives and no sign
// otherwise, no zero before the point (.5, -.25), no point for whole values,
// trailing fractional zeros dropped, exponent form "1E-04" / "1.5E+07" when
// the decimal exponent is below -3 or reaches significantDigits.
// Not-finite values give "NaN", "Inf" or "-Inf" (list text writers refuse them).
std::string ListNumber(double value, int significantDigits);
// The signed number form: the list number form with one blank in front of a
// value that is not negative (" .5", "-.25", " 0").
std::string SignedListNumber(double value, int significantDigits);

// The plain number-to-text form: the list number form with 7 digits.
std::string PlainNumber(double value);
// The Str form: the plain form with one leading blank when not negative.
std::string StrNumber(double value);
// A number as a message puts it before a person: the plain form with a
// zero before a leading decimal point (0.1, -0.25, 1E-04).
std::string ReadableNumber(double value);

// The single that a list text file gives back for `value` once written: the
// nearest single to its seven digits (1999.9999 comes back as 2000). Taking
// it again gives the same single. Not-finite values come back as they are.
float SingleAsListed(float value);

// Whether a single holds `v` (rounding aside): finite and within its range.
bool FitsSingle(double v);

// Invariant number rules: blanks/tabs around, optional sign, digits with an
// optional "." (at least one digit in all), optional exponent ("E" or "e",
// optional sign, digits). Nothing for anything else. A number too large for
// a double gives +-infinity (callers compare it against their range); one too
// small gives zero.
std::optional<double> ParseNumber(std::string_view text);

// A number typed into an input box: the invariant rules, with the desktop's
// regional decimal separator taken as well as "." (one or the other, once).
// No digit grouping: on a German desktop "0,9" and "0.9" are both 0.9.
std::optional<double> ParseEntryNumber(std::string_view text, char decimalSeparator);

}  // namespace qtx
