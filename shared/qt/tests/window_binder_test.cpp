#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "shared/qt/menu_builder.h"
#include "shared/qt/qt_text.h"
#include "shared/qt/window_binder.h"

namespace qtx {
namespace {

class WindowBinderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    label = new QLabel("old", &window);
    button = new QPushButton("START", &window);
    gauge = new QProgressBar(&window);
    gauge->setRange(0, 60);
    action = new QAction("&Start", &window);
    action->setCheckable(true);
    binder.BindLabel("lblAbort", label);
    binder.BindButton("cmdStart", button);
    binder.BindGauge("Gauge1", gauge);
    binder.BindMenu("mnuTestRunStart", action);
    binder.BindTimer("tmrUpdate", &timer);
  }
  QColor TextColor() const { return label->palette().color(QPalette::WindowText); }

  QWidget window;
  WindowModel model;
  WindowBinder binder{model, &window};
  QLabel* label = nullptr;
  QPushButton* button = nullptr;
  QProgressBar* gauge = nullptr;
  QAction* action = nullptr;
  QTimer timer;
};

TEST_F(WindowBinderTest, ShowsCaptionsColoursMarksAndTheWindowTitle) {
  const QColor original = TextColor();
  model.caption = "QTX-4 TEST CONTROLLER ";
  model.Label("lblAbort") = {"OPEN LOOP ABORT", Rgb{255, 0, 0}, true, true};
  model.buttons["cmdStart"].foreColor = kActiveButtonText;
  model.Check("mnuTestRunStart", true);
  model.gauges["Gauge1"] = 75;
  binder.Sync();
  EXPECT_EQ(window.windowTitle(), "QTX-4 TEST CONTROLLER ");
  EXPECT_EQ(label->text(), "OPEN LOOP ABORT");
  EXPECT_EQ(TextColor(), QColor(255, 0, 0));
  EXPECT_EQ(button->palette().color(QPalette::ButtonText), QColor(255, 0, 0));
  EXPECT_TRUE(action->isChecked());
  EXPECT_EQ(gauge->value(), 60);  // held at the top of its range

  // A colour no longer set gives the label its own colour back.
  model.Label("lblAbort").colorSet = false;
  model.Label("lblAbort").visible = false;
  binder.Sync();
  EXPECT_EQ(TextColor(), original);
  EXPECT_TRUE(label->isHidden());
}

TEST_F(WindowBinderTest, ALabelTakesTheBackgroundOfTheModelAndGivesItBack) {
  const QColor originalBack = label->palette().color(QPalette::Window);
  model.Label("lblAbort").SetBackColor(Rgb{0, 255, 0});  // a lamp lit
  binder.Sync();
  EXPECT_TRUE(label->autoFillBackground());
  EXPECT_EQ(label->palette().color(QPalette::Window), QColor(0, 255, 0));
  EXPECT_EQ(TextColor(), label->palette().color(QPalette::WindowText));

  model.Label("lblAbort").SetBackColor(Rgb{128, 128, 128});
  binder.Sync();
  EXPECT_EQ(label->palette().color(QPalette::Window), QColor(128, 128, 128));

  model.Label("lblAbort").backColorSet = false;
  binder.Sync();
  EXPECT_FALSE(label->autoFillBackground());
  EXPECT_EQ(label->palette().color(QPalette::Window), originalBack);
}

// Old files hold 8-bit Latin-1 texts: shown and taken back through Qt they
// must come back byte for byte, or an edited profile would change its comments.
TEST(QtText, LatinOneBytesRoundTripThroughQt) {
  std::string all;
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(FromQt(ToQt(all)), all);
  EXPECT_EQ(ToQt("20\xB0" "C"), QString::fromUtf8("20\u00B0C"));
  EXPECT_EQ(FromQt(QString::fromUtf8("\u20AC")), "?");  // outside Latin-1
}

// Whatever writes the model, with nothing else said, the next sync shows it:
// a new command, key or timer entry needs no word of its own to the window.
TEST_F(WindowBinderTest, EveryModelWriteReachesTheWidgetsOnTheNextSync) {
  model.SetCaption("lblAbort", "one");
  binder.Sync();
  ASSERT_EQ(label->text(), "one");
  model.SetCaption("lblAbort", "two");
  model.buttons["cmdStart"].enabled = false;
  model.Check("mnuTestRunStart", true);
  model.gauges["Gauge1"] = 12;
  model.timers["tmrUpdate"] = {true, 250};
  model.caption = "RUNNING";
  binder.Sync();
  EXPECT_EQ(label->text(), "two");
  EXPECT_FALSE(button->isEnabled());
  EXPECT_TRUE(action->isChecked());
  EXPECT_EQ(gauge->value(), 12);
  EXPECT_TRUE(timer.isActive());
  EXPECT_EQ(window.windowTitle(), "RUNNING");

  // A control whose model state did not change is left alone; ForceSync
  // writes it again.
  label->setText("changed on screen");
  binder.Sync();
  EXPECT_EQ(label->text(), "changed on screen");
  binder.ForceSync();
  EXPECT_EQ(label->text(), "two");
}

