/*
 * Tests the shared operator-facing pieces: parsing the pipe-separated file filters into Qt name
 * filters, the operator dialogs (message, input, file and help boxes, and where a second box is
 * placed), and the tick guard that keeps timer work from nesting. Each dialog call blocks in its
 * own modal loop, so the tests queue their answers first through WhenModalOpens, whose timer runs
 * inside that loop and acts on the box once it is active. The tick-guard tests combine the two: a
 * scope taken from inside a box is refused or admitted depending on whether a tick opened that
 * box.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <functional>

#include "shared/qt/file_filter.h"
#include "shared/qt/qt_operator_dialogs.h"
#include "shared/qt/tick_guard.h"

// Readable QStrings in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
// gtest picks these overloads up through argument-dependent lookup, which is why they sit in Qt's
// namespace, so a failed comparison prints the list as text joined with ", ".
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(", ").toStdString() << ']'; }
QT_END_NAMESPACE

namespace qtx {
namespace {

// Runs `act` on the modal box as soon as one is open (from inside its event
// loop, as a timer tick would run).
void WhenModalOpens(std::function<void(QWidget*)> act) {
  // The timer has no parent and frees itself with deleteLater once it has acted. Polling every 5
  // ms is what lets the answer be queued before the blocking dialog call is made.
  auto* poll = new QTimer;
  poll->setInterval(5);
  // Because the dialog's exec() runs a nested event loop, these timeouts keep firing while the box
  // waits, and that is where act gets its chance to run.
  QObject::connect(poll, &QTimer::timeout, [poll, act] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      // The timer is stopped before act runs, because act may open a further modal box (the
      // placement test does) and a poll still running would fire on that box as well.
      poll->stop();
      poll->deleteLater();
      act(modal);
    }
  });
  poll->start();
}

// ---------------------------------------------------------------- filters

TEST(FileFilter, ParsesTheOldFormWithBlanksAroundItems) {
  // Items are description|patterns pairs with the blanks around each item trimmed, so this input
  // gives two entries.
  const auto entries = ParseFileFilter(" All Reports (QTXTestR.*)| QTXTestR.*| All Files (*.*)| *.* ");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0], (FileFilterEntry{"All Reports (QTXTestR.*)", {"QTXTestR.*"}}));
  EXPECT_EQ(entries[1], (FileFilterEntry{"All Files (*.*)", {"*.*"}}));

  // Patterns are split on ';' and trimmed; "Dangling" has no patterns after it and gives no entry.
  const auto several = ParseFileFilter("Pictures|*.bmp; *.rpt|Dangling");
  ASSERT_EQ(several.size(), 1u);
  EXPECT_EQ(several[0].patterns, (std::vector<std::string>{"*.bmp", "*.rpt"}));
  EXPECT_TRUE(ParseFileFilter("").empty());
  // A pattern part that is blank after trimming drops its whole pair.
  EXPECT_TRUE(ParseFileFilter("Nothing| ").empty());
}

TEST(FileFilter, QtFormKeepsTheDescriptionAndShowsNamesWithoutExtensionUnderAllFiles) {
  // Qt's form is the description followed by its patterns in brackets; "*.*" becomes "*", so names
  // without any dot still match under All Files.
  EXPECT_EQ(QtNameFilters("All Reports (QTXTestR.*)|QTXTestR.*|All Files (*.*)|*.*"),
            (QStringList{"All Reports (QTXTestR.*) (QTXTestR.*)", "All Files (*.*) (*)"}));
}

// The dialog itself lists a lower-case report under the mixed-case mask,
// and none of the files a save leaves beside its target for a while, which
// the mask matches too.
TEST(FileFilter, DialogListsFilesWhateverTheirCaseButNoSaveLeftovers) {
  QTemporaryDir dir;
  // The list holds two matching reports in different case, one unrelated file and three
  // leftover-looking names; only the one with the shorter suffix after ".tmp-" is expected in the
  // list at the end.
  for (const char* name : {"qtxtestr.1", "QTXTESTR.2", "other.txt", "QTXTestR.2.recovery", "qtxtestr.1.tmp-Ab12Cd",
                           "QTXTestR.3.tmp-Ab12C"}) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  QFileDialog dialog;
  ConfigureFileDialog(dialog,
                      {" QTX-4 Open Test Report", "All Reports (QTXTestR.*)|QTXTestR.*|All Files (*.*)|*.*",
                       "QTXTestR.*"},
                      false, dir.path());
  EXPECT_EQ(dialog.windowTitle(), " QTX-4 Open Test Report");
  // The selected filter reads as the description alone, not in Qt's bracketed form from
  // QtNameFilters.
  EXPECT_EQ(dialog.selectedNameFilter(), "All Reports (QTXTestR.*)");  // as the operator reads it
  EXPECT_EQ(dialog.findChild<QLineEdit*>("fileNameEdit")->text(), "QTXTestR.*");
  dialog.show();
  auto* list = dialog.findChild<QListView*>("listView");
  ASSERT_NE(list, nullptr);
  QStringList shown;
  // Only rows the dialog enables are counted, because rows that don't match the filter may still
  // be listed but greyed out. The lambda returns true once three names appear.
  const auto listed = [&] {
    shown.clear();
    QAbstractItemModel* model = list->model();
    const QModelIndex root = list->rootIndex();
    for (int r = 0; r < model->rowCount(root); ++r) {
      const QModelIndex i = model->index(r, 0, root);
      if (model->flags(i) & Qt::ItemIsEnabled) shown << i.data().toString();
    }
    shown.sort();
    return shown.size() >= 3;
  };
  // The file-system model fills in asynchronously, so the test first waits for three entries. It
  // then waits another 50 ms and reads again, so that a leftover listed late still shows up in the
  // comparison.
  EXPECT_TRUE(QTest::qWaitFor(listed, 15000));
  QTest::qWait(50);
  listed();
  EXPECT_EQ(shown, (QStringList{"QTXTESTR.2", "QTXTestR.3.tmp-Ab12C", "qtxtestr.1"}));
}

// ---------------------------------------------------------------- boxes

TEST(QtOperatorDialogs, MessageBoxShowsItsButtonsIconAndTheProgramTitle) {
  QtOperatorDialogs dialogs(nullptr, "QTX-4 TEST CONTROLLER");
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int buttons = 0;
  WhenModalOpens([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    text = box->text();
    icon = box->icon();
    buttons = static_cast<int>(box->buttons().size());
    box->button(QMessageBox::No)->click();
  });
  // YesNo with the Stop icon gives a Critical box with exactly two buttons, and clicking No maps
  // back to MsgAnswer::No.
  EXPECT_EQ(dialogs.MessageBox("Exit Test Program?", MsgButtons::YesNo, MsgIcon::Stop), MsgAnswer::No);
  EXPECT_EQ(title, "QTX-4 TEST CONTROLLER");
  EXPECT_EQ(text, "Exit Test Program?");
  EXPECT_EQ(icon, QMessageBox::Critical);
  EXPECT_EQ(buttons, 2);

  WhenModalOpens([&](QWidget* w) {
    title = w->windowTitle();
    text = qobject_cast<QMessageBox*>(w)->text();
    qobject_cast<QMessageBox*>(w)->button(QMessageBox::Retry)->click();
  });
  // A title passed in replaces the program's name, and "\r\n" line breaks reach the box as plain
  // "\n".
  EXPECT_EQ(dialogs.MessageBox("Line one\r\nLine two", MsgButtons::RetryCancel, MsgIcon::Warning, "Error # 53 Occured"),
            MsgAnswer::Retry);
  EXPECT_EQ(title, "Error # 53 Occured");
  EXPECT_EQ(text, "Line one\nLine two");

  // Escape gives the declining answer.
  WhenModalOpens([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
  // With YesNoCancel, Escape gives Cancel.
  EXPECT_EQ(dialogs.MessageBox("Save?", MsgButtons::YesNoCancel), MsgAnswer::Cancel);
}

// An abort's box opening while a check's box waits for its answer: both
// texts stay readable, the second box clear of the first and on the screen.
TEST(QtOperatorDialogs, ABoxOpenedOverAnotherStandsClearOfIt) {
  QWidget window;
  window.setGeometry(40, 40, 640, 480);
  window.show();
  QtOperatorDialogs dialogs(&window, "Program");
  QRect firstText, first, second, screen;
  int opened = 0;
  WhenModalOpens([&](QWidget* check) {
    ++opened;
    // The label's geometry is relative to the box, so its top-left is moved into global
    // coordinates to compare with the second box's frame.
    firstText = check->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->geometry();
    firstText.moveTopLeft(check->mapToGlobal(firstText.topLeft()));
    first = check->frameGeometry();
    WhenModalOpens([&](QWidget* abort) {
      // Tells a tick that still sees the first box apart from the second, so the answer goes only
      // to the second.
      if (abort == check) return;
      ++opened;
      second = abort->frameGeometry();
      screen = abort->screen()->availableGeometry();
      qobject_cast<QMessageBox*>(abort)->button(QMessageBox::Ok)->click();
      // The first box is answered from a zero-time single shot so that the click lands after the
      // second box's nested loop has ended; the inner loop must return before the outer exec()
      // can.
      QTimer::singleShot(0, check, [check] { qobject_cast<QMessageBox*>(check)->button(QMessageBox::Ok)->click(); });
    });
    dialogs.MessageBox("UNDER-TEST", MsgButtons::Ok, MsgIcon::Stop);
  });
  dialogs.MessageBox("The initial point must be equal to or greater than the Lower Limit.");
  ASSERT_EQ(opened, 2);
  EXPECT_FALSE(second.intersects(firstText)) << "the second box over the first's text";
  EXPECT_FALSE(second.intersects(first));
  EXPECT_TRUE(screen.contains(second)) << "the second box off the screen";

  // Alone, a box stands where Qt puts it, over the window.
  QRect alone;
  WhenModalOpens([&](QWidget* box) {
    alone = box->frameGeometry();
    qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
  });
  dialogs.MessageBox("UNDER-TEST");
  // The window stands at 40,40 and is 640 by 480, so a lone box centred by Qt has its centre
  // inside the window's frame.
  EXPECT_TRUE(window.frameGeometry().contains(alone.center()));
}

// Near the screen's edges the box goes where there is room, and where there
// is none it covers the least of the open box it can.
TEST(QtOperatorDialogs, ABoxBesideAnotherStaysOnTheScreen) {
  const QRect screen(0, 0, 800, 600);
  struct Case {
    QRect open;
    QRect placed;
  };
  // These cases use a 100 x 80 box on an 800 x 600 screen. In the first, the open box's centre
  // column is (300+499)/2 = 399, so x = 399 − 50 = 349, and y = 258 leaves a gap under its last
  // row, 249. In the second, the box goes above the open one: 480 − 8 − 80 = 392. In the third it
  // sits flush at x 700 with y = (0+599)/2 − 40 = 259. In the fourth it stays on the screen at 600
  // − 80 = 520.
  const Case cases[] = {
      {{300, 100, 200, 150}, {349, 258, 100, 80}},  // below, centred under it
      {{300, 480, 200, 100}, {349, 392, 100, 80}},  // no room below: above
      {{0, 0, 700, 600}, {700, 259, 100, 80}},       // only beside it
      {{0, 0, 800, 600}, {349, 520, 100, 80}},       // no room: on the screen
  };
  for (const Case& k : cases) {
    const QRect placed = PlaceBesideOpenBoxes({100, 80}, {k.open}, screen);
    EXPECT_EQ(placed, k.placed) << k.open.x() << "," << k.open.y() << " " << k.open.width() << "x" << k.open.height();
    EXPECT_TRUE(screen.contains(placed));
  }
}

TEST(QtOperatorDialogs, InputBoxReturnsTheTextOrNothingOnCancel) {
  QtOperatorDialogs dialogs(nullptr, "Program");
  QString label, title, preset;
  WhenModalOpens([&](QWidget* w) {
    auto* input = qobject_cast<QInputDialog*>(w);
    ASSERT_NE(input, nullptr);
    label = input->labelText();
    title = input->windowTitle();
    preset = input->textValue();
    input->setTextValue("12.5");
    input->accept();
  });
  // An empty title falls back to the program's title, and the preset text is shown in the edit.
  EXPECT_EQ(dialogs.InputBox("Enter the test duration", "", "60"), std::optional<std::string>("12.5"));
  EXPECT_EQ(label, "Enter the test duration");
  EXPECT_EQ(title, "Program");
  EXPECT_EQ(preset, "60");

  WhenModalOpens([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
  // Rejecting the box gives nullopt, not an empty string.
  EXPECT_EQ(dialogs.InputBox("Prompt", "Title", "1"), std::nullopt);
}

TEST(QtOperatorDialogs, InputBoxShowsALongestTitleWhole) {
  QtOperatorDialogs dialogs(nullptr, "Program");
  // A title of 65 copies of a wide letter. The usable width is the edit's contents rect less its
  // text margins, and it must be at least the pixel advance of the whole text.
  const QString title(65, QLatin1Char('W'));
  int shownWidth = 0, needed = 0;
  WhenModalOpens([&](QWidget* w) {
    auto* edit = w->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    shownWidth = edit->contentsRect().width() - edit->textMargins().left() - edit->textMargins().right();
    needed = edit->fontMetrics().horizontalAdvance(edit->text());
    qobject_cast<QDialog*>(w)->reject();
  });
  dialogs.InputBox("Enter a new Test title", "Test Title", title.toStdString());
  EXPECT_GE(shownWidth, needed);
}

TEST(QtOperatorDialogs, FileDialogReturnsTheChosenPathAndRemembersItsFolder) {
  QTemporaryDir dir;
  QtOperatorDialogs dialogs(nullptr, "Program");
  const QString target = dir.filePath("report.rpt");
  WhenModalOpens([&](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    dialog->setDirectory(dir.path());
    dialog->selectFile(target);
    static_cast<QDialog*>(dialog)->accept();
  });
  // The chosen path comes back as given, and the folder it was taken from is remembered for the
  // next file dialog.
  EXPECT_EQ(dialogs.SaveFile({"", "All Reports (*.rpt)|*.rpt", "*.rpt"}), target.toStdString());
  EXPECT_EQ(dialogs.FileDialogFolder(), dir.path());

  // Save pressed on the preset mask picks no file named "QTXTestR.*".
  bool stayedOpen = false;
  WhenModalOpens([&](QWidget* w) {
    // The first button in the dialog's button box is its accept button. It is clicked only when it
    // is enabled, and the box must then still be open, because a wildcard mask in the name field
    // is not taken as a file.
    auto* save = w->findChild<QDialogButtonBox*>("buttonBox")->buttons().first();
    if (save->isEnabled()) save->click();
    stayedOpen = w->isVisible();
    qobject_cast<QDialog*>(w)->reject();
  });
  EXPECT_EQ(dialogs.SaveFile({"Save", "All Reports (QTXTestR.*)|QTXTestR.*", "QTXTestR.*"}), std::nullopt);
  EXPECT_TRUE(stayedOpen);

  WhenModalOpens([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
  EXPECT_EQ(dialogs.OpenFile({"Open", "All Files (*.*)|*.*", "*.*"}), std::nullopt);
}

TEST(QtOperatorDialogs, PrinterSetupWithoutAPrinterIsCancelled) {
  // With no printer passed in, PrinterSetup reports a cancel by returning false.
  QtOperatorDialogs dialogs(nullptr, "Program", nullptr);
  EXPECT_FALSE(dialogs.PrinterSetup());
}

TEST(QtOperatorDialogs, HelpOpensAtTheTopOfTheFileAndSaysSoWhenItIsMissing) {
  QTemporaryDir dir;
  QFile f(dir.filePath("QTXTest.htm"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  QByteArray html = "<html><body><h1>Contents</h1>";
  // 300 paragraphs make the page taller than the view, so a scroll value of 0 shows that the help
  // opened at the top.
  for (int i = 0; i < 300; ++i) html += "<p>Line " + QByteArray::number(i) + "</p>";
  f.write(html + "</body></html>");
  f.close();

  QtOperatorDialogs dialogs(nullptr, "QTX-4");
  dialogs.ShowHelp(f.fileName().toStdString());
  ASSERT_NE(dialogs.HelpWindow(), nullptr);
  EXPECT_TRUE(dialogs.HelpWindow()->isVisible());
  // The help window is not modal: no modal widget is active after ShowHelp returns, and the call
  // does not block.
  EXPECT_FALSE(dialogs.HelpWindow()->isModal());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(dialogs.HelpBrowser()->toPlainText().startsWith("Contents"));
  EXPECT_EQ(dialogs.HelpBrowser()->verticalScrollBar()->value(), 0);

  // A missing file still opens the browser, with text that names the file.
  dialogs.ShowHelp(dir.filePath("missing.htm").toStdString());
  EXPECT_TRUE(dialogs.HelpBrowser()->toPlainText().contains("missing.htm"));
}

// ---------------------------------------------------------------- tick guard

TEST(TickGuard, ATickNeverStartsInsideAnother) {
  TickGuard guard;
  // A Scope converts to true only when it entered the guard.
  TickGuard::Scope outer(guard);
  ASSERT_TRUE(outer);
  {
    TickGuard::Scope inner(guard);
    EXPECT_FALSE(inner);
  }
  // When the inner scope is refused, its destructor must leave the guard alone; otherwise the
  // outer tick would be marked as finished while it still runs.
  EXPECT_TRUE(guard.Running());  // the refused scope did not leave for the outer one
}

TEST(TickGuard, EntersBehindABoxThatNoTickOpened) {
  QtOperatorDialogs dialogs(nullptr, "Program");
  TickGuard guard;
  bool enteredInsideBox = false;
  WhenModalOpens([&](QWidget* w) {
    // This box was opened outside any tick, so a scope taken behind it enters. The guard is free
    // again once that scope ends.
    TickGuard::Scope tick(guard);
    enteredInsideBox = tick.Entered();
    qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
  });
  dialogs.MessageBox("Keyboard");
  EXPECT_TRUE(enteredInsideBox);
  EXPECT_FALSE(guard.Running());
}

TEST(TickGuard, HoldsBehindABoxThatATickOpened) {
  QtOperatorDialogs dialogs(nullptr, "Program");
  TickGuard guard;
  bool enteredInsideBox = true;
  WhenModalOpens([&](QWidget* w) {
    TickGuard::Scope tick(guard);
    // A scope taken behind a box that a tick opened is refused while the tick waits in the box.
    enteredInsideBox = tick.Entered();
    qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
  });
  {
    TickGuard::Scope tick(guard);
    ASSERT_TRUE(tick);
    dialogs.MessageBox("Abort");
  }
  EXPECT_FALSE(enteredInsideBox);
  // Once the opening tick's scope has ended, the guard admits the next tick.
  TickGuard::Scope after(guard);
  EXPECT_TRUE(after);
}

}  // namespace
}  // namespace qtx
