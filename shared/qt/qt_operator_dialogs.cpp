#include "shared/qt/qt_operator_dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QSortFilterProxyModel>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "shared/core/whole_file.h"
#include "shared/qt/file_filter.h"
#include "shared/qt/qt_text.h"

namespace qtx {

namespace {
struct ButtonAnswer {
  QMessageBox::StandardButton button;
  MsgAnswer answer;
};

std::vector<ButtonAnswer> ButtonsOf(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::Ok:
      return {{QMessageBox::Ok, MsgAnswer::Ok}};
    case MsgButtons::OkCancel:
      return {{QMessageBox::Ok, MsgAnswer::Ok}, {QMessageBox::Cancel, MsgAnswer::Cancel}};
    case MsgButtons::YesNo:
      return {{QMessageBox::Yes, MsgAnswer::Yes}, {QMessageBox::No, MsgAnswer::No}};
    case MsgButtons::YesNoCancel:
      return {{QMessageBox::Yes, MsgAnswer::Yes},
              {QMessageBox::No, MsgAnswer::No},
              {QMessageBox::Cancel, MsgAnswer::Cancel}};
    case MsgButtons::RetryCancel:
      return {{QMessageBox::Retry, MsgAnswer::Retry}, {QMessageBox::Cancel, MsgAnswer::Cancel}};
  }
  return {{QMessageBox::Ok, MsgAnswer::Ok}};
}

// What closing the box with Escape or its close button answers.
MsgAnswer EscapeAnswer(MsgButtons buttons) {
  if (buttons == MsgButtons::Ok) return MsgAnswer::Ok;
  if (buttons == MsgButtons::YesNo) return MsgAnswer::No;
  return MsgAnswer::Cancel;
}

QMessageBox::Icon IconOf(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Stop:
      return QMessageBox::Critical;
    case MsgIcon::Question:
      return QMessageBox::Question;
    case MsgIcon::Warning:
      return QMessageBox::Warning;
    case MsgIcon::Information:
      return QMessageBox::Information;
    case MsgIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

// The boxes of the program open now: the visible modal dialogs but `box`,
// the latest (the active modal one) first.
std::vector<QWidget*> OpenBoxesBesides(const QWidget* box) {
  std::vector<QWidget*> open;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w != box && w->isVisible() && w->isModal() && qobject_cast<QDialog*>(w)) open.push_back(w);
  }
  QWidget* latest = QApplication::activeModalWidget();
  std::stable_partition(open.begin(), open.end(), [latest](const QWidget* w) { return w == latest; });
  return open;
}

// A box opening while another is open would stand over it, both being
// centred on the main window: an abort during a check's box hid the check's
// text under its own. It stands beside the open boxes instead.
template <class Dialog>
class BoxBesideOpenBoxes : public Dialog {
 public:
  using Dialog::Dialog;

 protected:
  void showEvent(QShowEvent* event) override {
    Dialog::showEvent(event);
    if (event->spontaneous()) return;
    const std::vector<QWidget*> open = OpenBoxesBesides(this);
    if (open.empty()) return;
    // The frame of a box not shown yet is not known: take the open one's.
    const QRect latest = open.front()->frameGeometry();
    const QMargins frame(open.front()->geometry().left() - latest.left(),
                         open.front()->geometry().top() - latest.top(),
                         latest.right() - open.front()->geometry().right(),
                         latest.bottom() - open.front()->geometry().bottom());
    std::vector<QRect> frames;
    for (const QWidget* w : open) frames.push_back(w->frameGeometry());
    QScreen* screen = open.front()->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), QSize(1 << 14, 1 << 14));
    this->move(PlaceBesideOpenBoxes(this->size().grownBy(frame), frames, available).topLeft());
  }
};

// The common dialog: a name that still holds a wildcard (the preset mask,
// or one the operator typed) picks no file, so the dialog stays open instead
// of returning a file literally named "QTXTestR.*".
class CommonFileDialog : public BoxBesideOpenBoxes<QFileDialog> {
 public:
  using BoxBesideOpenBoxes<QFileDialog>::BoxBesideOpenBoxes;
  void accept() override {
    const QStringList chosen = selectedFiles();
    if (!chosen.isEmpty() && HasWildcard(chosen.first())) return;
    QFileDialog::accept();
  }
  static bool HasWildcard(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
  }
};

// Hides the files a save leaves beside its target for a while: a mask such
// as "QTXFileR.*" matches "QTXFileR.001.recovery" too, and no one opens or
// saves over those by choice.
class HideSaveLeftovers : public QSortFilterProxyModel {
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;

