// frmProfile on the offscreen platform: the grid with its mode column, the
// Breakpoints button and Update Profile as the operator uses them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "shared/setup/qt/testing/profile_editor_fixture.h"
#include "sine/core/window_names.h"
#include "sine/setup/qt/frm_profile.h"
#include "sine/setup/tests/setup_fixture.h"

namespace qtx::sine {
namespace {

struct SineEditorWindow : setup::ProfileEditorFixture<SetupProgram, ProfileEditor> {
  SineEditorWindow() : ProfileEditorFixture(SineEditorForm) {}
  void Type(int row, int column, const char* text) {
    host.Window()->ClickCell(row, column);
    Text1()->setText(text);
    QTest::keyClick(Text1(), Qt::Key_Return);
  }
};

TEST_F(SineEditorWindow, OpensWithTheModeColumnAndTheCalculatorButton) {
  s.Click(names::kTestModify);
  ASSERT_NE(host.Window(), nullptr);
  setup::ProfileEditorWindow& w = *host.Window();
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(w.isModal());
  EXPECT_EQ(w.windowTitle(), "Modify Profile");
  EXPECT_EQ(Cell(0, 2), " MODE (DVA)");
  EXPECT_EQ(Cell(1, 2), "  D");
  EXPECT_EQ(Cell(2, 2), "  A");
  ASSERT_NE(w.ExtraButton(names::kCmdBreakpoints), nullptr);
  EXPECT_EQ(w.ExtraButton(names::kCmdBreakpoints)->text(), "Breakpoints");
  EXPECT_EQ(w.Grid()->currentRow(), 1);
  EXPECT_EQ(w.Grid()->currentColumn(), 1);
}

TEST_F(SineEditorWindow, EveryCaptionFitsItsColumnAtTheDesignSize) {
  for (const float units : {0.0f, 1.0f}) {
    s.p.setup[Units] = units;
    host.Open();
    setup::ProfileEditorWindow& w = *host.Window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.size(), QSize(8010 / 15, 4620 / 15));
    QTableWidget* grid = w.Grid();
    const QFontMetrics metrics(grid->font());
    for (int column = 0; column < grid->columnCount(); ++column) {
      const QString caption = Cell(0, column);
      EXPECT_LE(metrics.horizontalAdvance(caption), grid->columnWidth(column)) << caption.toStdString();
    }
    QTest::keyClick(host.Window(), Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(SineEditorWindow, BreakpointsShowTheMeetingFrequencyAndUpdateStoresIt) {
  // A shaker whose limits the rows typed keep: the velocity row's 100 in/s
  // stand beyond the power-on velocity limit's margin.
  s.p.setup[MaxVelocity] = 1000;
  host.Open();
  setup::ProfileEditorWindow& w = *host.Window();
  Type(1, 3, "10");  // D 10 mils
  Type(2, 3, "1");   // A 1 g
  Type(3, 2, "v");   // upper-cased on the way in
  QTest::mouseClick(w.ExtraButton(names::kCmdBreakpoints), Qt::LeftButton);
  EXPECT_EQ(Cell(2, 1), " 44.24");
  EXPECT_EQ(Cell(3, 2), "  V");
  EXPECT_EQ(s.p.setup.Profile[2].Frequency, 20);  // nothing stored yet
  QTest::mouseClick(w.UpdateButton(), Qt::LeftButton);
  EXPECT_FLOAT_EQ(s.p.setup.Profile[2].Frequency, 44.24f);
  EXPECT_EQ(s.p.setup.Profile[3].Mode, kVelocity);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(w.isVisible());
}

// System > Units while the window is open: the level typed stays, in the
// new units, beside the table's levels converted.
TEST_F(SineEditorWindow, AUnitsSwitchKeepsTheLevelTypedInTheNewUnits) {
  host.Open();
  Type(2, 3, "5");  // A, g
  s.Click(names::kUnitsMetric);
  EXPECT_EQ(Cell(2, 3), "  49.035");
  EXPECT_EQ(Cell(4, 3), "  980.7");
  EXPECT_EQ(Cell(1, 5), " Metric Units ) ");
}

TEST_F(SineEditorWindow, NewProfileRefillsTheOpenGridAndCloseDropsEdits) {
  host.Open();
  Type(1, 1, "99");
  s.Click(names::kFileNew);
  EXPECT_EQ(Cell(1, 1), "  5");
  EXPECT_EQ(Cell(3, 1), "  0");
  EXPECT_EQ(Cell(3, 2), "  A");
  Type(1, 1, "7");
  QTest::keyClick(host.Window(), Qt::Key_Escape);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(host.Window(), nullptr);
  EXPECT_EQ(s.p.setup.Profile[1].Frequency, 5);
}

}  // namespace
}  // namespace qtx::sine
