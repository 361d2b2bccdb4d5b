#include "shared/qt/controller_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "shared/core/common_window_names.h"
#include "shared/qt/axis_label_strips.h"
#include "shared/qt/menu_builder.h"
#include "shared/qt/picture_box.h"
#include "shared/qt/run_pictures.h"

namespace qtx {

namespace {

// An image control that reports clicks.
class ClickImage : public QLabel {
 public:
  using QLabel::QLabel;
  std::function<void()> onClick;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (onClick) onClick();
    QLabel::mousePressEvent(event);
  }
};

}  // namespace

QFont FixedFont(int points, bool bold) {
  QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  f.setPointSize(points);
  f.setBold(bold);
  return f;
}

ControllerWindow::ControllerWindow(WindowModel& model, const char* objectName, QWidget* parent)
    : QMainWindow(parent), binder_(model, this) {
  setObjectName(objectName);
  // The form previews every key: no control takes the focus from it.
  setFocusPolicy(Qt::StrongFocus);
}

ControllerWindow::~ControllerWindow() = default;

QLabel* ControllerWindow::AddLabel(const char* name, const QString& text) {
  auto* label = new QLabel(text);
  label->setObjectName(name);
  binder_.BindLabel(name, label);
  return label;
}

void ControllerWindow::KeepWidthFor(QLabel* readout, int chars) {
  readout->setMinimumWidth(QFontMetrics(readout->font()).horizontalAdvance(QString(chars, '0')));
}

QLabel* ControllerWindow::AddColouredLabel(const char* name, const QColor& color, const QFont& font) {
  auto* label = new QLabel;
  label->setObjectName(name);
  label->setFont(font);
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, color);
  label->setPalette(pal);
  // Bound with its colour, which the binder restores at every caption change.
  binder_.BindLabel(name, label);
  return label;
}

void ControllerWindow::BuildMenus(const MenuTree& tree) {
  BuildMenuBar(menuBar(), tree, binder_, [this](const std::string& name) { Dispatch(name); });
}

QTimer* ControllerWindow::AddPeriodicTimer(const char* name, std::function<void()> work) {
  auto* timer = new QTimer(this);
  timer->setObjectName(name);
  connect(timer, &QTimer::timeout, this, [this, work = std::move(work)] { RunPeriodic(work); });
  binder_.BindTimer(name, timer);
  return timer;
}

QTimer* ControllerWindow::AddEventTimer(const char* name, const std::string& eventName) {
  auto* timer = new QTimer(this);
  timer->setObjectName(name);
  connect(timer, &QTimer::timeout, this, [this, eventName] { Dispatch(eventName); });
  binder_.BindTimer(name, timer);
  return timer;
}

PictureBox* ControllerWindow::CreatePlot(const char* cursorName) {
  plot_ = new PictureBox;
  plot_->setObjectName("picPlot");
  plot_->setFocusPolicy(Qt::NoFocus);
  plot_->SetBackColor(Rgb{0, 0, 0});
  plot_->SetForeColor(Rgb{0, 255, 0});
  connect(plot_, &PictureBox::MouseDown, this,
          [this](Qt::MouseButton, Qt::KeyboardModifiers, double x, double y) { OnPlotMouseDown(x, y); });
  connect(plot_, &PictureBox::Resized, this, &ControllerWindow::OnPlotResized);

  cursor_ = AddLabel(cursorName, "Cursor");
  cursor_->setParent(plot_);
  // Red on white, whatever the plot's background.
  cursor_->setAutoFillBackground(true);
  QPalette pal = cursor_->palette();
  pal.setColor(QPalette::Window, Qt::white);
  pal.setColor(QPalette::WindowText, QColor(255, 0, 0));
  cursor_->setPalette(pal);
  binder_.BindLabel(cursorName, cursor_);  // the red on white is the label's own
  cursor_->setFont(FixedFont(9, true));
  cursor_->hide();
  return plot_;
}

