/*
 * Converts between doubles and their text forms, and rounds doubles to whole numbers. ToDecimal
 * turns a magnitude into scientific digits and an exponent through to_chars. ListNumber lays those
 * digits out as plain or exponent text, and FormatPattern first rounds them with RoundToPlaces and
 * then fills the pattern's slots. ParseNumber checks the syntax by hand, leaves the conversion to
 * from_chars, and decides the result of an out-of-range number from the digits itself. The
 * rounders saturate at the target type's limits.
 */
#include "shared/core/numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace qtx {
namespace {

// 2.5 has floor 2, an even number, so it stays 2; 3.5 goes up to 4. For -2.5 the floor is -3,
// fmod(-3, 2) is -1, so the result is -2.
double RoundHalfEven(double value) {
  const double lower = std::floor(value);
  const double fraction = value - lower;
  if (fraction > 0.5) return lower + 1.0;
  if (fraction < 0.5) return lower;
  return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

template <typename Int>
Int RoundSaturating(double value) {
  // NaN is handled first because every comparison with it is false and casting it to an integer is
  // undefined.
  if (std::isnan(value)) return 0;
  const double rounded = RoundHalfEven(value);
  constexpr double kLow = static_cast<double>(std::numeric_limits<Int>::min());
  constexpr double kHigh = static_cast<double>(std::numeric_limits<Int>::max());
  if (rounded <= kLow) return std::numeric_limits<Int>::min();
  if (rounded >= kHigh) return std::numeric_limits<Int>::max();
  return static_cast<Int>(rounded);
}

// A positive finite value as decimal digits d1 d2 ... with value
// d1.d2d3... x 10^exponent. to_chars keeps this free of the C locale, which a
// Qt program sets from the environment.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// ToDecimal(1234.5, 3): to_chars writes "1.23e+03", which gives digits "123" and exponent 3. The
// "+" is skipped because from_chars does not accept a leading plus.
Decimal ToDecimal(double magnitude, int significantDigits) {
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                    std::chars_format::scientific, significantDigits - 1);
  const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
  const std::size_t e = text.find('e');
  Decimal decimal;
  for (char c : text.substr(0, e)) {
    if (c != '.') decimal.digits.push_back(c);
  }
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(),
                  decimal.exponent);
  return decimal;
}

std::string NotFinite(double value) {
  if (std::isnan(value)) return "NaN";
  return value > 0 ? "Inf" : "-Inf";
}

// Digit at decimal place `place` (0 units, -1 tenths, ...) of a Decimal.
char DigitAt(const Decimal& d, int place) {
  // For digits "123" and exponent 3, place 2 (hundreds) gives index 1, the digit '2'. Places
  // outside the digits read as '0'.
  const int index = d.exponent - place;
  if (index < 0 || index >= static_cast<int>(d.digits.size())) return '0';
  return d.digits[static_cast<std::size_t>(index)];
}

// Rounds half away from zero at `decimals` places, working on the value's
// 15-digit decimal form so that 1.005 rounds as it reads, not as it is stored.
Decimal RoundToPlaces(double magnitude, int decimals) {
  if (magnitude == 0.0) return {"0", 0};
  Decimal d = ToDecimal(magnitude, 15);
  // keep is the number of digits that stay. 2.675 reads as "267500000000000" with exponent 0; with
  // 2 decimals keep is 3, the next digit is '5', and "267" becomes "268", that is 2.68.
  const int keep = d.exponent + 1 + decimals;
  if (keep >= static_cast<int>(d.digits.size())) return d;
  // keep below zero means the value lies under half of the last kept place (0.0004 to 2 decimals).
  // When keep is 0 (0.006 to 2 decimals), the carry alone makes "1" at exponent -2, giving 0.01.
  if (keep < 0) return {"0", 0};
  const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    int i = keep - 1;
    for (; i >= 0; --i) {
      char& c = d.digits[static_cast<std::size_t>(i)];
      if (c == '9') {
        c = '0';
      } else {
        ++c;
        break;
      }
    }
    // A carry through every digit adds a leading 1: 9.99 to 1 decimal becomes "00" plus carry,
    // then "100" at exponent 1, which is 10.0.
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.exponent;
    }
  }
  if (d.digits.empty()) return {"0", 0};
  return d;
}

bool IsPlaceholder(char c) { return c == '#' || c == '0'; }

}  // namespace

