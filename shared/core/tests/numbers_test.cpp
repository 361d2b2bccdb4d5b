/*
 * Tests number helpers: saturating round-half-to-even conversion to 16- and 32-bit integers,
 * floor, formatting by '#' and '0' patterns, list-number text that drops the leading zero and
 * turns to exponent form at the ends of the range, a single's round trip through seven-digit text,
 * and parsers for invariant and regional text. Each test stands alone; the parameterised suites
 * supply PrintTo overloads so a failing case is named by its inputs.
 */
#include "shared/core/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace qtx {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(RoundToInt, HalvesGoToEvenAndOutOfRangeSaturates) {
  struct Case {
    double value;
    std::int16_t expected;
  };
  // Halves go to the even neighbour, and a result outside the type saturates: 32767.5 rounds to
  // 32768, which is clamped to 32767. NaN gives 0.
  const Case cases[] = {
      {2.5, 2},           {3.5, 4},           {-2.5, -2},         {-3.5, -4},       {0.5, 0},
      {1.5, 2},           {2.4999, 2},        {-0.6, -1},         {32767.4, 32767}, {32767.5, 32767},
      {40000, 32767},     {-32768.5, -32768}, {-40000, -32768},   {1e300, 32767},   {-kInf, -32768},
      {kInf, 32767},      {kNaN, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundToInt16(c.value), c.expected) << c.value;

  constexpr auto kMax32 = std::numeric_limits<std::int32_t>::max();
  constexpr auto kMin32 = std::numeric_limits<std::int32_t>::min();
  EXPECT_EQ(RoundToInt32(2.5), 2);
  EXPECT_EQ(RoundToInt32(-70000.5), -70000);
  // 2147483646.5 halves to the even 2147483646 and stays in range, while 2147483647.5 would round
  // to 2147483648 and saturates.
  EXPECT_EQ(RoundToInt32(2147483646.5), 2147483646);
  EXPECT_EQ(RoundToInt32(2147483647.5), kMax32);
  EXPECT_EQ(RoundToInt32(3e9), kMax32);
  EXPECT_EQ(RoundToInt32(-2147483648.5), kMin32);
  EXPECT_EQ(RoundToInt32(-3e9), kMin32);
  EXPECT_EQ(RoundToInt32(kInf), kMax32);
  EXPECT_EQ(RoundToInt32(kNaN), 0);
}

TEST(IntFloor, IsTheLargestWholeNumberNotAbove) {
  EXPECT_EQ(IntFloor(2.5), 2.0);
  // Floor goes toward negative infinity, so -2.5 gives -3 rather than the truncated -2.
  EXPECT_EQ(IntFloor(-2.5), -3.0);
  EXPECT_EQ(IntFloor(-3.0), -3.0);
  EXPECT_EQ(IntFloor(0.999), 0.0);
}

struct PatternCase {
  const char* pattern;
  double value;
  const char* expected;
};

// GoogleTest finds this overload to print a parameter value when a case fails.
void PrintTo(const PatternCase& c, std::ostream* out) { *out << '"' << c.pattern << "\" of " << c.value; }

class FormatPatternTest : public testing::TestWithParam<PatternCase> {};

TEST_P(FormatPatternTest, FormatsAsLabelsShowThem) {
  const PatternCase& c = GetParam();
  EXPECT_EQ(FormatPattern(c.value, c.pattern), c.expected) << c.pattern << " of " << c.value;
}

// '#' prints no digit for a zero, so "##.#" of 0 is "."; '0' forces a digit; integer digits beyond
// the pattern all appear; the point stays with no fraction after it; halves round away from zero,
// -12.25 to -12.3; a value rounding to zero loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Patterns, FormatPatternTest,
    testing::Values(PatternCase{"###.##", 0.5, ".5"}, PatternCase{"#.##", 0.456, ".46"},
                    PatternCase{"0.00", 0.456, "0.46"}, PatternCase{"###0", 12.6, "13"},
                    PatternCase{"##.#", 0, "."}, PatternCase{"##.####", 0.01234, ".0123"},
                    PatternCase{"####.#", 100, "100."}, PatternCase{"####.#", 5, "5."},
                    PatternCase{"###.##", 0.1, ".1"}, PatternCase{"###.0#", 1, "1.0"},
                    PatternCase{"###.0#", 1.234, "1.23"}, PatternCase{"###.00", 2.5, "2.50"},
                    PatternCase{"#", 0, ""}, PatternCase{"0", 0, "0"}, PatternCase{"0", -0.4, "0"},
                    // more integer digits than the pattern has: all shown
                    PatternCase{"#", 123456, "123456"}, PatternCase{"##.#", 98765.43, "98765.4"},
                    PatternCase{"##.#", -12.25, "-12.3"}, PatternCase{"###.##", -1.255, "-1.26"},
                    PatternCase{"###.##", 1.005, "1.01"}, PatternCase{"0.0", 9.96, "10.0"},
                    PatternCase{"#.#", 0.96, "1."}, PatternCase{"###.##", -0.001, "."},
                    PatternCase{"-##.#", 6, "-6."}, PatternCase{"####", 12345.5, "12346"},
                    PatternCase{"##.##", 1e20, "100000000000000000000."}, PatternCase{"", 0.5, ".5"}));

