#pragma once
// The operator's boxes and dialogs as Qt shows them.
#include <QDialog>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

#include "shared/core/operator_dialogs.h"

class QFileDialog;
class QPrinter;
class QTextBrowser;
class QWidget;

namespace qtx {

// Every box is modal to the application; the program's periodic work goes
// on behind it unless the box was opened by that work (see tick_guard.h).
// A box without a title of its own carries the program's title. A box that
// opens while another is open stands beside it (PlaceBesideOpenBoxes), so
// that both can be read.
class QtOperatorDialogs : public OperatorDialogs {
 public:
  // parent: the main window (may be set later); printer: the program's
  // printer that Printer Setup edits, or null when there is none.
  QtOperatorDialogs(QWidget* parent, std::string programTitle, QPrinter* printer = nullptr);
  ~QtOperatorDialogs() override;

  void SetParent(QWidget* parent) { parent_ = parent; }
  // Runs before any box opens: a box opened in the middle of a command or a
  // tick shows the window as the logic has left it so far (an abort's
  // stopped buttons behind its message), as the old window repainted behind
  // its boxes.
  void SetBeforeBox(std::function<void()> beforeBox) { beforeBox_ = std::move(beforeBox); }
  // Printer Setup runs this instead of the printer dialog when set (the
  // report printer's own setup, which knows where reports go); it gets the
  // dialogs' parent and the printer dialog's title.
  using PrinterSetupRunner = std::function<bool(QWidget* parent, const QString& title)>;
  void SetPrinterSetup(PrinterSetupRunner setup) { printerSetup_ = std::move(setup); }
  void SetPrinter(QPrinter* printer) { printer_ = printer; }
  // Title of the printer dialog; empty leaves the dialog's own.
  void SetPrinterSetupTitle(std::string title) { printerSetupTitle_ = std::move(title); }
  // The folder the file dialogs open in: the current folder at first, then
  // the folder of the last chosen file.
  const QString& FileDialogFolder() const { return folder_; }

  MsgAnswer MessageBox(const std::string& text, MsgButtons buttons = MsgButtons::Ok,
                       MsgIcon icon = MsgIcon::None, const std::string& title = {}) override;
  std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultText) override;
  char DecimalSeparator() const override;
  std::optional<std::string> OpenFile(const FileDialogRequest& request) override;
  std::optional<std::string> SaveFile(const FileDialogRequest& request) override;
  bool PrinterSetup() override;
  void SetClipboardText(const std::string& text) override;
  void ShowHelp(const std::string& helpFile) override;

  // The help window once ShowHelp has opened it (non-modal, reused).
  QDialog* HelpWindow() const { return help_; }
  QTextBrowser* HelpBrowser() const { return helpBrowser_; }

 private:
  QString TitleOr(const std::string& title) const;
  void BeforeBox() const {
    if (beforeBox_) beforeBox_();
  }
  std::optional<std::string> RunFileDialog(const FileDialogRequest& request, bool save);

  QWidget* parent_;
  std::string programTitle_;
  QPrinter* printer_;
  std::string printerSetupTitle_;
  QString folder_;
  std::function<void()> beforeBox_;
  PrinterSetupRunner printerSetup_;
  QPointer<QDialog> help_;
  QTextBrowser* helpBrowser_ = nullptr;
};

// Where a box of `frame` size (its frame included) stands while the boxes
// whose frames are `open` are open, the latest first: below, above, right of
// or left of one of them, on the screen and clear of all where there is
// room, else where it covers the least of them. Returns its frame.
QRect PlaceBesideOpenBoxes(QSize frame, const std::vector<QRect>& open, const QRect& screen);

// The Qt form of an old filter list: "description (patterns)" entries, "*.*"
// written as "*" so that names without an extension show too.
QStringList QtNameFilters(const std::string& filter);

// Presets a non-native file dialog as the programs' one common dialog:
// title, filters with the first selected and matched without regard to case,
// the starting folder and the initial file name; no overwrite question. The
// dialogs of QtOperatorDialogs also stay open when Save or Open is pressed on
// a name that still holds a wildcard (the preset mask), rather than return a
// file of that name.
void ConfigureFileDialog(QFileDialog& dialog, const FileDialogRequest& request, bool save,
                         const QString& folder);

}  // namespace qtx
