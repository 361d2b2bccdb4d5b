// frmProfile on the offscreen platform: what the operator sees and types,
// and that the window follows the profile table.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "random/core/window_names.h"
#include "random/setup/qt/frm_profile.h"
#include "random/setup/tests/setup_fixture.h"
#include "shared/core/numbers.h"
#include "shared/setup/qt/testing/profile_editor_fixture.h"

namespace qtx::random {
namespace {

// Each test gets a fresh setup program and a host whose form comes from RandomEditorForm.
struct RandomEditorWindow : setup::ProfileEditorFixture<SetupProgram, ProfileEditor> {
  RandomEditorWindow() : ProfileEditorFixture(RandomEditorForm) {}
};

TEST_F(RandomEditorWindow, OpensWithTheTableAndTheFirstFrequencyCurrent) {
  s.Click(names::kProfileModify);
  ASSERT_NE(host.Window(), nullptr);
  setup::ProfileEditorWindow& w = *host.Window();
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(w.isModal());
  EXPECT_EQ(w.windowTitle(), "Modify Profile");
  // Row 0 holds the captions, and every cell's text starts with two spaces.
  EXPECT_EQ(Cell(0, 1), "  FREQ.-Hz.");
  EXPECT_EQ(Cell(1, 1), "  10");
  // Row 2, column 2 is point 2's ASD level.
  EXPECT_EQ(Cell(2, 2), "  .1");
  EXPECT_EQ(Cell(1, 4), " English units ");
  // The edit box opens on the current cell's value, selected.
  EXPECT_EQ(Text1()->text(), "  10");
  EXPECT_EQ(Text1()->selectedText(), "  10");
  EXPECT_EQ(w.Grid()->currentRow(), 1);
  EXPECT_EQ(w.Grid()->currentColumn(), 1);
  s.Click(names::kProfileModify);  // a second open brings the same window forward
  EXPECT_EQ(host.Window(), &w);
}

// Values reach the profile only when Update is clicked, not when they are accepted into a cell.
TEST_F(RandomEditorWindow, ClickTypeEnterAndUpdateStoreTheValue) {
  host.Open();
  setup::ProfileEditorWindow& w = *host.Window();
  w.ClickCell(3, 1);
  EXPECT_EQ(Text1()->text(), "  500");
  EXPECT_EQ(Text1()->selectedText(), "  500");
  Text1()->setText("750");
  QTest::keyClick(Text1(), Qt::Key_Return);  // Enter presses " Accept Value"
  EXPECT_EQ(Cell(3, 1), "  750");
  w.ClickCell(5, 4);
  Text1()->setText("knee");
  // A double-click on the edit box also accepts, and the comment is stored in upper case.
  QTest::mouseDClick(Text1(), Qt::LeftButton);
  EXPECT_EQ(Cell(5, 4), "  KNEE");
  EXPECT_EQ(s.p.setup.Profile[3].Frequency, 500);  // nothing stored yet
  QTest::mouseClick(w.UpdateButton(), Qt::LeftButton);
  EXPECT_EQ(s.p.setup.Profile[3].Frequency, 750);
  EXPECT_EQ(s.p.setup.Profile[5].Comment, "KNEE");
  // One Update counts as exactly one change.
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(w.isVisible());  // the window stays open for more edits
}

// Accept writes to the current cell after the arrow keys moved it, which is row 4, column 2, not
// the cell that was clicked.
TEST_F(RandomEditorWindow, AcceptWritesTheCellTheArrowKeysMovedTo) {
  host.Open();
  setup::ProfileEditorWindow& w = *host.Window();
  QTableWidget* grid = w.Grid();
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                    grid->visualItemRect(grid->item(3, 1)).center());
  EXPECT_EQ(Text1()->text(), "  500");
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_Down);
  QTest::keyClick(grid, Qt::Key_Right);
  Text1()->setText("0.2");
  w.AcceptValue();
  EXPECT_EQ(Cell(4, 2), "  0.2");
  EXPECT_EQ(Cell(3, 1), "  500");
  // The caption column cannot become the current cell.
  QTest::keyClick(grid, Qt::Key_Left);
  QTest::keyClick(grid, Qt::Key_Left);
  EXPECT_EQ(grid->currentRow(), 4);
  EXPECT_EQ(grid->currentColumn(), 1);
  Text1()->setText("2000");
  w.AcceptValue();
  // The point number column keeps its own text, because the accept went to column 1.
  EXPECT_EQ(Cell(4, 0), "  4");
  EXPECT_EQ(Cell(4, 1), "  2000");
}

// A units switch and a new file both refill an open window without reopening it.
TEST_F(RandomEditorWindow, ATableReplacedElsewhereIsShownAtOnce) {
  host.Open();
  s.Click(names::kUnitsMetric);
  EXPECT_EQ(Cell(1, 4), " Metric Units ) ");
  // The metric level is the stored level, printed plainly.
  EXPECT_EQ(Cell(2, 2).toStdString(), "  " + PlainNumber(s.p.setup.Profile[2].Level));
  s.Click(names::kFileNew);
  // After File New, point 3's frequency is 0 and point 2's is 2000.
  EXPECT_EQ(Cell(3, 1), "  0");
  EXPECT_EQ(Cell(2, 1), "  2000");
}

// Escape closes the window without storing edits.
TEST_F(RandomEditorWindow, CloseDropsEditsAndTheNextOpenLoadsTheTable) {
  host.Open();
  host.Window()->ClickCell(1, 1);
  Text1()->setText("99");
  host.Window()->AcceptValue();
  QTest::keyClick(host.Window(), Qt::Key_Escape);
  // The window is deleted through deferred delete, so the posted events must run before the host's
  // pointer reads null.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(host.Window(), nullptr);
  EXPECT_EQ(s.p.setup.Profile[1].Frequency, 10);
  s.Click(names::kFileNew);  // reopens through the hook
  ASSERT_NE(host.Window(), nullptr);
  EXPECT_EQ(Cell(1, 1), "  10");
}

}  // namespace
}  // namespace qtx::random
