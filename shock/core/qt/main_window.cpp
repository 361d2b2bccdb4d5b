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
#include "shared/qt/qt_text.h"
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

void Paint(QLabel* label, const QColor& background, const QColor& text) {
  label->setAutoFillBackground(true);
  QPalette pal = label->palette();
  pal.setColor(QPalette::Window, background);
  pal.setColor(QPalette::WindowText, text);
  label->setPalette(pal);
}

// "  " and the longest abort text, " V > SYSTEM V LIMIT    ".
constexpr int kWidestModeChars = 25;
// The widest status reading, " ACC. = 1234.56 M/S^2 " in metric units.
constexpr int kWidestStatusChars = 22;
// The big readouts: "  100.0" G, or a count of four digits and more.
constexpr int kWidestReadoutChars = 7;

}  // namespace

MainWindow::MainWindow(ShockProgram& program, QWidget* parent)
    : ControllerWindow(program.window, "frmJKQ", parent), program_(program) {
  setWindowTitle(ToQt(program_.window.caption));
  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(6, 6, 6, 6);
  QLabel* title = AddLabel(names::kLblTestTitle);
  title->setFont(FixedFont(11, true));
  title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  column->addWidget(title);
  auto* row = new QHBoxLayout;
  row->addWidget(BuildTimePlot(), 1);
  QWidget* panel = BuildRightPanel();
  row->addWidget(panel, 0);
  column->addLayout(row, 1);
  // The status labels span the window's width under the plot and the panel,
  // so that a small window keeps them whole.
  QWidget* grid = BuildStatusGrid();
  column->addWidget(grid);
  QLabel* status = AddLabel(names::kLblStatus);
  status->setFont(FixedFont(10, true));
  // One line of room from the start, and no say in the window's width: the
  // first status text would otherwise move the plot's edge.
  status->setFixedHeight(QFontMetrics(status->font()).lineSpacing() + 4);
  status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  column->addWidget(status);
  setCentralWidget(central);

  AddPeriodicTimer(names::kTmrEqualize, [this] { OnEqualizeTimer(program_); });
  AddPeriodicTimer(names::kTmrPulse, [this] { OnPulseTimer(program_); });
  AddPeriodicTimer(names::kTmrPoll, [this] { OnPollTimer(program_); });

  Handlers handlers = ProgramHandlers(program_);
  handlers.key = [this](std::int16_t key) { OnKey(key); };
  ConnectProgram(std::move(handlers), ShockCoreDescription().menuTree());
  for (QWidget* shrinking : {static_cast<QWidget*>(title), panel, grid, static_cast<QWidget*>(status)})
    ScaleWithWindow(shrinking);
}

MainWindow::~MainWindow() = default;

void MainWindow::OnKey(std::int16_t key) {
  if (KeyFiresPulses(key)) {
    RunPeriodic([this, key] { HandleKeyCommand(program_, key); });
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
      QLabel* label = AddLabel(kStatusGrid[c][r]);
      label->setFont(FixedFont(9));
      label->setFrameShape(QFrame::Box);
      // Room for the widest reading, so that a longer one moves nothing.
      label->setMinimumWidth(QFontMetrics(label->font()).horizontalAdvance(QString(kWidestStatusChars, '0')) + 6);
      Paint(label, Qt::white, Qt::black);
      Binder().BindLabel(kStatusGrid[c][r], label);  // white is the label's own
      grid->addWidget(label, r, c);
    }
  }
  return area;
}

QWidget* MainWindow::BuildRightPanel() {
  auto* panel = new QWidget;
  panel->setObjectName("statusPanel");
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(3);

  const std::pair<const char*, const char*> readouts[] = {{"    SHOCK #", names::kLblFreq}, {"ACCELERATION", names::kLblAcc}};
  for (const auto& [caption, name] : readouts) {
    auto* heading = new QLabel(caption);
    heading->setFont(FixedFont(10, true));
    column->addWidget(heading);
    QLabel* value = AddLabel(name);
    value->setFont(FixedFont(22, true));
    value->setMinimumWidth(QFontMetrics(value->font()).horizontalAdvance(QString(kWidestReadoutChars, '0')) + 6);
    value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Paint(value, Qt::black, QColor(255, 0, 0));
    Binder().BindLabel(name, value);  // red on black is the label's own
    column->addWidget(value);
  }

  QLabel* mode = AddLabel(names::kLblMode, " MODE ");
  mode->setFont(FixedFont(10, true));
  column->addWidget(mode);
  QLabel* modeBox = AddLabel(names::kLblControlMode);
  modeBox->setFont(FixedFont(10, true));
  modeBox->setFrameShape(QFrame::Box);
  // Room for the widest mode text (an abort's) from the start: a longer text
  // would otherwise narrow the plot, which is then drawn again behind the
  // abort box without its last time-axis number.
  modeBox->setMinimumWidth(QFontMetrics(modeBox->font()).horizontalAdvance(QString(kWidestModeChars, '0')) + 12);
  modeBox->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  column->addWidget(modeBox);

  for (const RunButton& b : kRunButtons) {
    auto* button = new QPushButton(b.text);
    button->setObjectName(b.name);
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumHeight(34);
    QFont f = button->font();
    f.setBold(true);
    button->setFont(f);
    const std::string control = b.name;
    connect(button, &QPushButton::clicked, this, [this, control] { Dispatch(control); });
    Binder().BindButton(b.name, button);
    column->addWidget(button);
  }

  // The running picture, the manual level's spin button (hidden until Manual
  // control is chosen) and the abort sign in one row, which a low window
  // keeps in view.
  auto* images = new QHBoxLayout;
  images->addWidget(CreateImage(names::kImgSine, SineRunningPicture(), false));
  images->addStretch(1);
  QWidget* level = CreateSpinButton(names::kSpnLevel, "LEVEL");
  level->hide();
  images->addWidget(level);
  images->addStretch(1);
  QLabel* abort = CreateImage(names::kImgAbort, AbortSignPicture(), true);
  abort->setToolTip("Abort the test");
  images->addWidget(abort);
  column->addLayout(images);
  column->addStretch(1);
  return panel;
}

}  // namespace qtx::shock