QGridLayout* ControllerWindow::CreateRunButtons(const std::vector<RunButtonPair>& pairs) {
  auto* buttons = new QGridLayout;
  buttons->setVerticalSpacing(2);
  int col = 0;
  for (const RunButtonPair& pair : pairs) {
    auto* caption = new QLabel(pair.caption);
    caption->setFont(FixedFont(9, true));
    caption->setAlignment(Qt::AlignCenter);
    buttons->addWidget(caption, 0, col);
    int row = 1;
    for (const auto& [name, text] : {std::pair{pair.first, pair.firstText}, std::pair{pair.second, pair.secondText}}) {
      auto* button = new QPushButton(text);
      button->setObjectName(name);
      button->setFocusPolicy(Qt::NoFocus);
      button->setMinimumHeight(30);
      QFont f = button->font();
      f.setBold(true);
      button->setFont(f);
      const std::string control = name;
      connect(button, &QPushButton::clicked, this, [this, control] { Dispatch(control); });
      binder_.BindButton(name, button);
      buttons->addWidget(button, row++, col);
    }
    ++col;
  }
  return buttons;
}

QFrame* ControllerWindow::CreateStatusBox(const std::vector<const char*>& names, int points) {
  auto* box = new QFrame;
  box->setFrameShape(QFrame::StyledPanel);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(6, 3, 6, 3);
  column->setSpacing(0);
  for (const char* name : names) {
    QLabel* label = AddLabel(name);
    label->setFont(FixedFont(points));
    column->addWidget(label);
  }
  return box;
}

QHBoxLayout* ControllerWindow::CreateGaugeRow(const char* caption, const char* name, int maximum) {
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(caption));
  auto* gauge = new QProgressBar;
  gauge->setObjectName(name);
  gauge->setRange(0, maximum);
  // The reading stands under the bar: written over it, the fill's edge cut
  // through the digits and left a half of one in each colour. Under, not
  // beside, so that the row is no wider than before.
  gauge->setTextVisible(false);
  auto* reading = new QLabel;
  reading->setObjectName(QString(name) + "Reading");
  reading->setAlignment(Qt::AlignCenter);
  const auto text = [](int value) { return QString("%1 dB").arg(value); };
  reading->setMinimumWidth(reading->fontMetrics().horizontalAdvance(text(maximum)));
  reading->setText(text(gauge->value() < 0 ? 0 : gauge->value()));
  connect(gauge, &QProgressBar::valueChanged, reading, [reading, text](int value) { reading->setText(text(value)); });
  binder_.BindGauge(name, gauge);
  auto* column = new QVBoxLayout;
  column->setSpacing(0);
  column->addWidget(gauge);
  column->addWidget(reading);
  row->addLayout(column, 1);
  return row;
}

QLabel* ControllerWindow::CreateClickLabel(const char* name, const QString& text) {
  auto* label = new ClickImage;
  const std::string control = name;
  label->onClick = [this, control] { Dispatch(control); };
  label->setObjectName(name);
  label->setText(text);
  binder_.BindLabel(name, label);
  return label;
}

QLabel* ControllerWindow::CreateImage(const char* name, const QPixmap& picture, bool clickable) {
  QLabel* image = nullptr;
  if (clickable) {
    auto* click = new ClickImage;
    const std::string control = name;
    click->onClick = [this, control] { Dispatch(control); };
    click->setCursor(Qt::PointingHandCursor);
    image = click;
  } else {
    image = new QLabel;
  }
  image->setObjectName(name);
  image->setPixmap(picture);
  image->setFixedSize(picture.size());
  binder_.BindImage(name, image);
  return image;
}

void ControllerWindow::ConnectProgram(Handlers handlers, const MenuTree& menus) {
  SetHandlers(std::move(handlers));
  BuildMenus(menus);
  binder_.ForceSync();
}

std::unique_ptr<AxisLabelStrips> ControllerWindow::CreateLogPlot(QGridLayout* grid, int row, const QSize& plotMinimum,
                                                                 std::span<const char* const> yNames, int yStripWidth,
                                                                 const char* xName) {
  auto* yAxis = new QWidget;
  yAxis->setObjectName("yAxisNumbers");
  yAxis->setFixedWidth(yStripWidth);
  for (const char* name : yNames) {
    QLabel* label = AddLabel(name);
    label->setParent(yAxis);
    label->setFont(FixedFont(8));
  }
  grid->addWidget(yAxis, row, 0);

  PictureBox* plot = CreatePlot(common_names::kLblCursor);
  plot->setMinimumSize(plotMinimum);
  grid->addWidget(plot, row, 1);
  grid->setRowStretch(row, 1);
  grid->setColumnStretch(1, 1);

  auto* xAxis = new QWidget;
  xAxis->setObjectName("xAxisNumbers");
  xAxis->setFixedHeight(QFontMetrics(FixedFont(8)).height() + 4);
  QLabel* xCaption = AddLabel(xName);
  xCaption->setFont(FixedFont(8));
  grid->addWidget(xAxis, row + 1, 1);
  return std::make_unique<AxisLabelStrips>(yAxis, xAxis, xCaption);
}

