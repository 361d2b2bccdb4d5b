// The time-axis plot of frmJKQ with what stands around it: the amplitude
// numbers in a strip on its left, the time numbers and unit under it, the
// two zoom spin buttons, and the cursor read-out inside it.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "shock/core/live_plot.h"
#include "shock/core/qt/main_window.h"
#include "shock/core/window_names.h"
#include "shared/qt/picture_box.h"

namespace qtx::shock {

namespace {

// An arrow of a spin button: small enough that the pair fits beside the
// axis numbers, large enough to hit.
constexpr QSize kSpinArrowSize{20, 16};

}  // namespace

QWidget* MainWindow::CreateSpinButton(const char* name, const QString& caption) {
  auto* spin = new QWidget;
  spin->setObjectName(name);
  auto* column = new QVBoxLayout(spin);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (!caption.isEmpty()) column->addWidget(new QLabel(caption), 0, Qt::AlignHCenter);
  const SpinArrows arrows = Controls().CreateSpinArrows(name, false);
  for (QToolButton* b : {arrows.up, arrows.down}) {
    b->setFixedSize(kSpinArrowSize);
    column->addWidget(b, 0, Qt::AlignHCenter);
  }
  // Shown or hidden as a whole, as the model's image entry of its name says.
  Binder().BindImage(name, spin);
  return spin;
}

QWidget* MainWindow::BuildTimePlot() {
  QGridLayout* grid = CreatePlotGrid();

  yAxis_ = new QWidget;
  yAxis_->setObjectName("yAxisNumbers");
  // Room for the widest amplitude number, " 4000" or "-2400", and for the
  // two spin buttons under it.
  yAxis_->setFixedWidth(std::max(QFontMetrics(FixedFont(8)).horizontalAdvance(QString(6, '0')) + 6,
                                 2 * kSpinArrowSize.width()));
  for (const char* name : names::kLblY) Controls().AddLabel(name)->setParent(yAxis_);
  grid->addWidget(yAxis_, 0, 0);

  PictureBox* plot = Controls().CreatePlot(names::kLblCursor);
  plot->setMinimumSize(320, 160);
  grid->addWidget(plot, 0, 1);

  xAxis_ = new QWidget;
  xAxis_->setObjectName("xAxisNumbers");
  xAxis_->setFixedHeight(QFontMetrics(FixedFont(8)).height() + 4);
  for (const char* name : names::kLblX) Controls().AddLabel(name)->setParent(xAxis_);
  grid->addWidget(xAxis_, 1, 1);

  // The two zoom spin buttons side by side in the corner under the amplitude
  // numbers, the amplitude one left, the time one at the left end of the time
  // axis: the rows under the plot stay low, for the plot on a small screen.
  auto* spins = new QHBoxLayout;
  spins->setSpacing(0);
  spins->addWidget(CreateSpinButton(names::kSpnYaxis));
  spins->addWidget(CreateSpinButton(names::kSpnXaxis));
  grid->addLayout(spins, 1, 0, 2, 1, Qt::AlignRight | Qt::AlignTop);
  QLabel* unit = Controls().AddLabel(names::kLblXaxis, " Msec.");
  unit->setFont(FixedFont(8, true));
  grid->addWidget(unit, 2, 1, Qt::AlignHCenter);
  grid->setRowStretch(0, 1);
  grid->setColumnStretch(1, 1);

  for (QWidget* strip : {yAxis_, xAxis_})
    for (QLabel* label : strip->findChildren<QLabel*>()) label->setFont(FixedFont(8));
  return grid->parentWidget();
}

void MainWindow::PlaceAxisLabels() {
  if (!yAxis_ || !xAxis_) return;
  PictureBox& plot = Plot();
  const QPoint border(plot.frameWidth(), plot.frameWidth());
  for (const plot::AxisLabelAnchor& a : AxisLabelAnchors(plot.OuterWidth(), plot.OuterHeight())) {
    QLabel* label = Binder().Label(a.label);
    if (!label) continue;
    QWidget* strip = label->parentWidget();
    label->adjustSize();
    const QPoint at = strip->mapFrom(this, plot.mapTo(this, plot.ToPixel(a.x, a.y) + border));
    const bool leftOfPlot = a.point == plot::AnchorPoint::RightMiddle;
    const int x = leftOfPlot ? strip->width() - label->width() - 3 : at.x() - label->width() / 2;
    const int y = leftOfPlot ? at.y() - label->height() / 2 : 1;
    label->move(std::clamp(x, 0, std::max(0, strip->width() - label->width())),
                std::clamp(y, 0, std::max(0, strip->height() - label->height())));
  }
}

void MainWindow::AfterSync() { PlaceAxisLabels(); }

}  // namespace qtx::shock