struct ListNumberCase {
  double value;
  int digits;
  const char* expected;
};

void PrintTo(const ListNumberCase& c, std::ostream* out) { *out << c.value << " in " << c.digits << " digits"; }

class ListNumberTest : public testing::TestWithParam<ListNumberCase> {};

TEST_P(ListNumberTest, WritesTheListNumberForm) {
  const ListNumberCase& c = GetParam();
  EXPECT_EQ(ListNumber(c.value, c.digits), c.expected) << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ListNumberTest,
    testing::Values(ListNumberCase{0.5, 7, ".5"}, ListNumberCase{-0.25, 7, "-.25"}, ListNumberCase{10, 7, "10"},
                    ListNumberCase{0, 7, "0"}, ListNumberCase{-0.0, 15, "0"}, ListNumberCase{25088, 7, "25088"},
                    ListNumberCase{1.0f / 3.0f, 7, ".3333333"}, ListNumberCase{0.1f, 7, ".1"},
                    ListNumberCase{0.1, 15, ".1"}, ListNumberCase{2.0 / 3.0, 15, ".666666666666667"},
                    ListNumberCase{1e-4, 7, "1E-04"}, ListNumberCase{1e-4f, 7, "1E-04"},
                    ListNumberCase{1e-4, 15, "1E-04"}, ListNumberCase{0.001, 7, ".001"},
                    ListNumberCase{1.5e-5, 7, "1.5E-05"}, ListNumberCase{1e7f, 7, "1E+07"},
                    ListNumberCase{9999999, 7, "9999999"}, ListNumberCase{9.9999999, 7, "10"},
                    ListNumberCase{-1.25e10, 7, "-1.25E+10"}, ListNumberCase{123456789012345, 15, "123456789012345"},
                    ListNumberCase{1e15, 15, "1E+15"}, ListNumberCase{1e100, 15, "1E+100"},
                    ListNumberCase{1.5e-300, 15, "1.5E-300"}, ListNumberCase{123.456f, 7, "123.456"},
                    ListNumberCase{-401, 15, "-401"}));

TEST(NumberForms, SignedPlainAndStrForms) {
  // The signed form puts a space before a non-negative number; StrNumber does likewise, while
  // PlainNumber adds nothing.
  EXPECT_EQ(SignedListNumber(0.5, 7), " .5");
  EXPECT_EQ(SignedListNumber(-0.25, 7), "-.25");
  EXPECT_EQ(SignedListNumber(0, 15), " 0");
  EXPECT_EQ(PlainNumber(53), "53");
  EXPECT_EQ(PlainNumber(1.0 / 3.0), ".3333333");
  EXPECT_EQ(PlainNumber(-0.5), "-.5");
  EXPECT_EQ(StrNumber(53), " 53");
  EXPECT_EQ(StrNumber(-1), "-1");
  EXPECT_EQ(ListNumber(kNaN, 7), "NaN");
  EXPECT_EQ(ListNumber(-kInf, 7), "-Inf");
}

TEST(NumberForms, ReadableNumberHasAZeroBeforeItsPoint) {
  EXPECT_EQ(ReadableNumber(0.1), "0.1");
  EXPECT_EQ(ReadableNumber(-0.25), "-0.25");
  EXPECT_EQ(ReadableNumber(1961.4f), "1961.4");
  EXPECT_EQ(ReadableNumber(0), "0");
  EXPECT_EQ(ReadableNumber(1e-4), "1E-04");
}

