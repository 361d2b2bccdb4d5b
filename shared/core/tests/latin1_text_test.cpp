#include "shared/core/latin1_text.h"

#include <gtest/gtest.h>

namespace qtx {
namespace {

TEST(Latin1Text, UpperCaseTakesTheAccentedLettersToo) {
  EXPECT_EQ(UpperLatin1("knee, 5 hz \xE0\xE9\xF6\xFE"), "KNEE, 5 HZ \xC0\xC9\xD6\xDE");
  // Division sign, sharp s, y with diaeresis, micro and degree signs stay.
  EXPECT_EQ(UpperLatin1("\xF7\xDF\xFF\xB5\xB0"), "\xF7\xDF\xFF\xB5\xB0");
}

struct PathCase {
  const char* path;
  std::size_t count;
  const char* shown;
};

class PathTails : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathTails, CutByCharactersAndShownInLatin1) {
  EXPECT_EQ(PathTail(GetParam().path, GetParam().count), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PathTails,
    ::testing::Values(
        PathCase{" DEFAULT PROFILE", 16, " DEFAULT PROFILE"},
        PathCase{"/a/QTXFileR.1", 16, "/a/QTXFileR.1"},
        // "ü" is two bytes in the path and one character on the label.
        PathCase{"/home/j\xC3\xBCrgen/P.1", 9, "\xFCrgen/P.1"},
        // Outside Latin-1 (a CJK and an emoji): one "?" each.
        PathCase{"/d/\xE6\x97\xA5\xF0\x9F\x98\x80.1", 4, "??.1"},
        // Not UTF-8 at all: an old Latin-1 name keeps its bytes.
        PathCase{"/d/M\xFCller.1", 8, "M\xFCller.1"},
        // A cut sequence at the end.
        PathCase{"/d/x\xC3", 2, "x\xC3"}));

TEST(Latin1Text, WholePathForAFile) {
  EXPECT_EQ(PathAsLatin1("/tmp/Pr\xC3\xBC\x66ung/QTXFileR.1"), "/tmp/Pr\xFC\x66ung/QTXFileR.1");
}

}  // namespace
}  // namespace qtx