TEST_F(WindowBinderTest, TimerRestartsOnlyWhenItsIntervalChanges) {
  model.timers["tmrUpdate"] = {true, 100};
  binder.Sync();
  ASSERT_TRUE(timer.isActive());
  EXPECT_EQ(timer.interval(), 100);
  const int id = timer.timerId();

  model.Label("lblAbort").caption = "x";
  binder.Sync();
  EXPECT_EQ(timer.timerId(), id);

  model.timers["tmrUpdate"].intervalMs = 333;
  binder.Sync();
  EXPECT_EQ(timer.interval(), 333);
  EXPECT_TRUE(timer.isActive());

  model.timers["tmrUpdate"].intervalMs = 0;  // an interval of 0 stops the timer
  binder.Sync();
  EXPECT_FALSE(timer.isActive());
  model.timers["tmrUpdate"] = {false, 7000};
  binder.Sync();
  EXPECT_FALSE(timer.isActive());
}

const MenuTree kTree = {
    {"mnuFile", "&File", 0},
    {"mnuFileOpen", "&Open Profile", 1},
    {"", "", 1, true},
    {"mnuFileColors", "Print Color", 1},
    {"mnuFileColorsColors", "Colors", 2},
    {"mnuFileColorsMono", "Monochrome", 2, false, true},
    {"mnuExit", "E&xit", 1},
    {"mnuTestRun", "Test &Run", 0},
    {"mnuTestRunStop", "Stop", 1, false, true},
    {"mnuSystemUnitsRotary", "&Rotary", 1, false, false, false, false},
};

TEST(MenuBuilder, BuildsTheTreeAndSeedsTheModel) {
  QMainWindow window;
  WindowModel model;
  WindowBinder binder(model, &window);
  const BuiltMenus built = BuildMenuBar(window.menuBar(), kTree, binder, nullptr);

  const QList<QAction*> top = window.menuBar()->actions();
  ASSERT_EQ(top.size(), 2);
  EXPECT_EQ(top[0]->text(), "&File");
  QMenu* file = built.Menu("mnuFile");
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(file->actions().size(), 4);
  EXPECT_TRUE(file->actions()[1]->isSeparator());
  QMenu* colors = built.Menu("mnuFileColors");
  ASSERT_NE(colors, nullptr);
  EXPECT_EQ(colors->actions().size(), 2);
  EXPECT_EQ(colors->menuAction()->parent() != nullptr, true);
  EXPECT_EQ(built.Action("mnuFileColorsMono")->objectName(), "mnuFileColorsMono");
  EXPECT_TRUE(built.Action("mnuFileColorsMono")->isChecked());
  // Only ticked items carry a mark: no empty box beside the others.
  EXPECT_FALSE(built.Action("mnuExit")->isCheckable());
  EXPECT_TRUE(built.Action("mnuFileColorsMono")->isCheckable());
  EXPECT_FALSE(built.Action("mnuSystemUnitsRotary")->isVisible());
  EXPECT_FALSE(built.Action("mnuSystemUnitsRotary")->isEnabled());
  EXPECT_TRUE(model.Checked("mnuTestRunStop"));
  EXPECT_FALSE(model.menus.at("mnuSystemUnitsRotary").visible);
  EXPECT_EQ(binder.Menu("mnuFileOpen"), built.Action("mnuFileOpen"));
}

TEST(MenuBuilder, AClickCallsBackAndTheModelDecidesTheMark) {
  QMainWindow window;
  WindowModel model;
  model.Check("mnuTestRunStop", false);  // the logic's state wins over the table
  WindowBinder binder(model, &window);
  std::vector<std::string> clicked;
  const BuiltMenus built = BuildMenuBar(window.menuBar(), kTree, binder, [&](const std::string& name) {
    clicked.push_back(name);
    // Print Color: both marks turn over on either click.
    if (name == "mnuFileColorsColors" || name == "mnuFileColorsMono") {
      model.Check("mnuFileColorsColors", !model.Checked("mnuFileColorsColors"));
      model.Check("mnuFileColorsMono", !model.Checked("mnuFileColorsMono"));
        }
  });
  EXPECT_FALSE(built.Action("mnuTestRunStop")->isChecked());

  built.Action("mnuFileColorsMono")->trigger();  // already ticked: Qt alone would untick it
  EXPECT_TRUE(built.Action("mnuFileColorsColors")->isChecked());
  EXPECT_FALSE(built.Action("mnuFileColorsMono")->isChecked());
  built.Action("mnuFileColorsMono")->trigger();
  EXPECT_FALSE(built.Action("mnuFileColorsColors")->isChecked());
  EXPECT_TRUE(built.Action("mnuFileColorsMono")->isChecked());

  built.Action("mnuExit")->trigger();  // a command without a mark stays unmarked
  EXPECT_FALSE(built.Action("mnuExit")->isChecked());
  EXPECT_EQ(clicked, (std::vector<std::string>{"mnuFileColorsMono", "mnuFileColorsMono", "mnuExit"}));
}

}  // namespace
}  // namespace qtx