 protected:
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (files == nullptr) return true;
    const QModelIndex index = files->index(row, 0, parent);
    if (files->isDir(index)) return true;
    return !IsSaveLeftover(files->fileName(index).toStdString());
  }
};

// The longest text an input box takes: the test title.
constexpr int kLongestEntry = 65;

// The texts carry CR LF line ends from the old programs.
QString BoxText(const std::string& text) {
  QString s = ToQt(text);
  s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return s;
}
}  // namespace

QRect PlaceBesideOpenBoxes(QSize frame, const std::vector<QRect>& open, const QRect& screen) {
  // Kept on the screen where it fits; where it is larger, its top left is.
  const auto onScreen = [&](QPoint at) {
    at.setX(std::max(screen.left(), std::min(at.x(), screen.right() + 1 - frame.width())));
    at.setY(std::max(screen.top(), std::min(at.y(), screen.bottom() + 1 - frame.height())));
    return QRect(at, frame);
  };
  const auto covered = [&](const QRect& place) {
    long long area = 0;
    for (const QRect& o : open) {
      const QRect both = place.intersected(o);
      area += static_cast<long long>(both.width()) * both.height();
    }
    return area;
  };
  constexpr int kGap = 8;
  QRect best;
  long long leastCovered = std::numeric_limits<long long>::max();
  for (const QRect& o : open) {
    const int centredX = o.center().x() - frame.width() / 2;
    const int centredY = o.center().y() - frame.height() / 2;
    // Below, above, right, left: the first that covers least.
    const std::array<QPoint, 4> tries = {QPoint(centredX, o.bottom() + 1 + kGap),
                                         QPoint(centredX, o.top() - kGap - frame.height()),
                                         QPoint(o.right() + 1 + kGap, centredY),
                                         QPoint(o.left() - kGap - frame.width(), centredY)};
    for (const QPoint& at : tries) {
      const QRect place = onScreen(at);
      const long long area = covered(place);
      if (area < leastCovered) {
        leastCovered = area;
        best = place;
      }
    }
  }
  return open.empty() ? onScreen(screen.center() - QPoint(frame.width() / 2, frame.height() / 2)) : best;
}

QStringList QtNameFilters(const std::string& filter) {
  QStringList out;
  for (const FileFilterEntry& entry : ParseFileFilter(filter)) {
    QStringList patterns;
    for (const std::string& p : entry.patterns) {
      patterns << (p == "*.*" ? QStringLiteral("*") : QString::fromStdString(p));
    }
    const QString joined = patterns.join(QLatin1Char(' '));
    const QString description = entry.description.empty() ? joined : ToQt(entry.description);
    // The dialog hides this trailing group and shows the description as written.
    out << description + QStringLiteral(" (") + joined + QLatin1Char(')');
  }
  return out;
}

void ConfigureFileDialog(QFileDialog& dialog, const FileDialogRequest& request, bool save, const QString& folder) {
  // The platform's own dialog would match the masks with regard to case.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setOption(QFileDialog::HideNameFilterDetails, true);
  // The commands replace an existing file of the chosen name and ask their
  // own questions; the dialog adds none.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog.setWindowTitle(ToQt(request.title));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
  dialog.setProxyModel(new HideSaveLeftovers(&dialog));
  dialog.setDirectory(folder.isEmpty() ? QDir::currentPath() : folder);
  const QStringList filters = QtNameFilters(request.filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.first());
  }
  if (!request.fileName.empty()) dialog.selectFile(QString::fromStdString(request.fileName));
}

QtOperatorDialogs::QtOperatorDialogs(QWidget* parent, std::string programTitle, QPrinter* printer)
    : parent_(parent), programTitle_(std::move(programTitle)), printer_(printer) {}

QtOperatorDialogs::~QtOperatorDialogs() { delete help_.data(); }

QString QtOperatorDialogs::TitleOr(const std::string& title) const {
  return ToQt(title.empty() ? programTitle_ : title);
}

MsgAnswer QtOperatorDialogs::MessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                        const std::string& title) {
  BeforeBox();
  BoxBesideOpenBoxes<QMessageBox> box(parent_);
  box.setWindowTitle(TitleOr(title));
  box.setTextFormat(Qt::PlainText);
  box.setText(BoxText(text));
  box.setIcon(IconOf(icon));
  const std::vector<ButtonAnswer> table = ButtonsOf(buttons);
  const MsgAnswer onEscape = EscapeAnswer(buttons);
  for (const ButtonAnswer& b : table) {
    QPushButton* button = box.addButton(b.button);
    if (&b == &table.front()) box.setDefaultButton(button);
    if (b.answer == onEscape) box.setEscapeButton(button);
  }
  box.exec();
  const QMessageBox::StandardButton clicked = box.standardButton(box.clickedButton());
  for (const ButtonAnswer& b : table) {
    if (b.button == clicked) return b.answer;
  }
  return onEscape;
}

