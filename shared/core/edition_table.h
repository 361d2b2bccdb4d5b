#pragma once
// The dealer editions of the controller programs, as one table: the firm of
// each pair of edition codes (odd: full edition, even: demo edition), its
// support contact, the firm's name and town as window titles and printed
// headers write them, and the blank runs of the window titles. Each program
// passes its product text ("QTX-4 DIGITAL ... CONTROLLER") and, for the
// printed header, its own blank runs and placing, which differ by program.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qtx {

// The edition these builds are made for: the maker's demo edition.
inline constexpr int kBuiltEdition = 10;

// The support contact shown in an About box.
struct EditionContact {
  std::string_view name;  // as the About box writes it ("Tavrin Oskel, Inc.")
  std::string_view street;
  std::string_view town;
  std::string_view phoneFax;
  std::string_view web;
  std::string_view email;
};

// The maker's own texts, the same in every edition.
struct MakerTexts {
  std::string_view web;           // the maker's web address
  std::string_view webHost;       // where application help is found
  std::string_view rightsNotice;  // holder and year
  // The Origin box (key W): who designed and made the product, and where;
  // the town is the one the maker's own edition names in its captions.
  std::string_view origin;
};

// Blanks before and after the firm's name in a title or header line.
struct FirmBlanks {
  int before = 0;
  int after = 0;
};

struct EditionRow {
  EditionContact contact;
  std::string_view titleFirm;  // in capitals, in window titles and headers
  std::string_view location;   // town and state or country, upper case
  bool demoProduct = false;    // " DEMO" follows the product text
  FirmBlanks statusTitle;      // the title every status update sets
  std::optional<FirmBlanks> startTitle;  // at start-up; none: the designed caption stays
};

// The row of an edition code 1 to 12; nothing for any other code.
const EditionRow* EditionOf(int editionCode);
const MakerTexts& Maker();

class OperatorDialogs;
// Key W of every program: the Origin box with the maker's origin text.
void ShowOriginBox(OperatorDialogs* dialogs);

// The window title the status panel sets: the product text, blanks, the firm,
// blanks and its location. Empty for a code outside 1 to 12.
std::string EditionWindowTitle(int editionCode, std::string_view product);
// The title SetDealerWindowTitle sets at start-up; empty when the edition
// keeps the form's designed caption.
std::string EditionStartTitle(int editionCode, std::string_view product);

// Where and with which blanks one program prints the header line of an
// edition pair on its report page (fractions of the page).
struct HeaderPlace {
  FirmBlanks blanks;
  double x = 0;
  double y = 0;
};
using HeaderPlaces = std::array<HeaderPlace, 6>;  // codes 1-2, 3-4, ... 11-12

struct HeaderLine {
  std::string text;  // product, blanks, firm, blanks, location
  double x = 0;
  double y = 0;
};
// The report header line of an edition; nothing for a code outside 1 to 12.
std::optional<HeaderLine> EditionHeaderLine(int editionCode, std::string_view product,
                                            const HeaderPlaces& places);

}  // namespace qtx
