// The editions' data. The firm names and the blank runs are fixed; the
// locations and contact texts are each edition's own, filled in when an
// edition is built for a dealer (empty contact texts show as empty lines).
#include "shared/core/edition_table.h"

namespace qtx {

namespace {

// Row n holds edition codes 2n + 1 and 2n + 2.
constexpr EditionRow kEditions[6] = {
    {{"Tamarix Laboratories", "", "", "", "", ""}, "TAMARIX LABORATORIES", "ASHBURY, ENGLAND",
     false, {9, 13}, FirmBlanks{4, 4}},
    {{"Ruvalo Instruments", "", "", "", "", ""}, "RUVALO INSTRUMENTS", "VERANO, ITALY", false,
     {12, 14}, FirmBlanks{6, 6}},
    {{"Oquirra Apparatus Limited", "", "", "", "", ""}, "OQUIRRA APPARATUS LTD.",
     "LINDEN, CANADA", false, {7, 3}, FirmBlanks{3, 3}},
    {{"Solmark Products", "", "", "", "", ""}, "SOLMARK PRODUCTS", "HALDEN, NORWAY", false,
     {8, 5}, FirmBlanks{3, 3}},
    {{"Tavrin Oskel, Inc.", "", "", "", "", ""}, "KELBROOK DYNAMICS", "MAPLE RIDGE, USA", true,
     {5, 14}, std::nullopt},
    {{"Pendry Associates, Inc.", "", "", "", "", ""}, "PENDRY ASSOCIATES, INC.",
     "BRIGHTON, USA", false, {3, 2}, std::nullopt},
};

constexpr MakerTexts kMaker{"", "", "   Copyright Tavrin Oskel, Inc. 2005"};

std::string Line(const EditionRow& e, std::string_view product, FirmBlanks blanks) {
  std::string text(product);
  if (e.demoProduct) text += " DEMO";
  text.append(static_cast<std::size_t>(blanks.before), ' ');
  text += e.titleFirm;
  text.append(static_cast<std::size_t>(blanks.after), ' ');
  text += e.location;
  return text;
}

}  // namespace

const EditionRow* EditionOf(int editionCode) {
  if (editionCode < 1 || editionCode > 12) return nullptr;
  return &kEditions[(editionCode - 1) / 2];
}

const MakerTexts& Maker() { return kMaker; }

std::string EditionWindowTitle(int editionCode, std::string_view product) {
  const EditionRow* e = EditionOf(editionCode);
  return e ? Line(*e, product, e->statusTitle) : std::string();
}

std::string EditionStartTitle(int editionCode, std::string_view product) {
  const EditionRow* e = EditionOf(editionCode);
  return e && e->startTitle ? Line(*e, product, *e->startTitle) : std::string();
}

std::optional<HeaderLine> EditionHeaderLine(int editionCode, std::string_view product,
                                            const HeaderPlaces& places) {
  const EditionRow* e = EditionOf(editionCode);
  if (!e) return std::nullopt;
  const HeaderPlace& place = places[static_cast<std::size_t>((editionCode - 1) / 2)];
  return HeaderLine{Line(*e, product, place.blanks), place.x, place.y};
}

}  // namespace qtx