char QtOperatorDialogs::DecimalSeparator() const {
  // Only the separator is taken from the system's locale; the number itself
  // is read by the programs' own invariant reader.
  const QString point = QLocale::system().decimalPoint();
  if (point.size() == 1 && point.at(0).unicode() < 0x80) return point.at(0).toLatin1();
  return '.';
}

std::optional<std::string> QtOperatorDialogs::InputBox(const std::string& prompt, const std::string& title,
                                                       const std::string& defaultText) {
  BeforeBox();
  BoxBesideOpenBoxes<QInputDialog> dialog(parent_);
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setWindowTitle(TitleOr(title));
  dialog.setLabelText(BoxText(prompt));
  dialog.setTextValue(ToQt(defaultText));
  // Wide enough to show the longest text a box takes whole: a test title of
  // 65 characters in the widest letters, or a longer preset.
  if (auto* edit = dialog.findChild<QLineEdit*>()) {
    const QFontMetrics metrics = edit->fontMetrics();
    const int text = std::max(metrics.horizontalAdvance(QString(kLongestEntry, QLatin1Char('W'))),
                              metrics.horizontalAdvance(dialog.textValue()));
    // The frame and the text margins of the style on both sides.
    edit->setMinimumWidth(text + 4 * metrics.averageCharWidth());
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return FromQt(dialog.textValue());
}

std::optional<std::string> QtOperatorDialogs::RunFileDialog(const FileDialogRequest& request, bool save) {
  BeforeBox();
  CommonFileDialog dialog(parent_);
  FileDialogRequest preset = request;
  if (preset.title.empty()) preset.title = programTitle_;
  ConfigureFileDialog(dialog, preset, save, folder_);
  const int result = dialog.exec();
  const QStringList chosen = dialog.selectedFiles();
  if (result != QDialog::Accepted || chosen.isEmpty() || CommonFileDialog::HasWildcard(chosen.first())) {
    return std::nullopt;
  }
  folder_ = QFileInfo(chosen.first()).absolutePath();
  return PathFromQt(chosen.first());
}

std::optional<std::string> QtOperatorDialogs::OpenFile(const FileDialogRequest& request) {
  return RunFileDialog(request, false);
}

std::optional<std::string> QtOperatorDialogs::SaveFile(const FileDialogRequest& request) {
  return RunFileDialog(request, true);
}

bool QtOperatorDialogs::PrinterSetup() {
  BeforeBox();
  if (printerSetup_) return printerSetup_(parent_, ToQt(printerSetupTitle_));
  if (!printer_) return false;
  QPrintDialog dialog(printer_, parent_);
  if (!printerSetupTitle_.empty()) dialog.setWindowTitle(ToQt(printerSetupTitle_));
  return dialog.exec() == QDialog::Accepted;
}

void QtOperatorDialogs::SetClipboardText(const std::string& text) {
  QGuiApplication::clipboard()->setText(ToQt(text));
}

void QtOperatorDialogs::ShowHelp(const std::string& helpFile) {
  if (!help_) {
    help_ = new QDialog(parent_);
    help_->setModal(false);
    helpBrowser_ = new QTextBrowser(help_);
    helpBrowser_->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(help_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(helpBrowser_);
    help_->resize(720, 560);
  }
  help_->setWindowTitle(ToQt(programTitle_ + " Help"));

  const QString path = PathToQt(helpFile);
  const QFileInfo info(path);
  QFile file(path);
  if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
    helpBrowser_->setPlainText(QStringLiteral("The help file %1 could not be opened.").arg(path));
  } else {
    const QString content = QString::fromUtf8(file.readAll());
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("htm") || suffix == QLatin1String("html") || Qt::mightBeRichText(content)) {
      helpBrowser_->setSearchPaths({info.absolutePath()});
      helpBrowser_->document()->setBaseUrl(QUrl::fromLocalFile(info.absolutePath() + QLatin1Char('/')));
      helpBrowser_->setHtml(content);
    } else {
      helpBrowser_->setPlainText(content);
    }
  }
  helpBrowser_->verticalScrollBar()->setValue(0);
  helpBrowser_->horizontalScrollBar()->setValue(0);
  help_->show();
  help_->raise();
  help_->activateWindow();
}

}  // namespace qtx
