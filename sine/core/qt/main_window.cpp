#include "sine/core/qt/main_window.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "shared/qt/picture_box.h"
#include "sine/core/live_plot.h"
#include "sine/core/sine_core.h"
#include "sine/core/window_names.h"

namespace qtx::sine {

namespace {

// The widest level number (" 1000").
constexpr int kYNumberChars = 6;

// The level-axis numbers beside the plot, from top to bottom.
constexpr const char* kYAxisLabels[] = {names::kYAxisNumber29, names::kYAxisNumber34, names::kYAxisNumber36, names::kYAxisNumber30, names::kYAxisNumber35, names::kYAxisNumber31, names::kYAxisNumber32};

// Legend labels beside the plot, in colours that match their traces.
const Legend kLegends[] = {{names::kLegendCh1, QColor(255, 0, 0)},   {names::kLegendCh2, QColor(192, 0, 192)},
                           {names::kLegendCh3, QColor(128, 64, 0)},  {names::kLegendCh4, QColor(0, 0, 255)},
                           {names::kLegendAverage, QColor(0, 255, 0)},   {names::kLegendDrive, QColor(255, 255, 0)},
                           {names::kLegendTransfer, QColor(128, 128, 128)}};

// The widest run button's word, "HOLD".
constexpr int kRunButtonChars = 4;

// The widest status line: " RATE = " with a Mil-167 step and its time.
constexpr int kStatusLineChars = 26;

// The big readouts' widest texts: a number such as " 10000.0" or
// "   99.99", the caption "DISPLACEMENT " and the unit "CM/S-PEAK".
constexpr int kReadoutChars = 8;
constexpr int kReadoutCaptionChars = 13;
constexpr int kReadoutUnitChars = 9;

// The status panel's labels, top to bottom.
constexpr const char* kStatusLabels[] = {
    names::kLblProfileName, names::kLblSweepType, names::kLblLL, names::kLblUL, names::kLblRate, names::kLblSweepNumber, names::kLblElapsedTime, names::kLblTime,
    names::kLblDate, names::kLblServoRate, names::kLblServoSpeed, names::kLblDisp, names::kLblVel, names::kLblAccBottom, names::kLblFreqBottom,
    names::kLblComp, names::kLblControlMode, names::kLblControl, names::kLblSweep};

// The three spin buttons, each dispatching <name>_SpinUp and <name>_SpinDown:
// the direction between its "  UP" and "DOWN", frequency and level under
// their one caption.
constexpr const char* kSpins[] = {names::kSpnDirection, names::kSpnFreq, names::kSpnLevel};

}  // namespace

MainWindow::MainWindow(SineProgram& program, QWidget* parent)
    : ControllerWindow(program.window, "frmJWQ", parent), program_(program) {
  QWidget* plotArea = BuildPlotArea();
  QWidget* panel = BuildStatusPanel();
  Controls().SetCentralArea(plotArea, panel, 4);

  Controls().AddPeriodicTimer(names::kTmrUpdate, [this] { OnUpdateTimer(program_); });

  ConnectProgram(Dispatcher().ProgramHandlers(program_), SineCoreDescription().menuTree(), {panel, controls_, title_});
}

MainWindow::~MainWindow() = default;

QWidget* MainWindow::BuildPlotArea() {
  QGridLayout* grid = CreatePlotGrid();
  title_ = Controls().CreateTestTitle("         ACCELERATION RESPONSE FOR TEST # __________________");
  auto* top = new QVBoxLayout;
  top->setSpacing(0);
  top->addWidget(title_);
  top->addLayout(Controls().CreateLegendRow(kLegends));
  grid->addLayout(top, 0, 1);
  // The level axis's unit heads its numbers, as on the page.
  QLabel* axisUnit = Controls().AddLabel(names::kLblAxisUnit, "G-PEAK");
  axisUnit->setFont(FixedFont(8));
  grid->addWidget(axisUnit, 0, 0, Qt::AlignLeft | Qt::AlignBottom);

  const int yStripWidth = QFontMetrics(FixedFont(8)).horizontalAdvance(QString(kYNumberChars, '0')) + 6;
  Controls().CreateLogPlot(grid, 1, QSize(320, 200), kYAxisLabels, yStripWidth, names::kXAxisNumbers, [this] {
    const SineSignals& g = program_.signals;
    return std::span(g.AxisLabelAnchors).first(static_cast<std::size_t>(g.AxisLabelAnchorCount));
  });
  controls_ = BuildControls();
  grid->addWidget(controls_, 3, 0, 1, 2);
  return grid->parentWidget();
}

QWidget* MainWindow::BuildReadouts() {
  // Each big readout on one row with its caption and unit, so that a low
  // window keeps the status lines whole.
  auto* box = new QFrame;
  box->setFrameShape(QFrame::StyledPanel);
  auto* grid = new QGridLayout(box);
  // Tight, so that the room kept for the widest readings still fits a
  // window 640 wide.
  grid->setContentsMargins(3, 2, 3, 2);
  grid->setVerticalSpacing(0);
  grid->setHorizontalSpacing(2);
  QLabel* freqCaption = new QLabel("FREQUENCY");
  freqCaption->setFont(FixedFont(9, true));
  grid->addWidget(freqCaption, 0, 0);
  QLabel* freq = Controls().AddLabel(names::kLblFreq);
  freq->setFont(FixedFont(20, true));
  grid->addWidget(freq, 0, 1);
  QLabel* hz = new QLabel("Hz.");
  hz->setFont(FixedFont(8));
  grid->addWidget(hz, 0, 2);

  QLabel* caption = Controls().AddLabel(names::kLblLevelCaption, "ACCELERATION ");
  caption->setFont(FixedFont(9, true));
  grid->addWidget(caption, 1, 0);
  QLabel* level = Controls().AddLabel(names::kLblLevel);
  level->setFont(FixedFont(20, true));
  grid->addWidget(level, 1, 1);
  QLabel* unit = Controls().AddLabel(names::kLblLevelUnit, "G-PEAK");
  unit->setFont(FixedFont(8));
  grid->addWidget(unit, 1, 2);
  grid->setColumnStretch(1, 1);
  // The readouts change their texts all through the sweep ("2.49" to
  // "10.00", ACCELERATION to DISPLACEMENT); the panel keeps one width.
  for (QLabel* number : {freq, level}) {
    KeepWidthFor(number, kReadoutChars);
    number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  KeepWidthFor(caption, kReadoutCaptionChars);
  KeepWidthFor(unit, kReadoutUnitChars);

  // The segment-mode lamps, white text on the colour the status panel sets.
  auto* lamps = new QHBoxLayout;
  for (const char* name : {names::kLblDMode, names::kLblVMode, names::kLblAMode}) {
    QLabel* lamp = Controls().AddLabel(name);
    lamp->setFont(FixedFont(10, true));
    PaintLabel(lamp, name == names::kLblAMode ? QColor(192, 0, 0) : QColor(128, 128, 128), Qt::white);
    lamp->setAlignment(Qt::AlignCenter);
    lamps->addWidget(lamp);
  }
  QLabel* channel = Controls().CreateClickLabel(names::kLblChannel, "CH#1");
  channel->setFont(FixedFont(10, true));
  lamps->addWidget(channel);
  grid->addLayout(lamps, 2, 0, 1, 3);
  return box;
}

QWidget* MainWindow::BuildSpinButtons() {
  auto* row = new QWidget;
  auto* grid = new QGridLayout(row);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setVerticalSpacing(0);
  grid->setHorizontalSpacing(2);
  // The direction's arrows beside their "  UP" and "DOWN", frequency and
  // level under their one caption.
  grid->addWidget(new QLabel(" FREQ   LEVEL"), 0, 2, 1, 2);
  grid->addWidget(new QLabel("  UP"), 1, 0);
  grid->addWidget(new QLabel("DOWN"), 2, 0);
  for (int column = 0; column < static_cast<int>(std::size(kSpins)); ++column) {
    const SpinArrows arrows = Controls().CreateSpinArrows(kSpins[column], true);
    grid->addWidget(arrows.up, 1, column + 1);
    grid->addWidget(arrows.down, 2, column + 1);
  }
  return row;
}

QWidget* MainWindow::BuildControls() {
  // Under the plot, where a low window has room to spare: the compression
  // gauge with the running picture and the abort sign, the spin buttons and
  // the run buttons, in one row.
  auto* controls = new QWidget;
  controls->setObjectName("runControls");
  auto* row = new QHBoxLayout(controls);
  row->setContentsMargins(0, 2, 0, 0);
  QHBoxLayout* gaugeRow = Controls().CreateGaugeRow("COMP.", names::kGauge, 70);
  Controls().AddRunPictures(gaugeRow);
  row->addLayout(gaugeRow, 1);
  row->addWidget(BuildSpinButtons());
  row->addLayout(Controls().CreateRunButtons({{"SERVO", names::kCmdServoOn, "ON", names::kCmdServoOff, "OFF"},
                                              {"  SWEEP", names::kCmdRun, "RUN", names::kCmdHold, "HOLD"}}));
  // The run buttons as wide as their words need rather than as the style
  // would like.
  for (const char* name : {names::kCmdServoOn, names::kCmdServoOff, names::kCmdRun, names::kCmdHold}) {
    KeepWidthFor(controls->findChild<QPushButton*>(name), kRunButtonChars, 12);
  }
  return controls;
}

QWidget* MainWindow::BuildStatusPanel() {
  QWidget* readouts = BuildReadouts();
  QWidget* status = Controls().CreateStatusBox({std::begin(kStatusLabels), std::end(kStatusLabels)}, 9);
  // Room for the widest status line from the start: a longer reading would
  // otherwise narrow the plot, and a resized plot is drawn again without the
  // traces of the sweep so far.
  status->setMinimumWidth(QFontMetrics(FixedFont(9)).horizontalAdvance(QString(kStatusLineChars, '0')) + 12);
  return CreateStatusPanel({readouts, status});
}

}  // namespace qtx::sine
