/*
 * Builds the widgets of a main window and wires each one two ways: into the WindowBinder under its
 * control name, so model state reaches it, and to the WindowDispatcher, so a click, arrow, menu
 * item or timer timeout is dispatched by name. Periodic timers run their work through RunPeriodic;
 * event timers dispatch a fixed event name. CreatePlot and CreateLogPlot set the plot, cursor and
 * axis strips kept in members, which OnPlotMouseDown and PlaceLogAxes then use. Widgets returned
 * without a parent are for the caller to place in a layout.
 */
#include "shared/qt/window_controls.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

#include "shared/core/common_window_names.h"
#include "shared/qt/axis_label_strips.h"
#include "shared/qt/menu_builder.h"
#include "shared/qt/picture_box.h"
#include "shared/qt/run_pictures.h"
#include "shared/qt/window_binder.h"
#include "shared/qt/window_dispatcher.h"

namespace qtx {

namespace {

// An image control that reports clicks.
class ClickImage : public QLabel {
 public:
  using QLabel::QLabel;
  // Left empty, a press is not reported, but the label still gets the press after the callback.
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

WindowControls::WindowControls(QMainWindow& window, WindowBinder& binder, WindowDispatcher& dispatcher)
    : window_(window), binder_(binder), dispatcher_(dispatcher) {}

WindowControls::~WindowControls() = default;

// Does nothing before CreateLogPlot; the anchors function is called on every placement, so its
// result is read afresh each time.
void WindowControls::PlaceLogAxes() {
  if (logAxes_) logAxes_->Place(*plot_, binder_, logAnchors_());
}

// If the dispatcher declines the click the cursor stays put. Example: on a plot 400 wide with a
// cursor label 120 wide, maxX is 280, so a click mapping to x 390 puts the label at 280; a label
// wider than the plot is pinned at 0.
void WindowControls::OnPlotMouseDown(double x, double y) {
  // The read-out appears where the plot was clicked, kept inside the plot.
  const QPoint at = plot_->ToPixel(x, y) + QPoint(plot_->frameWidth() + 8, plot_->frameWidth() + 8);
  if (!dispatcher_.PlotMouseDown(x, y)) return;
  cursor_->adjustSize();
  const int maxX = std::max(0, plot_->width() - cursor_->width());
  const int maxY = std::max(0, plot_->height() - cursor_->height());
  cursor_->move(std::clamp(at.x(), 0, maxX), std::clamp(at.y(), 0, maxY));
  cursor_->raise();
}

// The name serves as both object name and binder key; the label has no parent yet.
QLabel* WindowControls::AddLabel(const char* name, const QString& text) {
  auto* label = new QLabel(text);
  label->setObjectName(name);
  binder_.BindLabel(name, label);
  return label;
}

// The plot area takes all spare width (stretch 1) while the panel keeps its size hint; widgets
// above and below are stacked in order around the row.
void WindowControls::SetCentralArea(QWidget* plotArea, QWidget* panel, int margin, std::initializer_list<QWidget*> above,
                                      std::initializer_list<QWidget*> below) {
  auto* row = new QHBoxLayout;
  row->addWidget(plotArea, 1);
  row->addWidget(panel, 0);
  // With nothing above or below, the row is the central layout itself: the
  // panel's scaling reads the window's minimum width before the layouts run
  // again, and a row nested in a column still gives the width it had before.
  QBoxLayout* outer = row;
  if (above.size() + below.size() > 0) {
    auto* column = new QVBoxLayout;
    for (QWidget* w : above) column->addWidget(w);
    column->addLayout(row, 1);
    for (QWidget* w : below) column->addWidget(w);
    outer = column;
  }
  outer->setContentsMargins(margin, margin, margin, margin);
  auto* central = new QWidget(&window_);
  central->setLayout(outer);
  window_.setCentralWidget(central);
}

// The grid is installed on a new widget without a parent; the caller reaches that widget through
// the grid's parentWidget().
QGridLayout* CreatePlotGrid() {
  auto* grid = new QGridLayout(new QWidget);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(2);
  return grid;
}

// Each part is either a widget or a layout, added top to bottom; the final stretch keeps them
// packed at the top when the panel is taller.
QWidget* CreateStatusPanel(const std::vector<PanelPart>& parts) {
  auto* panel = new QWidget;
  panel->setObjectName("statusPanel");
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(3);
  for (const PanelPart& part : parts) {
    if (auto* const* widget = std::get_if<QWidget*>(&part)) {
      column->addWidget(*widget);
    } else {
      column->addLayout(std::get<QLayout*>(part));
    }
  }
  column->addStretch(1);
  return panel;
}

QLabel* WindowControls::CreateTestTitle(const QString& text) {
  QLabel* title = AddLabel(common_names::kLblTestTitle, text);
  title->setFont(FixedFont(11, true));
  title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  return title;
}

// Each legend becomes a coloured, bound label under the legend's name, pushed left by the trailing
// stretch.
QHBoxLayout* WindowControls::CreateLegendRow(std::span<const Legend> legends) {
  auto* row = new QHBoxLayout;
  for (const Legend& l : legends) row->addWidget(AddColouredLabel(l.name, l.color, FixedFont(9, true)));
  row->addStretch(1);
  return row;
}

// Minimum width is chars zero digits plus padding; for example chars 5 reserves the width of
// "00000" in the readout's font.
void KeepWidthFor(QWidget* readout, int chars, int padding) {
  readout->setMinimumWidth(QFontMetrics(readout->font()).horizontalAdvance(QString(chars, '0')) + padding);
}

void PaintLabel(QLabel* label, const QColor& background, const QColor& text) {
  label->setAutoFillBackground(true);
  QPalette pal = label->palette();
  pal.setColor(QPalette::Window, background);
  pal.setColor(QPalette::WindowText, text);
  label->setPalette(pal);
}

// The colour goes into the palette before binding because the binder keeps the palette it sees at
// BindLabel as the label's own.
QLabel* WindowControls::AddColouredLabel(const char* name, const QColor& color, const QFont& font) {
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

void WindowControls::BuildMenus(const MenuTree& tree) {
  // Every menu item click is dispatched by the item's name; the returned BuiltMenus is not kept.
  BuildMenuBar(window_.menuBar(), tree, binder_, [this](const std::string& name) { dispatcher_.Dispatch(name); });
}

// Parented to the window and left stopped until the binder sees the model enable it with an
// interval above 0; each timeout runs work through RunPeriodic.
QTimer* WindowControls::AddPeriodicTimer(const char* name, std::function<void()> work) {
  auto* timer = new QTimer(&window_);
  timer->setObjectName(name);
  QObject::connect(timer, &QTimer::timeout, &window_, [this, work = std::move(work)] { dispatcher_.RunPeriodic(work); });
  binder_.BindTimer(name, timer);
  return timer;
}

// Unlike a periodic timer, a timeout dispatches eventName, which need not match the timer's own
// name.
QTimer* WindowControls::AddEventTimer(const char* name, const std::string& eventName) {
  auto* timer = new QTimer(&window_);
  timer->setObjectName(name);
  QObject::connect(timer, &QTimer::timeout, &window_, [this, eventName] { dispatcher_.Dispatch(eventName); });
  binder_.BindTimer(name, timer);
  return timer;
}

// Replaces plot_ and cursor_, so OnPlotMouseDown works with the most recently created plot.
PictureBox* WindowControls::CreatePlot(const char* cursorName) {
  plot_ = new PictureBox;
  plot_->setObjectName("picPlot");
  plot_->setFocusPolicy(Qt::NoFocus);
  plot_->SetBackColor(Rgb{0, 0, 0});
  plot_->SetForeColor(Rgb{0, 255, 0});
  QObject::connect(plot_, &PictureBox::MouseDown, &window_,
                   [this](Qt::MouseButton, Qt::KeyboardModifiers, double x, double y) { OnPlotMouseDown(x, y); });
  QObject::connect(plot_, &PictureBox::Resized, &window_, [this] { dispatcher_.PlotResized(); });

  cursor_ = AddLabel(cursorName, "Cursor");
  // Parented to the plot so the move in OnPlotMouseDown is in plot coordinates; the binding made
  // by AddLabel captured the default palette, hence the second bind below.
  cursor_->setParent(plot_);
  // Red on white, whatever the plot's background.
  PaintLabel(cursor_, Qt::white, QColor(255, 0, 0));
  binder_.BindLabel(cursorName, cursor_);  // the red on white is the label's own
  cursor_->setFont(FixedFont(9, true));
  cursor_->hide();
  return plot_;
}

// The name is the object name, the binder key and the control name dispatched on click.
QPushButton* WindowControls::CreateRunButton(const char* name, const char* text, int minimumHeight) {
  auto* button = new QPushButton(text);
  button->setObjectName(name);
  button->setFocusPolicy(Qt::NoFocus);
  button->setMinimumHeight(minimumHeight);
  QFont f = button->font();
  f.setBold(true);
  button->setFont(f);
  const std::string control = name;
  QObject::connect(button, &QPushButton::clicked, &window_, [this, control] { dispatcher_.Dispatch(control); });
  binder_.BindButton(name, button);
  return button;
}

// One column per pair: the caption in row 0, the first button in row 1, the second in row 2; two
// pairs fill columns 0 and 1.
QGridLayout* WindowControls::CreateRunButtons(const std::vector<RunButtonPair>& pairs) {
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
      buttons->addWidget(CreateRunButton(name, text, 30), row++, col);
    }
    ++col;
  }
  return buttons;
}

// Arrows dispatch name plus "_SpinUp" or "_SpinDown", so a name Level gives Level_SpinUp; they are
// not bound to the binder.
SpinArrows WindowControls::CreateSpinArrows(const std::string& name, bool repeating) {
  SpinArrows arrows{new QToolButton, new QToolButton};
  for (const auto& [arrow, event, type] : {std::tuple{arrows.up, "_SpinUp", Qt::UpArrow}, std::tuple{arrows.down, "_SpinDown", Qt::DownArrow}}) {
    const std::string control = name + event;
    arrow->setObjectName(QString::fromStdString(control));
    arrow->setArrowType(type);
    arrow->setAutoRepeat(repeating);
    arrow->setFocusPolicy(Qt::NoFocus);
    QObject::connect(arrow, &QToolButton::clicked, &window_, [this, control] { dispatcher_.Dispatch(control); });
  }
  return arrows;
}

// One bound label per name, stacked without spacing in a framed box, each in the fixed font at the
// given size.
QFrame* WindowControls::CreateStatusBox(const std::vector<const char*>& names, int points) {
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

QHBoxLayout* WindowControls::CreateGaugeRow(const char* caption, const char* name, int maximum) {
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
  // Width is reserved for the widest reading, for example maximum 60 gives the width of "60 dB".
  reading->setMinimumWidth(reading->fontMetrics().horizontalAdvance(text(maximum)));
  // A value below 0 shows as 0 dB.
  reading->setText(text(gauge->value() < 0 ? 0 : gauge->value()));
  // The reading follows every value change, including those the binder makes through setValue.
  QObject::connect(gauge, &QProgressBar::valueChanged, reading, [reading, text](int value) { reading->setText(text(value)); });
  binder_.BindGauge(name, gauge);
  auto* column = new QVBoxLayout;
  column->setSpacing(0);
  column->addWidget(gauge);
  column->addWidget(reading);
  row->addLayout(column, 1);
  return row;
}

// Bound as a label, so the model sets its text, colours and visibility; a press dispatches its
// name.
QLabel* WindowControls::CreateClickLabel(const char* name, const QString& text) {
  auto* label = new ClickImage;
  const std::string control = name;
  label->onClick = [this, control] { dispatcher_.Dispatch(control); };
  label->setObjectName(name);
  label->setText(text);
  binder_.BindLabel(name, label);
  return label;
}

// Bound as an image, so the model controls only its visibility; only the clickable form dispatches
// its name on a press.
QLabel* WindowControls::CreateImage(const char* name, const QPixmap& picture, bool clickable) {
  QLabel* image = nullptr;
  if (clickable) {
    auto* click = new ClickImage;
    const std::string control = name;
    click->onClick = [this, control] { dispatcher_.Dispatch(control); };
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

// Lays out three cells: the y-axis strip at (row, 0), the plot at (row, 1) and the x-axis strip at
// (row + 1, 1); the plot's row and column take the spare space.
void WindowControls::CreateLogPlot(QGridLayout* grid, int row, const QSize& plotMinimum,
                                     std::span<const char* const> yNames, int yStripWidth, const char* xName,
                                     AxisAnchors anchors) {
  auto* yAxis = new QWidget;
  yAxis->setObjectName("yAxisNumbers");
  yAxis->setFixedWidth(yStripWidth);
  // The y labels go into the strip without a layout and are handed to AxisLabelStrips with it.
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
  logAxes_ = std::make_unique<AxisLabelStrips>(yAxis, xAxis, xCaption);
  logAnchors_ = std::move(anchors);
}

// Both pictures shrink to three quarters of their picture size, for example 64 by 64 to 48 by 48;
// only the abort sign dispatches a click.
void WindowControls::AddRunPictures(QHBoxLayout* row) {
  QLabel* running = CreateImage(common_names::kImgSine, SineRunningPicture(), false);
  QLabel* abort = CreateImage(common_names::kImgAbort, AbortSignPicture(), true);
  abort->setToolTip("Abort the test");
  for (QLabel* picture : {running, abort}) {
    picture->setScaledContents(true);
    picture->setFixedSize(picture->size() * 3 / 4);
  }
  QSizePolicy keepRoom = running->sizePolicy();
  // The sine picture keeps its space when hidden, so hiding it does not shift the abort sign.
  keepRoom.setRetainSizeWhenHidden(true);
  running->setSizePolicy(keepRoom);
  row->addWidget(running);
  row->addWidget(abort);
}

}  // namespace qtx