void ControllerWindow::AddRunPictures(QHBoxLayout* row) {
  QLabel* running = CreateImage(common_names::kImgSine, SineRunningPicture(), false);
  QLabel* abort = CreateImage(common_names::kImgAbort, AbortSignPicture(), true);
  abort->setToolTip("Abort the test");
  for (QLabel* picture : {running, abort}) {
    picture->setScaledContents(true);
    picture->setFixedSize(picture->size() * 3 / 4);
  }
  QSizePolicy keepRoom = running->sizePolicy();
  keepRoom.setRetainSizeWhenHidden(true);
  running->setSizePolicy(keepRoom);
  row->addWidget(running);
  row->addWidget(abort);
}

void ControllerWindow::ScaleWithWindow(QWidget* panel) {
  if (plot_ && plotPoints_ == 0) plotPoints_ = plot_->FontSize();
  std::vector<QWidget*> widgets{panel};
  for (QWidget* w : panel->findChildren<QWidget*>()) widgets.push_back(w);
  for (QWidget* w : widgets) {
    ScaledWidget s{w, w->font().pointSizeF(), w->minimumHeight(), {}};
    auto* label = qobject_cast<QLabel*>(w);
    if (label && !label->pixmap().isNull() && label->minimumSize() == label->maximumSize()) {
      s.fixedSize = label->size();
      label->setScaledContents(true);
    } else {
      s.minimumWidth = w->minimumWidth();
      s.fixedHeight = w->minimumHeight() > 0 && w->minimumHeight() == w->maximumHeight();
      s.text = label != nullptr;
    }
    scaled_.push_back(s);
  }
  if (isVisible()) MeasurePanel();
}

void ControllerWindow::MeasurePanel() {
  designHeight_ = NeededHeight(1.0);
  smallestHeight_ = NeededHeight(kMinScale);
  const int smallestWidth = minimumSizeHint().width();
  setMinimumSize(smallestWidth, smallestHeight_);
  // A window shown maximised before its panel could shrink came out taller
  // than the screen.
  if (maximised_) {
    if (QScreen* s = screen()) setGeometry(s->availableGeometry());
  }
  FitPanel();
}

void ControllerWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Sizes are only known once the controls are shown.
  if (!scaled_.empty() && designHeight_ == 0) MeasurePanel();
}

void ControllerWindow::ApplyScale(double scale) {
  scale_ = scale;
  for (const ScaledWidget& s : scaled_) {
    QWidget* w = s.widget;
    if (!w) continue;
    // Room kept for a text (a width for its widest reading, a label's line)
    // follows its font, which stops shrinking at kMinPoints; other heights
    // (the buttons') follow the scale.
    double fontRatio = scale;
    if (s.points > 0) {
      const double points = std::max(std::min(s.points, kMinPoints), s.points * scale);
      QFont f = w->font();
      f.setPointSizeF(points);
      w->setFont(f);
      fontRatio = points / s.points;
    }
    const int height = static_cast<int>(std::ceil(s.minimumHeight * (s.text ? fontRatio : scale)));
    if (s.fixedHeight) {
      w->setFixedHeight(height);
    } else if (s.minimumHeight > 0) {
      w->setMinimumHeight(height);
    }
    if (s.minimumWidth > 0) w->setMinimumWidth(static_cast<int>(std::ceil(s.minimumWidth * fontRatio)));
    if (s.fixedSize.isValid()) w->setFixedSize(s.fixedSize * scale);
  }
  // The layouts learn of the new sizes at once, not at their next event, so
  // that the height needed can be read straight after.
  for (const ScaledWidget& s : scaled_) {
    if (!s.widget) continue;
    if (QLayout* layout = s.widget->layout()) layout->invalidate();
    s.widget->updateGeometry();
  }
  if (centralWidget() && centralWidget()->layout()) centralWidget()->layout()->invalidate();
  // The titles and legends printed on the plot shrink with the panel, so
  // that on a small plot their lines stay apart.
  if (plot_ && plotPoints_ > 0) plot_->SetFontSize(std::max(std::min(plotPoints_, kMinPoints), plotPoints_ * scale));
}

