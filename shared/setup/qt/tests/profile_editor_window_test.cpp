// The shared editor window with a program's own caption, instructions and an
// extra button, opened and refilled through its host's hooks, and attached
// to a main window that owns it.
#include "shared/setup/qt/profile_editor_window.h"

#include <gtest/gtest.h>

#include <memory>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QWidget>

#include "shared/setup/qt/setup_windows.h"
#include "shared/testing/scripted_dialogs.h"

namespace qtx::setup {
namespace {

ProfileGridLayout Layout() {
  return ProfileGridLayout{{{GridColumnKind::PointNumber, " POINT #", 1},
                            {GridColumnKind::Frequency, " FREQ.-Hz. ", 1},
                            {GridColumnKind::Code, " MODE (DVA)", 1, {"D", "V", "A", "J"}, 3},
                            {GridColumnKind::Level, "   LEVEL", 1},
                            {GridColumnKind::Comment, " COMMENTS ", 2}},
                           {"e1", "e2"},
                           {"m1", "m2"}};
}

struct Program {
  ProfileTable table;
  ProfileGrid grid{Layout()};
  std::function<void()> open, refresh;
  int loads = 0, updates = 0, changes = 0;

  ProfileEditorForm Form() {
    ProfileEditorForm form;
    form.caption = "Modify Profile";
    form.instructions = "  Select And Enter The Desired Values In The Table; Use Breakpoints To Calculate Frequencies.";
    form.load = [this] {
      ++loads;
      grid.Load(table, 0);
    };
    form.update = [this] {
      ++updates;
      grid.Store(table);
    };
    form.extraButtons = {{"cmdBreakpoints", "Breakpoints", [this] { grid.SetCell(2, 1, " 44.24"); }}};
    return form;
  }
};

TEST(ProfileEditorWindow, ShowsTheProgramsTextsAndRunsItsExtraButtonOnTheGrid) {
  QWidget main;
  Program p;
  p.table[1].Frequency = 5;
  p.table[1].Mode = 1;
  ProfileEditorHost host(p.grid, p.Form(), &main, p.open, p.refresh, [&] { ++p.changes; });
  ASSERT_TRUE(p.open);
  p.open();
  ProfileEditorWindow* w = host.Window();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Modify Profile");
  EXPECT_TRUE(w->findChild<QLabel*>("Label1")->text().startsWith("  Select And Enter"));
  EXPECT_EQ(w->Grid()->item(1, 2)->text(), "  D");
  EXPECT_EQ(p.loads, 1);

  // Breakpoints stands between Accept Value and Update Profile and shows its change at once.
  QPushButton* breakpoints = w->ExtraButton("cmdBreakpoints");
  ASSERT_NE(breakpoints, nullptr);
  EXPECT_LT(breakpoints->x(), w->UpdateButton()->x());
  EXPECT_GT(breakpoints->x(), w->AcceptButton()->x());
  QTest::mouseClick(breakpoints, Qt::LeftButton);
  EXPECT_EQ(w->Grid()->item(2, 1)->text(), " 44.24");
  EXPECT_EQ(p.updates, 0);

  QTest::mouseClick(w->UpdateButton(), Qt::LeftButton);
  EXPECT_EQ(p.updates, 1);
  EXPECT_EQ(p.changes, 1);
  EXPECT_FLOAT_EQ(p.table[2].Frequency, 44.24f);

  p.open();  // brought forward, not loaded again
  EXPECT_EQ(host.Window(), w);
  EXPECT_EQ(p.loads, 1);
  p.refresh();
  EXPECT_EQ(p.loads, 2);
}

// An update that refuses the grid puts the profile in force back in it (or
// corrects points as it stores them): the window shows what the update
// left, not what was typed.
TEST(ProfileEditorWindow, ShowsTheGridAsTheUpdateLeftIt) {
  QWidget main;
  Program p;
  p.table[1].Frequency = 5;
  p.table[2].Frequency = 24.58f;
  ProfileEditorForm form = p.Form();
  form.update = [&p] { p.grid.Load(p.table, 0); };
  ProfileEditorHost host(p.grid, form, &main, p.open, p.refresh, {});
  p.open();
  ProfileEditorWindow* w = host.Window();
  ASSERT_NE(w, nullptr);
  const QString inForce = w->Grid()->item(2, 1)->text();
  QTest::mouseClick(w->Grid()->viewport(), Qt::LeftButton, {},
                    w->Grid()->visualItemRect(w->Grid()->item(2, 1)).center());
  w->EditBox()->setText("0");
  QTest::mouseClick(w->AcceptButton(), Qt::LeftButton);
  ASSERT_EQ(w->Grid()->item(2, 1)->text().trimmed(), "0");
  QTest::mouseClick(w->UpdateButton(), Qt::LeftButton);
  EXPECT_EQ(w->Grid()->item(2, 1)->text(), inForce);
}

// The edit box opens on the current cell's value, selected, and a clicked
// cell's value or an accepted one stays selected: what is typed replaces
// it. An empty box is refused for a frequency, which keeps its value, and
// the operator is told so.
TEST(ProfileEditorWindow, TypingReplacesTheValueAndAnEmptyBoxIsRefused) {
  QWidget main;
  Program p;
  p.table[1].Frequency = 5;
  p.table[2].Frequency = 20;
  p.table[2].Level = 0.001f;
  ScriptedDialogs dialogs;
  ProfileEditorForm form = p.Form();
  form.dialogs = &dialogs;
  ProfileEditorHost host(p.grid, form, &main, p.open, p.refresh, {});
  p.open();
  ProfileEditorWindow* w = host.Window();
  ASSERT_NE(w, nullptr);
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  QLineEdit* box = w->EditBox();
  EXPECT_EQ(box->text(), "  5");
  EXPECT_EQ(box->selectedText(), box->text());
  EXPECT_TRUE(box->hasFocus());

  const auto click = [w](int row, int column) {
    QTest::mouseClick(w->Grid()->viewport(), Qt::LeftButton, {},
                      w->Grid()->visualItemRect(w->Grid()->item(row, column)).center());
  };
  click(2, 3);
  EXPECT_EQ(box->text(), "  .001");
  QTest::keyClicks(box, ".1.2");
  EXPECT_EQ(box->text(), ".1.2");
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(w->Grid()->item(2, 3)->text(), "  .1.2");
  EXPECT_EQ(box->selectedText(), ".1.2");
  QTest::keyClicks(box, ".5");
  EXPECT_EQ(box->text(), ".5");

  click(2, 1);
  box->clear();
  QTest::mouseClick(w->AcceptButton(), Qt::LeftButton);
  EXPECT_EQ(w->Grid()->item(2, 1)->text(), "  20");
  ASSERT_EQ(dialogs.MessageTexts(), std::vector<std::string>{"Enter a value in the box first; the cell keeps its value."});
  EXPECT_EQ(dialogs.LastMessage()->title, "Modify Profile");
  EXPECT_EQ(dialogs.LastMessage()->icon, MsgIcon::Warning);
}

TEST(ProfileEditorWindow, TheHostEmptiesTheHooksWhenItGoes) {
  QWidget main;
  Program p;
  {
    ProfileEditorHost host(p.grid, p.Form(), &main, p.open, p.refresh, {});
    p.open();
  }
  EXPECT_FALSE(p.open);
  EXPECT_FALSE(p.refresh);
}

// A program as the attach reads it: its hooks, and its editor logic, which
// counts itself so that the test sees it go.
// The services a program's editor reads: its hooks and its dialogs.
struct AttachedServices : ProfileEditorHooks {
  OperatorDialogs* dialogs = nullptr;
};

struct AttachedProgram {
  AttachedServices io;
  ProfileTable table;
  int editors = 0;
};

struct CountedEditor {
  explicit CountedEditor(AttachedProgram& program) : p(program) { ++p.editors; }
  ~CountedEditor() { --p.editors; }
  CountedEditor(const CountedEditor&) = delete;
  CountedEditor& operator=(const CountedEditor&) = delete;
  AttachedProgram& p;
  ProfileGrid grid{Layout()};
};

ProfileEditorForm CountedEditorForm(CountedEditor& editor) {
  ProfileEditorForm form;
  form.caption = "Modify Profile";
  form.load = [&editor] { editor.grid.Load(editor.p.table, 0); };
  return form;
}

TEST(ProfileEditorAttachment, OpensThroughTheProgramsHookAndGoesWithTheMainWindow) {
  AttachedProgram p;
  auto main = std::make_unique<QWidget>();
  AttachProfileEditor(*main, p, CountedEditorForm, {});
  ASSERT_TRUE(p.io.openProfileEditor);
  p.io.openProfileEditor();
  const auto* window = main->findChild<ProfileEditorWindow*>();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(p.editors, 1);
  main.reset();
  EXPECT_EQ(p.editors, 0);
  EXPECT_FALSE(p.io.openProfileEditor);
  EXPECT_FALSE(p.io.refreshProfileEditor);
}

}  // namespace
}  // namespace qtx::setup
