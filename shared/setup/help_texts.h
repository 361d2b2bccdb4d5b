#pragma once
// The Help menu's boxes as the three programs show them: the About box built
// from the edition's row, the key list and the news box. The contact texts of
// each edition are data (edition_texts.cpp), filled in per edition.
#include <string>
#include <vector>

namespace qtx::setup {

// The support contact of one firm (editions pair by firm: codes 1-2, 3-4 ...).
struct EditionFirm {
  std::string name;
  std::string street;
  std::string town;
  std::string phoneFax;
  std::string web;
  std::string email;
};

// The maker's own texts, the same in every edition.
struct MakerTexts {
  std::string web;           // the maker's web address
  std::string webHost;       // where application help is found
  std::string rightsNotice;  // holder and year
};

// The firm of an edition code 1 to 12; nothing for other codes.
const EditionFirm* FirmOfEdition(int editionCode);
const MakerTexts& Maker();

enum class UpdatesLine {
  None,                // no "Software updates: " line
  FirmWeb,             // the firm's web address
  FirmWebRunTogether,  // the same, with no line break before the help line
  MakerWeb,            // the maker's web address
};

// One program's About row of an edition.
struct AboutRow {
  const char* versionLine;
  UpdatesLine updates;
};

struct AboutStyle {
  bool rightsNotice = false;  // a rights-notice line after the DLL version
};

// The About box text of an edition, lines joined by CR LF; empty for a code
// outside 1 to 12. The DLL version is written in the plain number form.
std::string AboutText(int editionCode, const AboutRow& row, float dllVersion,
                      const AboutStyle& style);

// " Keyboard Access Keys", an empty line, then the key lines.
std::string KeyboardText(const std::vector<std::string>& keyLines);

// The news box: heading, empty line, the news line and four line ends.
std::string WhatsNewText(const std::string& news);

}  // namespace qtx::setup