// A setting taken as a file keeps it is kept by the next save and open as
// it stands: singles from the smallest to the largest by a walk over their
// bit patterns, and those beside each power of two, where the spacing of
// singles changes and may exceed that of seven digits.
TEST(SingleAsListed, IsWhatASaveKeepsAndASecondTakingKeeps) {
  // 1999.9999f lists as "2000" at seven digits, so reading the text back gives 2000.0f.
  EXPECT_EQ(SingleAsListed(1999.9999f), 2000.0f);
  EXPECT_EQ(SingleAsListed(0.10098001f), 0.10098f);
  EXPECT_EQ(SingleAsListed(0.1f), 0.1f);
  EXPECT_TRUE(std::isnan(SingleAsListed(std::numeric_limits<float>::quiet_NaN())));
  EXPECT_EQ(SingleAsListed(-std::numeric_limits<float>::infinity()), -std::numeric_limits<float>::infinity());
  std::vector<std::uint32_t> patterns;
  // A fixed stride samples bit patterns from the smallest positive single up to, but not
  // including, the pattern of infinity.
  for (std::uint32_t bits = 1; bits < 0x7F800000u; bits += 0x3F3B1) patterns.push_back(bits);
  // Adding 0x00800000 raises the exponent by one, so each power is the first pattern of a new
  // power of two.
  for (std::uint32_t power = 0x00800000u; power < 0x7F800000u; power += 0x00800000u) {
    // Eight patterns on each side of each power-of-two boundary.
    for (std::uint32_t k = 0; k < 8; ++k) patterns.insert(patterns.end(), {power + k, power - 1 - k});
  }
  int changed = 0;
  for (const std::uint32_t bits : patterns) {
    for (const float sign : {1.0f, -1.0f}) {
      float v = 0;
      // memcpy reinterprets the bit pattern as a float without breaking aliasing rules.
      std::memcpy(&v, &bits, sizeof v);
      v *= sign;
      const float kept = SingleAsListed(v);
      // Listing must settle after one pass, and must not change the seven-digit text of the value.
      ASSERT_EQ(SingleAsListed(kept), kept) << ListNumber(v, 9);
      ASSERT_EQ(ListNumber(kept, 7), ListNumber(v, 7)) << ListNumber(v, 9);
      if (kept != v) ++changed;
    }
  }
  // Requires at least one value to change, so a SingleAsListed that returned its input unchanged
  // would fail.
  EXPECT_GT(changed, 0);
}

TEST(ParseNumber, AcceptsTheInvariantNumberRules) {
  struct Case {
    const char* text;
    double expected;
  };
  // Surrounding whitespace, a sign, a missing integer or fraction part and either exponent letter
  // are accepted; overflow yields infinity and underflow zero rather than a refusal.
  const Case cases[] = {
      {".5", 0.5},   {"0.5", 0.5},   {"5E-01", 0.5}, {"5e-1", 0.5},   {"1E-04", 1e-4},    {"  -2.5 ", -2.5},
      {"+3", 3},     {"\t7\t", 7},   {"5.", 5},      {"-.25", -0.25}, {"1e+3", 1000},     {"007", 7},
      {"1e400", kInf}, {"-1e400", -kInf}, {"1e-400", 0}, {"0e999999", 0}, {"0.000001e300", 1e294},
  };
  for (const Case& c : cases) {
    const auto value = ParseNumber(c.text);
    ASSERT_TRUE(value.has_value()) << c.text;
    EXPECT_EQ(*value, c.expected) << c.text;
  }
}

TEST(ParseNumber, RefusesAnythingElse) {
  // Refused: empty or whitespace-only text, a lone sign or point, a comma, an unfinished exponent,
  // trailing text, hex, the words inf and nan, inner spaces, doubled signs and a second point.
  for (const char* text : {"", " ", "-", ".", "+.", "abc", "1,5", "1e", "1e+", "12abc", "0x10", "inf", "nan",
                           "1 2", "--1", "E5", "1.2.3"}) {
    EXPECT_FALSE(ParseNumber(text).has_value()) << '"' << text << '"';
  }
}

TEST(ParseEntryNumber, TakesTheRegionalSeparatorOrThePoint) {
  struct Case {
    const char* text;
    char separator;
    std::optional<double> expected;
  };
  // Either the given separator or the point is accepted, but not both in one text, and only once;
  // with '.' as the separator a comma is refused.
  const Case cases[] = {
      {"0,9", ',', 0.9},          {" ,5 ", ',', 0.5},        {"0.9", ',', 0.9},
      {"1,5E3", ',', 1500},       {"-2,25", ',', -2.25},     {"1.000,5", ',', std::nullopt},
      {"0,,9", ',', std::nullopt}, {"1,2,3", ',', std::nullopt}, {"0,9", '.', std::nullopt},
      {"0.9", '.', 0.9},          {"abc", ',', std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseEntryNumber(c.text, c.separator), c.expected) << c.text << " " << c.separator;
  }
}

}  // namespace
}  // namespace qtx
