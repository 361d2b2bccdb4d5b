#include "shock/core/qt/main_window.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shock/core/live_plot.h"
#include "shock/core/shock_core.h"
#include "shock/core/window_names.h"
#include "shared/qt/picture_box.h"
#include "shared/qt/run_pictures.h"

namespace qtx::shock {

namespace {

// The sixteen status labels under the plot, column by column from the left,
// top row first.
constexpr const char* kStatusGrid[4][4] = {
    {names::kLblAbort, names::kLblPreTest, names::kLblTestLevel, names::kLblDuration},
    {names::kLblShockNo, names::kLblElapsedTime, names::kLblTime, names::kLblDate},
    {names::kLblDref, names::kLblVref, names::kLblAref, names::kLblProfile},
    {names::kLblDisp, names::kLblVel, names::kLblAccBottom, names::kLblComp},
};

struct RunButton {
  const char* name;
  const char* text;
};
constexpr RunButton kRunButtons[] = {
    {names::kCmdEqual, "EQUALIZE"}, {names::kCmdPreTest, "PRE-TEST"}, {names::kCmdStart, "START"}};

// "  " and the longest abort text, " V > SYSTEM V LIMIT    ".
constexpr int kWidestModeChars = 25;
// The widest status reading, " ACC. = 1234.56 M/S^2 " in metric units.
constexpr int kWidestStatusChars = 22;
// The big readouts: "  100.0" G, or a count of four digits and more.
constexpr int kWidestReadoutChars = 7;

}  // namespace

MainWindow::MainWindow(ShockProgram& program, QWidget* parent)
    : ControllerWindow(program.window, "frmJKQ", parent), program_(program) {
  QLabel* title = Controls().CreateTestTitle();
  QWidget* plotArea = BuildTimePlot();
  QWidget* panel = BuildRightPanel();
  // The status labels span the window's width under the plot and the panel,
  // so that a small window keeps them whole.
  QWidget* grid = BuildStatusGrid();
  QLabel* status = Controls().AddLabel(names::kLblStatus);
  status->setFont(FixedFont(10, true));
  // One line of room from the start, and no say in the window's width: the
  // first status text would otherwise move the plot's edge.
  status->setFixedHeight(QFontMetrics(status->font()).lineSpacing() + 4);
  status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  Controls().SetCentralArea(plotArea, panel, 6, {title}, {grid, status});

  Controls().AddPeriodicTimer(names::kTmrEqualize, [this] { OnEqualizeTimer(program_); });
  Controls().AddPeriodicTimer(names::kTmrPulse, [this] { OnPulseTimer(program_); });
  Controls().AddPeriodicTimer(names::kTmrPoll, [this] { OnPollTimer(program_); });

  Handlers handlers = Dispatcher().ProgramHandlers(program_);
  handlers.key = [this](std::int16_t key) { OnKey(key); };
  ConnectProgram(std::move(handlers), ShockCoreDescription().menuTree(), {title, panel, grid, status});
}

MainWindow::~MainWindow() = default;

void MainWindow::OnKey(std::int16_t key) {
  if (KeyFiresPulses(key)) {
    Dispatcher().RunPeriodic([this, key] { HandleKeyCommand(program_, key); });
    return;
  }
  HandleKeyCommand(program_, key);
}

QWidget* MainWindow::BuildStatusGrid() {
  auto* area = new QWidget;
  area->setObjectName("statusGrid");
  auto* grid = new QGridLayout(area);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(2);
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      QLabel* label = Controls().AddLabel(kStatusGrid[c][r]);
      label->setFont(FixedFont(9));
      label->setFrameShape(QFrame::Box);
      // Room for the widest reading, so that a longer one moves nothing.
      KeepWidthFor(label, kWidestStatusChars, 6);
      PaintLabel(label, Qt::white, Qt::black);
      Binder().BindLabel(kStatusGrid[c][r], label);  // white is the label's own
      grid->addWidget(label, r, c);
    }
  }
  return area;
}

QWidget* MainWindow::BuildRightPanel() {
  std::vector<PanelPart> parts;
  const std::pair<const char*, const char*> readouts[] = {{"    SHOCK #", names::kLblFreq}, {"ACCELERATION", names::kLblAcc}};
  for (const auto& [caption, name] : readouts) {
    auto* heading = new QLabel(caption);
    heading->setFont(FixedFont(10, true));
    parts.push_back(heading);
    QLabel* value = Controls().AddLabel(name);
    value->setFont(FixedFont(22, true));
    KeepWidthFor(value, kWidestReadoutChars, 6);
    value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    PaintLabel(value, Qt::black, QColor(255, 0, 0));
    Binder().BindLabel(name, value);  // red on black is the label's own
    parts.push_back(value);
  }

  QLabel* mode = Controls().AddLabel(names::kLblMode, " MODE ");
  mode->setFont(FixedFont(10, true));
  parts.push_back(mode);
  QLabel* modeBox = Controls().AddLabel(names::kLblControlMode);
  modeBox->setFont(FixedFont(10, true));
  modeBox->setFrameShape(QFrame::Box);
  // Room for the widest mode text (an abort's) from the start: a longer text
  // would otherwise narrow the plot, which is then drawn again behind the
  // abort box without its last time-axis number.
  KeepWidthFor(modeBox, kWidestModeChars, 12);
  modeBox->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  parts.push_back(modeBox);

  for (const RunButton& b : kRunButtons) parts.push_back(Controls().CreateRunButton(b.name, b.text, 34));

  // The running picture, the manual level's spin button (hidden until Manual
  // control is chosen) and the abort sign in one row, which a low window
  // keeps in view.
  auto* images = new QHBoxLayout;
  images->addWidget(Controls().CreateImage(names::kImgSine, SineRunningPicture(), false));
  images->addStretch(1);
  QWidget* level = CreateSpinButton(names::kSpnLevel, "LEVEL");
  level->hide();
  images->addWidget(level);
  images->addStretch(1);
  QLabel* abort = Controls().CreateImage(names::kImgAbort, AbortSignPicture(), true);
  abort->setToolTip("Abort the test");
  images->addWidget(abort);
  parts.push_back(images);
  return CreateStatusPanel(parts);
}

}  // namespace qtx::shock