std::int16_t RoundToInt16(double value) { return RoundSaturating<std::int16_t>(value); }
std::int32_t RoundToInt32(double value) { return RoundSaturating<std::int32_t>(value); }
double IntFloor(double value) { return std::floor(value); }

bool FitsSingle(double v) {
  return std::isfinite(v) && std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max());
}

std::string ListNumber(double value, int significantDigits) {
  if (!std::isfinite(value)) return NotFinite(value);
  if (value == 0.0) return "0";
  const int digitsWanted = std::clamp(significantDigits, 1, 17);
  Decimal d = ToDecimal(std::fabs(value), digitsWanted);
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();

  std::string text = value < 0 ? "-" : "";
  const int e = d.exponent;
  // With 7 digits, 15000000 has exponent 7 and gives "1.5E+07", and 0.0001 has exponent -4 and
  // gives "1E-04". The exponent always takes at least two digits.
  if (e < -3 || e >= digitsWanted) {
    text += d.digits[0];
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    const int magnitude = std::abs(e);
    text += e < 0 ? "E-" : "E+";
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
  } else if (e >= 0) {
    const auto whole = static_cast<std::size_t>(e + 1);
    std::string integer = d.digits.substr(0, std::min(whole, d.digits.size()));
    integer.resize(whole, '0');
    text += integer;
    if (d.digits.size() > whole) text += "." + d.digits.substr(whole);
  } else {
    // 0.025 has exponent -2, so one zero goes between the point and the digits: ".025".
    text += "." + std::string(static_cast<std::size_t>(-e - 1), '0') + d.digits;
  }
  return text;
}

std::string SignedListNumber(double value, int significantDigits) {
  const std::string text = ListNumber(value, significantDigits);
  // Every value that is not negative gets the blank, including "NaN" and "Inf".
  return text.front() == '-' ? text : " " + text;
}

std::string PlainNumber(double value) { return ListNumber(value, 7); }
std::string StrNumber(double value) { return SignedListNumber(value, 7); }

std::string ReadableNumber(double value) {
  std::string text = PlainNumber(value);
  const std::size_t point = text.front() == '-' ? 1 : 0;
  // The zero goes after any sign: "-.25" becomes "-0.25".
  if (text[point] == '.') text.insert(point, 1, '0');
  return text;
}

float SingleAsListed(float value) {
  if (!std::isfinite(value)) return value;
  // The text is parsed back; if that parse fails, the value is returned as it was.
  return static_cast<float>(ParseNumber(ListNumber(value, 7)).value_or(value));
}

std::string FormatPattern(double value, std::string_view pattern) {
  if (!std::isfinite(value)) return NotFinite(value);
  const std::size_t point = pattern.find('.');
  const std::string_view intPattern = pattern.substr(0, point);
  const std::string_view fracPattern =
      point == std::string_view::npos ? std::string_view{} : pattern.substr(point + 1);
  const auto intSlots = static_cast<int>(std::count_if(intPattern.begin(), intPattern.end(), IsPlaceholder));
  const auto decimals = static_cast<int>(std::count_if(fracPattern.begin(), fracPattern.end(), IsPlaceholder));
  // A pattern with no placeholder and no point falls back to the plain 7-digit form.
  if (intSlots == 0 && decimals == 0 && point == std::string_view::npos) return PlainNumber(value);

  const Decimal d = RoundToPlaces(std::fabs(value), decimals);
  std::string integer;
  for (int place = std::max(d.exponent, 0); place >= 0; --place) integer += DigitAt(d, place);
  // Leading zeros are stripped, so a value below 1 has no integer digits unless a "0" slot asks
  // for them.
  integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
  std::string fraction;
  for (int place = -1; place >= -decimals; --place) fraction += DigitAt(d, place);
  // A value that rounds to zero gets no minus sign: -0.004 with "0.00" gives "0.00".
  const bool isZero = integer.empty() && fraction.find_first_not_of('0') == std::string::npos;

  // Integer digits: a "0" slot forces every slot to its right; extra digits
  // all go to the leftmost slot.
  int required = 0;
  for (int i = 0, slot = 0; i < static_cast<int>(intPattern.size()); ++i) {
    if (!IsPlaceholder(intPattern[static_cast<std::size_t>(i)])) continue;
    if (intPattern[static_cast<std::size_t>(i)] == '0') {
      // "##0.0" has its first "0" in the third of three slots, so at least one integer digit is
      // shown: 0.5 gives "0.5".
      required = intSlots - slot;
      break;
    }
    ++slot;
  }
  if (static_cast<int>(integer.size()) < required) {
    integer.insert(0, static_cast<std::size_t>(required) - integer.size(), '0');
  }
  std::string intText;
  std::size_t remaining = integer.size();
  int slotsLeft = intSlots;
  // Slots are filled right to left, and the leftmost slot takes every remaining digit: "#0" of
  // 1234 gives "1234".
  for (auto it = intPattern.rbegin(); it != intPattern.rend(); ++it) {
    if (!IsPlaceholder(*it)) {
      intText.insert(0, 1, *it);
      continue;
    }
    --slotsLeft;
    if (slotsLeft == 0) {
      intText.insert(0, integer.substr(0, remaining));
      remaining = 0;
    } else if (remaining > 0) {
      intText.insert(0, 1, integer[--remaining]);
    }
  }
  // With no integer slot, the integer digits follow any literal characters of the integer part:
  // ".##" of 1.5 gives "1.5".
  if (intSlots == 0) intText += integer;

  // Fraction digits: trailing zeros vanish while they stand under "#".
  std::string fracSlots;
  for (char c : fracPattern) {
    if (IsPlaceholder(c)) fracSlots += c;
  }
  std::size_t shown = fraction.size();
  while (shown > 0 && fracSlots[shown - 1] == '#' && fraction[shown - 1] == '0') --shown;
  std::string fracText;
  std::size_t slot = 0;
  for (char c : fracPattern) {
    if (!IsPlaceholder(c)) {
      fracText += c;
    } else if (slot < shown) {
      fracText += fraction[slot++];
    } else {
      ++slot;
    }
  }

  std::string text = (value < 0 && !isZero) ? "-" : "";
  text += intText;
  if (point != std::string_view::npos) text += "." + fracText;
  return text;
}

