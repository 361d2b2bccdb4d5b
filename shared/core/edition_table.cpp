// The editions' data. The firm names and the blank runs are fixed; the
// locations and contact texts are each edition's own, filled in when an
// edition is built for a dealer (empty contact texts show as empty lines).
#include "shared/core/edition_table.h"

#include <string>

#include "shared/core/operator_dialogs.h"

namespace qtx {

namespace {

// The maker's town: its own edition's captions and headers write it in
// capitals, the Origin box as a sentence does.
constexpr std::string_view kMakerLocation = "MAPLE RIDGE, USA";
constexpr std::string_view kOrigin =
    "This product was designed and manufactured by Tavrin Oskel, Inc, Maple Ridge, USA.";

constexpr char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr bool NamesTown(std::string_view text, std::string_view location) {
  // The sentence ends with the location and a full stop.
  if (text.size() < location.size() + 1) return false;
  const std::string_view end = text.substr(text.size() - location.size() - 1, location.size());
  for (std::size_t i = 0; i < location.size(); ++i) {
    if (Upper(end[i]) != location[i]) return false;
  }
  return true;
}
static_assert(NamesTown(kOrigin, kMakerLocation), "one town for the maker");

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
    {{"Tavrin Oskel, Inc.", "", "", "", "", ""}, "KELBROOK DYNAMICS", kMakerLocation, true,
     {5, 14}, std::nullopt},
    {{"Pendry Associates, Inc.", "", "", "", "", ""}, "PENDRY ASSOCIATES, INC.",
     "BRIGHTON, USA", false, {3, 2}, std::nullopt},
};

constexpr MakerTexts kMaker{"", "", "   Copyright Tavrin Oskel, Inc. 2005", kOrigin};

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

void ShowOriginBox(OperatorDialogs* dialogs) {
  if (dialogs) dialogs->MessageBox(std::string(kMaker.origin), MsgButtons::Ok, MsgIcon::None, "Origin");
}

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
