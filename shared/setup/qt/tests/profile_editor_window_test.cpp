// The shared editor window with a program's own caption, instructions and an
// extra button, opened and refilled through its host's hooks.
#include "shared/setup/qt/profile_editor_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QWidget>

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

}  // namespace
}  // namespace qtx::setup