std::optional<double> ParseNumber(std::string_view text) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);

  std::size_t i = 0;
  const auto isDigit = [&](std::size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
  bool negative = false;
  // Only the sign is noted here; it is applied to the result at the end.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t mantissaStart = i;
  int intDigits = 0;
  int fracDigits = 0;
  while (isDigit(i)) ++i, ++intDigits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (isDigit(i)) ++i, ++fracDigits;
  }
  // At least one digit is required, so "." or "+" alone gives nothing.
  if (intDigits + fracDigits == 0) return std::nullopt;
  const std::size_t mantissaEnd = i;
  long exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool expNegative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) expNegative = text[i++] == '-';
    if (!isDigit(i)) return std::nullopt;
    while (isDigit(i)) {
      // Accumulation stops growing once the exponent is already far past the double range, so a
      // long run of exponent digits cannot overflow the long.
      if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
      ++i;
    }
    if (expNegative) exponent = -exponent;
  }
  // Any trailing character, including a second point, rejects the whole text.
  if (i != text.size()) return std::nullopt;

  double value = 0.0;
  // from_chars starts after the sign, because it does not accept "+"; the earlier checks have
  // already confined the text to digits, so its inf and nan spellings never reach it.
  const auto result = std::from_chars(text.data() + mantissaStart, text.data() + text.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Decide overflow or underflow from the first significant digit's place.
    long place = 0;
    bool found = false;
    int seen = 0;
    for (std::size_t k = mantissaStart; k < mantissaEnd && !found; ++k) {
      if (text[k] == '.') continue;
      if (text[k] != '0') {
        // This is the decimal place of the first nonzero digit. For "0.001e-400" it is -3, and -3
        // + -400 is not positive, so the value is 0. "12e400" has place 1, which gives infinity.
        place = seen < intDigits ? intDigits - 1 - seen : -(seen - intDigits + 1);
        found = true;
      }
      ++seen;
    }
    // A mantissa with no nonzero digit counts as underflow and gives 0.
    value = (found && place + exponent > 0) ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

std::optional<double> ParseEntryNumber(std::string_view text, char decimalSeparator) {
  if (decimalSeparator == '.' || text.find(decimalSeparator) == std::string_view::npos) {
    return ParseNumber(text);
  }
  // Text holding both separators is refused: on a comma desktop "1.234,5" gives nothing. Every
  // regional separator is replaced, so "1,2,3" becomes "1.2.3" and fails.
  if (text.find('.') != std::string_view::npos) return std::nullopt;
  std::string invariant(text);
  std::replace(invariant.begin(), invariant.end(), decimalSeparator, '.');
  return ParseNumber(invariant);
}

}  // namespace qtx