QSize ControllerWindow::NeededSize(double scale) {
  ApplyScale(scale);
  // The layouts take the new sizes when their requests are handled.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QSize needed = centralWidget() ? centralWidget()->minimumSizeHint() : QSize(0, 0);
  if (menuBar()) needed.rheight() += menuBar()->sizeHint().height();
  return needed;
}

int ControllerWindow::NeededHeight(double scale) { return NeededSize(scale).height(); }

void ControllerWindow::FitPanel() {
  if (scaled_.empty() || designHeight_ == 0) return;
  const int h = height();
  double scale = 1.0;
  if (h < designHeight_) {
    const double span = std::max(1, designHeight_ - smallestHeight_);
    scale = kMinScale + (1.0 - kMinScale) * std::max(0, h - smallestHeight_) / span;
  }
  // Text heights do not shrink quite in proportion: step down until it fits,
  // in height and in width.
  const auto fits = [this, h](double at) {
    const QSize needed = NeededSize(at);
    return needed.height() <= h && needed.width() <= width();
  };
  while (scale > kMinScale && !fits(scale)) scale = std::max(kMinScale, scale - 0.05);
  ApplyScale(scale);
}

void ControllerWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  FitPanel();
}

void ControllerWindow::Sync() {
  binder_.Sync();
  AfterSync();
}

void ControllerWindow::WrapCommand(const std::string& controlName, CommandWrapper wrapper) {
  wrappers_[controlName] = std::move(wrapper);
}

void ControllerWindow::Dispatch(const std::string& controlName) {
  if (!handlers_.command) return;
  const auto run = [&] { handlers_.command(controlName); };
  const auto wrapper = wrappers_.find(controlName);
  if (wrapper != wrappers_.end() && wrapper->second) {
    wrapper->second(run);
  } else {
    run();
  }
  AfterEvent();
}

void ControllerWindow::AfterEvent() {
  Sync();
  if (!handlers_.runTaken || takenPosted_) return;
  // Queued, not run here: a timer whose handler waits in a box does not fire
  // again, and a box must not open inside a resize or a paint.
  takenPosted_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        takenPosted_ = false;
        handlers_.runTaken();
      },
      Qt::QueuedConnection);
}

bool ControllerWindow::RunPeriodic(const std::function<void()>& work) {
  {
    TickGuard::Scope tick(guard_);
    if (!tick) return false;
    work();
    Sync();
  }
  // The first periodic work fills the panel with its real texts: the sizes
  // measured on showing it empty are only a first guess.
  if (!measuredFilled_ && designHeight_ != 0) {
    measuredFilled_ = true;
    MeasurePanel();
  }
  AfterEvent();
  return true;
}

void ControllerWindow::ShowMaximised() {
  // Without a window manager a maximise request is not honoured, so the
  // window also takes the screen's size itself.
  maximised_ = true;
  if (QScreen* s = screen()) setGeometry(s->availableGeometry());
  showMaximized();
  activateWindow();
  setFocus();
}

void ControllerWindow::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  if (text.isEmpty() || !handlers_.key) {
    QMainWindow::keyPressEvent(event);
    return;
  }
  handlers_.key(static_cast<std::int16_t>(text.at(0).unicode()));
  AfterEvent();
}

void ControllerWindow::closeEvent(QCloseEvent* event) {
  if (handlers_.close) handlers_.close();
  Sync();
  event->accept();
}

void ControllerWindow::OnPlotMouseDown(double x, double y) {
  if (!handlers_.plotMouseDown) return;
  // The read-out appears where the plot was clicked, kept inside the plot.
  const QPoint at = plot_->ToPixel(x, y) + QPoint(plot_->frameWidth() + 8, plot_->frameWidth() + 8);
  handlers_.plotMouseDown(x, y);
  AfterEvent();
  cursor_->adjustSize();
  const int maxX = std::max(0, plot_->width() - cursor_->width());
  const int maxY = std::max(0, plot_->height() - cursor_->height());
  cursor_->move(std::clamp(at.x(), 0, maxX), std::clamp(at.y(), 0, maxY));
  cursor_->raise();
}

void ControllerWindow::OnPlotResized() {
  if (!started_ || !handlers_.plotResized) return;
  RunPeriodic(handlers_.plotResized);
}

}  // namespace qtx

