#pragma once
// The Help menu's boxes as the three programs show them: the About box built
// from the edition's row (shared/core/edition_table.h), the key list, the
// news box and the help file. A program describes its Help menu as one
// HelpMenu and its handlers call the Show functions.
#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>

#include "shared/core/edition_table.h"
#include "shared/core/operator_dialogs.h"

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

// A program's own About row of an edition, in place of the shared one.
struct OwnAboutRow {
  int edition;  // 1 to 12
  AboutRow row;
};

inline constexpr const char* kVersion214 = "   QTX-4 Windows '98/Xp 32 bit Ver. 2.14, 5/1/2005 ";
inline constexpr const char* kVersion212 = "   QTX-4 Windows '98/Xp 32 bit Ver. 2.12, 9/1/2004 ";
inline constexpr const char* kVersion211 = "   QTX-4 Windows '98/Xp 32 bit Ver. 2.11, 9/1/2003 ";
inline constexpr const char* kDemoVersion214 = "   QTX-4 Windows '98/Xp 32 bit Demo Ver. 2.14, 11/1/2005 ";
inline constexpr const char* kDemoVersion20 = "   QTX-4 Windows '98/Xp 32 bit Demo Ver. 2.0, 2/1/2002 ";

// The About rows by edition code 1 to 12 as the programs share them, with a
// program's `own` rows in their place. The demo editions 2 and 4 name no
// update site; the dealers' editions 1 to 8 send operators to the dealer's
// web site, the maker's 9 to 12 to the maker's.
constexpr std::array<AboutRow, 12> AboutRowsWith(std::initializer_list<OwnAboutRow> own) {
  std::array<AboutRow, 12> rows{{
      {kVersion214, UpdatesLine::FirmWeb},
      {kDemoVersion20, UpdatesLine::None},
      {kVersion212, UpdatesLine::FirmWeb},
      {kDemoVersion20, UpdatesLine::None},
      {kVersion214, UpdatesLine::FirmWeb},
      {kDemoVersion20, UpdatesLine::FirmWeb},
      {kVersion214, UpdatesLine::FirmWeb},
      {kDemoVersion20, UpdatesLine::FirmWeb},
      {kVersion214, UpdatesLine::MakerWeb},
      {kDemoVersion214, UpdatesLine::MakerWeb},
      {kVersion214, UpdatesLine::MakerWeb},
      {kVersion211, UpdatesLine::MakerWeb},
  }};
  for (const OwnAboutRow& r : own) rows[static_cast<std::size_t>(r.edition - 1)] = r.row;
  return rows;
}

struct AboutStyle {
  bool rightsNotice = false;  // a rights-notice line after the DLL version
};

// The About box text of an edition, lines joined by CR LF; empty for a code
// outside 1 to 12. The DLL version is written in the plain number form.
std::string AboutText(int editionCode, const AboutRow& row, float dllVersion,
                      const AboutStyle& style);

// " Keyboard Access Keys", an empty line, then the key lines.
std::string KeyboardText(std::span<const char* const> keyLines);

// The news box: heading, empty line, the news line and four line ends.
std::string WhatsNewText(const std::string& news);

// One program's Help menu.
struct HelpMenu {
  std::span<const AboutRow, 12> aboutRows;  // by edition code 1 to 12
  AboutStyle aboutStyle;
  const char* aboutTitle;     // "About the QTX-4 Digital ... Controller"
  const char* keyboardTitle;  // " Keyboard Access Keys" (or with no blank)
  std::span<const char* const> keyLines;
  const char* newsItem;   // the What's New item's control name; nullptr: none
  const char* newsTitle;  // "What's New"; nullptr: no news box
  const char* news;
  const char* helpFile;  // its name in the help folder
};

// About Software: the box of the edition, nothing for a code outside 1 to 12.
void ShowAbout(OperatorDialogs& dialogs, const HelpMenu& menu, int editionCode, float dllVersion);
void ShowKeyboard(OperatorDialogs& dialogs, const HelpMenu& menu);
void ShowWhatsNew(OperatorDialogs& dialogs, const HelpMenu& menu);
// Online Help: the help file from `helpDir`; the viewer reports a missing one.
void ShowOnlineHelp(OperatorDialogs& dialogs, const HelpMenu& menu, const std::string& helpDir);

}  // namespace qtx::setup
