#include "random/core/qt/main_window.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "random/core/live_plot.h"
#include "random/core/random_core.h"
#include "random/core/window_names.h"
#include "shared/core/menu_tree.h"
#include "shared/qt/menu_builder.h"
#include "shared/qt/picture_box.h"
#include "shared/qt/qt_text.h"

namespace qtx::random {

namespace {

// Legend labels in the colours of the traces they name.
struct Legend {
  const char* name;
  QColor color;
};
const Legend kLegends[] = {{names::kResponseLegend[0], QColor(255, 0, 0)},
                           {names::kResponseLegend[1], QColor(192, 0, 192)},
                           {names::kResponseLegend[2], QColor(128, 64, 0)},
                           {names::kResponseLegend[3], QColor(0, 0, 255)},
                           {names::kAverageLegend, QColor(0, 255, 0)}};

// The level numbers' strip, for the widest of them.
constexpr int kYStripWidth = 58;

// The status panel's labels, top to bottom.
constexpr const char* kStatusLabels[] = {
    names::kLblProfile, names::kLblTest,   names::kLblAbort, names::kLblPreTest, names::kLblFilter,    names::kLblLoop,      names::kLblElapsedTime,
    names::kLblTime,    names::kLblDate,   names::kLblDref,  names::kLblVref,    names::kLblAref,      names::kLblDisp,      names::kLblVel,
    names::kLblAccBottom, names::kLblComp, names::kLblMode,  names::kLblControlMode};

}  // namespace

MainWindow::MainWindow(RandomProgram& program, QWidget* parent)
    : ControllerWindow(program.window, "frmJVQ", parent), program_(program) {
  setWindowTitle(ToQt(program_.window.caption.empty() ? names::kDesignedCaption : program_.window.caption));
  auto* central = new QWidget(this);
  auto* layout = new QHBoxLayout(central);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(BuildPlotArea(), 1);
  QWidget* panel = BuildStatusPanel();
  layout->addWidget(panel, 0);
  setCentralWidget(central);

  AddPeriodicTimer(names::kTmrUpdate, [this] { OnUpdateTimer(program_); });
  AddEventTimer(names::kTimerStartup, names::kTimerStartupEvent);

  ConnectProgram(ProgramHandlers(program_), RandomCoreDescription().menuTree());
  ScaleWithWindow(panel);
}

MainWindow::~MainWindow() = default;

QWidget* MainWindow::BuildPlotArea() {
  auto* area = new QWidget;
  auto* grid = new QGridLayout(area);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(2);

  QLabel* title = AddLabel(names::kLblTestTitle);
  title->setFont(FixedFont(11, true));
  title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  grid->addWidget(title, 0, 1);

  auto* units = new QVBoxLayout;
  units->setSpacing(0);
  QLabel* unit = AddLabel(names::kYAxisUnit, " G^2/Hz");
  unit->setFont(FixedFont(8, true));
  units->addWidget(unit);
  QLabel* blank = AddLabel(names::kYAxisUnitSpare);
  blank->setFont(FixedFont(8));
  units->addWidget(blank);
  grid->addLayout(units, 1, 0);

  auto* legends = new QHBoxLayout;
  for (const Legend& l : kLegends) legends->addWidget(AddColouredLabel(l.name, l.color, FixedFont(9, true)));
  legends->addStretch(1);
  grid->addLayout(legends, 1, 1);

  axisLabels_ = CreateLogPlot(grid, 2, QSize(320, 240), names::kYAxisNumbers, kYStripWidth, names::kXAxisNumbers);
  return area;
}

void MainWindow::PlaceAxisLabels() {
  const PlotState& plot = program_.plot;
  axisLabels_->Place(Plot(), Binder(),
                     std::span(plot.AxisLabelAnchors).first(static_cast<std::size_t>(plot.AxisLabelAnchorCount)));
}

QWidget* MainWindow::BuildStatusPanel() {
  auto* panel = new QWidget;
  panel->setObjectName("statusPanel");
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(3);

  // The two large readouts: elapsed time and the displayed channel's level.
  auto* readouts = new QFrame;
  readouts->setFrameShape(QFrame::StyledPanel);
  auto* readoutLayout = new QGridLayout(readouts);
  readoutLayout->setContentsMargins(6, 2, 6, 2);
  readoutLayout->setVerticalSpacing(0);
  QLabel* time = AddLabel(names::kLblFreq, "0:00:00");
  time->setFont(FixedFont(20, true));
  readoutLayout->addWidget(new QLabel("E.T."), 0, 0);
  readoutLayout->addWidget(time, 0, 1, Qt::AlignRight);
  QLabel* channel = AddLabel(names::kLblChannel, "CH#1");
  channel->setFont(FixedFont(10, true));
  readoutLayout->addWidget(channel, 1, 0);
  QLabel* acc = AddLabel(names::kLblAcc);
  acc->setFont(FixedFont(20, true));
  readoutLayout->addWidget(acc, 1, 1, Qt::AlignRight);
  column->addWidget(readouts);

  column->addWidget(CreateStatusBox({std::begin(kStatusLabels), std::end(kStatusLabels)}, 9));

  // Drive compression gauge and the level spin button.
  QHBoxLayout* gaugeRow = CreateGaugeRow("COMP", names::kGauge, 70);
  // The spin button between its "  UP" and "DOWN".
  auto* spin = new QGridLayout;
  spin->setSpacing(0);
  auto* up = new QToolButton;
  up->setObjectName("spnDirectionUp");
  up->setArrowType(Qt::UpArrow);
  auto* down = new QToolButton;
  down->setObjectName("spnDirectionDown");
  down->setArrowType(Qt::DownArrow);
  for (QToolButton* b : {up, down}) {
    b->setAutoRepeat(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumHeight(20);
  }
  connect(up, &QToolButton::clicked, this, [this] { Dispatch(names::kSpinUp); });
  connect(down, &QToolButton::clicked, this, [this] { Dispatch(names::kSpinDown); });
  spin->addWidget(new QLabel("  UP"), 0, 0);
  spin->addWidget(up, 0, 1);
  spin->addWidget(new QLabel("DOWN"), 1, 0);
  spin->addWidget(down, 1, 1);
  gaugeRow->addLayout(spin);
  // The running picture and the abort sign close the row, so that a low
  // screen keeps them in view.
  AddRunPictures(gaugeRow);
  column->addLayout(gaugeRow);

  // Run buttons, a pair per group, under their group labels.
  column->addLayout(CreateRunButtons({{" TEST", names::kCmdStart, "START", names::kCmdStop, "STOP"},
                                      {" LEVEL", names::kCmdFullTest, "FULL", names::kCmdPreTest, "PRE-"},
                                      {"CONTROL", names::kCmdEqual, "EQUAL", names::kCmdHold, "HOLD"}}));

  column->addStretch(1);
  return panel;
}

void MainWindow::AfterSync() { PlaceAxisLabels(); }

}  // namespace qtx::random
