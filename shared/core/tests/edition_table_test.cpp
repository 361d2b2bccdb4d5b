/*
 * Tests the edition table. EditionOf looks up an edition by its code. The window, start and header
 * titles are built from the program's product name, the edition's firm with its own padding, and
 * its location. Unknown codes give a null edition, empty titles and no header line.
 */
#include "shared/core/edition_table.h"

#include <gtest/gtest.h>

namespace qtx {
namespace {

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

constexpr const char* kProduct = "QTX-4 TEST CONTROLLER";

TEST(EditionTable, WindowTitlesOfEveryPairWithTheProgramsProduct) {
  struct Case {
    int code;
    std::string status;  // up to the firm and the blanks after it
    std::string start;   // empty: the designed caption stays
  };
  const std::string t = kProduct;
  const Case cases[] = {
      {1, t + Blanks(9) + "TAMARIX LABORATORIES" + Blanks(13), t + Blanks(4) + "TAMARIX LABORATORIES" + Blanks(4)},
      {4, t + Blanks(12) + "RUVALO INSTRUMENTS" + Blanks(14), t + Blanks(6) + "RUVALO INSTRUMENTS" + Blanks(6)},
      {5, t + Blanks(7) + "OQUIRRA APPARATUS LTD." + Blanks(3), t + Blanks(3) + "OQUIRRA APPARATUS LTD." + Blanks(3)},
      {8, t + Blanks(8) + "SOLMARK PRODUCTS" + Blanks(5), t + Blanks(3) + "SOLMARK PRODUCTS" + Blanks(3)},
      {9, t + " DEMO" + Blanks(5) + "KELBROOK DYNAMICS" + Blanks(14), ""},
      {12, t + Blanks(3) + "PENDRY ASSOCIATES, INC." + Blanks(2), ""},
  };
  // Each expected title is completed by appending the edition's location, which must not be empty.
  for (const Case& c : cases) {
    const std::string location(EditionOf(c.code)->location);
    EXPECT_FALSE(location.empty()) << c.code;
    EXPECT_EQ(EditionWindowTitle(c.code, kProduct), c.status + location) << c.code;
    // Codes 9 and 12 have no start title, so an empty string is expected.
    EXPECT_EQ(EditionStartTitle(c.code, kProduct), c.start.empty() ? "" : c.start + location) << c.code;
  }
  // 0, 13 and -1 fall outside the table.
  for (const int code : {0, 13, -1}) {
    EXPECT_EQ(EditionOf(code), nullptr);
    EXPECT_EQ(EditionWindowTitle(code, kProduct), "");
    EXPECT_EQ(EditionStartTitle(code, kProduct), "");
    EXPECT_FALSE(EditionHeaderLine(code, kProduct, HeaderPlaces{}));
  }
  EXPECT_EQ(EditionOf(kBuiltEdition)->contact.name, "Tavrin Oskel, Inc.");
}

TEST(EditionTable, HeaderLineTakesTheProgramsBlanksAndPlaceOfThePair) {
  HeaderPlaces places{};
  // Only entries 1 and 4 are filled; the x and y expected below show that code 3 takes places[1]
  // and code 10 takes places[4].
  places[1] = {{5, 6}, 0.2, 0.04};
  places[4] = {{3, 8}, 0.12, 0.039};
  const auto ruvalo = EditionHeaderLine(3, kProduct, places);
  ASSERT_TRUE(ruvalo);
  EXPECT_EQ(ruvalo->text, "QTX-4 TEST CONTROLLER     RUVALO INSTRUMENTS      VERANO, ITALY");
  EXPECT_EQ(ruvalo->x, 0.2);
  EXPECT_EQ(ruvalo->y, 0.04);
  const auto demo = EditionHeaderLine(10, kProduct, places);
  ASSERT_TRUE(demo);
  // The code-10 header carries DEMO after the product name, like code 9's window title.
  EXPECT_EQ(demo->text, "QTX-4 TEST CONTROLLER DEMO   KELBROOK DYNAMICS        MAPLE RIDGE, USA");
  EXPECT_EQ(demo->x, 0.12);
}

}  // namespace
}  // namespace qtx
