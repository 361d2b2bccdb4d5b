/*
 * Builds the main window's widgets: a grid with the test title, the unit captions, the trace
 * legend and the log plot, beside a status panel of readouts, status labels, compression gauge,
 * level spin arrows and run buttons. The constructor builds both areas and hands them to the
 * shared window as its central area. It then adds the update and start-up timers and connects the
 * program's handlers and menu tree. The plot's axis labels are placed from the anchors that the
 * drawing passes store in the program's plot state, which the window reads back through a
 * callback.
 */
#include "random/core/qt/main_window.h"

#include <QGridLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "random/core/live_plot.h"
#include "random/core/random_core.h"
#include "random/core/window_names.h"
#include "shared/qt/picture_box.h"

namespace qtx::random {

namespace {

// Legend labels in the colours of the traces they name.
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
  QWidget* plotArea = BuildPlotArea();
  QWidget* panel = BuildStatusPanel();
  Controls().SetCentralArea(plotArea, panel, 4);

  // Each tick of the update timer runs OnUpdateTimer on the program. The start-up timer instead
  // raises a named event, the same name the window tests hand to HandleCommand as the settled
  // signal.
  Controls().AddPeriodicTimer(names::kTmrUpdate, [this] { OnUpdateTimer(program_); });
  Controls().AddEventTimer(names::kTimerStartup, names::kTimerStartupEvent);

  // The panel is passed in its own list, apart from the menu tree, when the program's handlers are
  // bound.
  ConnectProgram(Dispatcher().ProgramHandlers(program_), RandomCoreDescription().menuTree(), {panel});
}

MainWindow::~MainWindow() = default;

QWidget* MainWindow::BuildPlotArea() {
  QGridLayout* grid = CreatePlotGrid();
  grid->addWidget(Controls().CreateTestTitle(), 0, 1);

  auto* units = new QVBoxLayout;
  units->setSpacing(0);
  // The unit caption and an empty label under it stack without spacing in column 0 of row 1, level
  // with the legend row in column 1.
  QLabel* unit = Controls().AddLabel(names::kYAxisUnit, " G^2/Hz");
  unit->setFont(FixedFont(8, true));
  units->addWidget(unit);
  QLabel* blank = Controls().AddLabel(names::kYAxisUnitSpare);
  blank->setFont(FixedFont(8));
  units->addWidget(blank);
  grid->addLayout(units, 1, 0);

  grid->addLayout(Controls().CreateLegendRow(kLegends), 1, 1);

  // The callback gives the label layout only the first AxisLabelAnchorCount anchors of the fixed
  // 15-slot array, so slots left over from a grid with more labels are never read. Before the
  // first grid the count is 0 and no label is placed.
  Controls().CreateLogPlot(grid, 2, QSize(320, 240), names::kYAxisNumbers, kYStripWidth, names::kXAxisNumbers, [this] {
    const PlotState& plot = program_.plot;
    return std::span(plot.AxisLabelAnchors).first(static_cast<std::size_t>(plot.AxisLabelAnchorCount));
  });
  // Returns the widget the grid layout is installed on, which becomes the plot area.
  return grid->parentWidget();
}

QWidget* MainWindow::BuildStatusPanel() {
  // The run buttons at the foot, a pair per group under their group labels.
  return CreateStatusPanel({BuildReadouts(), Controls().CreateStatusBox({std::begin(kStatusLabels), std::end(kStatusLabels)}, 9),
                            BuildGaugeRow(),
                            Controls().CreateRunButtons({{" TEST", names::kCmdStart, "START", names::kCmdStop, "STOP"},
                                                         {" LEVEL", names::kCmdFullTest, "FULL", names::kCmdPreTest, "PRE-"},
                                                         {"CONTROL", names::kCmdEqual, "EQUAL", names::kCmdHold, "HOLD"}})});
}

QWidget* MainWindow::BuildReadouts() {
  // The two large readouts: elapsed time and the displayed channel's level.
  auto* readouts = new QFrame;
  readouts->setFrameShape(QFrame::StyledPanel);
  auto* readoutLayout = new QGridLayout(readouts);
  readoutLayout->setContentsMargins(6, 2, 6, 2);
  readoutLayout->setVerticalSpacing(0);
  // The large elapsed-time readout is the control named kLblFreq and starts at 0:00:00. The level
  // readout beside the channel name starts empty.
  QLabel* time = Controls().AddLabel(names::kLblFreq, "0:00:00");
  time->setFont(FixedFont(20, true));
  // Captions sit in column 0 and values are right-aligned in column 1, so the time and the level
  // line up on the right edge.
  readoutLayout->addWidget(new QLabel("E.T."), 0, 0);
  readoutLayout->addWidget(time, 0, 1, Qt::AlignRight);
  QLabel* channel = Controls().AddLabel(names::kLblChannel, "CH#1");
  channel->setFont(FixedFont(10, true));
  readoutLayout->addWidget(channel, 1, 0);
  QLabel* acc = Controls().AddLabel(names::kLblAcc);
  acc->setFont(FixedFont(20, true));
  readoutLayout->addWidget(acc, 1, 1, Qt::AlignRight);
  return readouts;
}

QHBoxLayout* MainWindow::BuildGaugeRow() {
  // Drive compression gauge and the level spin button.
  QHBoxLayout* gaugeRow = Controls().CreateGaugeRow("COMP", names::kGauge, 70);
  // The spin button between its "  UP" and "DOWN".
  auto* spin = new QGridLayout;
  spin->setSpacing(0);
  const SpinArrows arrows = Controls().CreateSpinArrows("spnDirection", true);
  // Both arrows get at least 20 pixels of height in the two-row grid.
  for (QToolButton* b : {arrows.up, arrows.down}) b->setMinimumHeight(20);
  spin->addWidget(new QLabel("  UP"), 0, 0);
  spin->addWidget(arrows.up, 0, 1);
  spin->addWidget(new QLabel("DOWN"), 1, 0);
  spin->addWidget(arrows.down, 1, 1);
  gaugeRow->addLayout(spin);
  // The running picture and the abort sign close the row, so that a low
  // screen keeps them in view.
  Controls().AddRunPictures(gaugeRow);
  return gaugeRow;
}

}  // namespace qtx::random
