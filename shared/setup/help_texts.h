#pragma once
// The Help menu's boxes as the three programs show them: the About box built
// from the edition's row (shared/core/edition_table.h), the key list and the
// news box.
#include <string>
#include <vector>

#include "shared/core/edition_table.h"

namespace qtx::setup {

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
