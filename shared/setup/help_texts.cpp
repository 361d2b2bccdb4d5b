/*
 * Assembles the Help menu's message texts as strings joined by CR LF and shows them through
 * OperatorDialogs. AboutText takes the firm's contact lines from the edition row and the maker's
 * texts from Maker(). The Show functions take their inputs from a program's HelpMenu and hand the
 * finished text to a message box.
 */
#include "shared/setup/help_texts.h"

#include "shared/core/numbers.h"

namespace qtx::setup {

namespace {
constexpr const char* kCrLf = "\r\n";
}

std::string AboutText(int editionCode, const AboutRow& row, float dllVersion,
                      const AboutStyle& style) {
  const EditionRow* edition = EditionOf(editionCode);
  if (!edition) return {};
  const EditionContact* firm = &edition->contact;
  const MakerTexts& maker = Maker();
  std::string t;
  // Each call appends one text and then CR LF, so line("") adds an empty line.
  auto line = [&t](std::string_view s) { (t += s) += kCrLf; };
  line(row.versionLine);
  line("   DLL Version " + PlainNumber(dllVersion));
  if (style.rightsNotice) line(maker.rightsNotice);
  line("");
  line("For Support Contact:");
  line("");
  line(firm->name);
  line(firm->street);
  line(firm->town);
  line(firm->phoneFax);
  line("");
  line("Web Site: " + std::string(firm->web));
  line("E-Mail address: " + std::string(firm->email));
  switch (row.updates) {
    case UpdatesLine::None:
      break;
    case UpdatesLine::FirmWeb:
      line("Software updates: " + std::string(firm->web));
      break;
    // No CR LF here, so the help line that follows sits on the same line as the update address.
    case UpdatesLine::FirmWebRunTogether:
      t += "Software updates: " + std::string(firm->web);
      break;
    case UpdatesLine::MakerWeb:
      line("Software updates: " + std::string(maker.web));
      break;
  }
  // The help line is the last line and gets no trailing CR LF.
  t += "Application Help @ " + std::string(maker.webHost);
  return t;
}

std::string KeyboardText(std::span<const char* const> keyLines) {
  std::string t = std::string(" Keyboard Access Keys") + kCrLf + kCrLf;
  for (std::size_t i = 0; i < keyLines.size(); ++i) {
    // CR LF goes between key lines only; none follows the last one.
    if (i) t += kCrLf;
    t += keyLines[i];
  }
  return t;
}

std::string WhatsNewText(const std::string& news) {
  return std::string(" What's New In This Version") + kCrLf + kCrLf + news + kCrLf + kCrLf + kCrLf +
         kCrLf;
}

void ShowAbout(OperatorDialogs& dialogs, const HelpMenu& menu, int editionCode, float dllVersion) {
  if (!EditionOf(editionCode)) return;
  // The EditionOf check above comes first, so the row index editionCode - 1 is only taken for a
  // code that has an edition.
  const AboutRow& row = menu.aboutRows[static_cast<std::size_t>(editionCode - 1)];
  dialogs.MessageBox(AboutText(editionCode, row, dllVersion, menu.aboutStyle), MsgButtons::Ok,
                     MsgIcon::None, menu.aboutTitle);
}

void ShowKeyboard(OperatorDialogs& dialogs, const HelpMenu& menu) {
  dialogs.MessageBox(KeyboardText(menu.keyLines), MsgButtons::Ok, MsgIcon::None, menu.keyboardTitle);
}

void ShowWhatsNew(OperatorDialogs& dialogs, const HelpMenu& menu) {
  if (!menu.newsTitle) return;
  dialogs.MessageBox(WhatsNewText(menu.news), MsgButtons::Ok, MsgIcon::None, menu.newsTitle);
}

void ShowOnlineHelp(OperatorDialogs& dialogs, const HelpMenu& menu, const std::string& helpDir) {
  dialogs.ShowHelp(helpDir + "/" + menu.helpFile);
}

}  // namespace qtx::setup
