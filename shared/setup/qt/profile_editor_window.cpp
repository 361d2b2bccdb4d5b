#include "shared/setup/qt/profile_editor_window.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "shared/qt/qt_text.h"

namespace qtx::setup {

namespace {
// The form was laid out in twips; 15 twips are one pixel at 96 dots per inch.
constexpr int Px(int twips) { return twips / 15; }

// Text1: the edit box whose double click accepts its text.
class AcceptingLineEdit : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;
  std::function<void()> onDoubleClick;

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    QLineEdit::mouseDoubleClickEvent(event);
    if (onDoubleClick) onDoubleClick();
  }
};

// Grid1: a table that tells its owner when its width changed, so the column
// widths can follow (the automatic form resizer of old).
class ResizingTable : public QTableWidget {
 public:
  using QTableWidget::QTableWidget;
  std::function<void()> onResize;

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QTableWidget::resizeEvent(event);
    if (onResize) onResize();
  }
};
}  // namespace

ProfileEditorWindow::ProfileEditorWindow(ProfileGrid& grid, ProfileEditorForm form, std::function<void()> afterChange,
                                         QWidget* parent)
    : QDialog(parent),
      model_(grid),
      form_(std::move(form)),
      afterChange_(std::move(afterChange)),
      grid_(new ResizingTable(ProfileGrid::kRows, grid.Columns(), this)),
      text1_(new AcceptingLineEdit(QStringLiteral("Text1"), this)),
      accept_(new QPushButton(QStringLiteral(" Accept Value"), this)),
      label_(new QLabel(ToQt(form_.instructions), this)),
      update_(new QPushButton(QStringLiteral("Update Profile"), this)),
      close_(new QPushButton(QStringLiteral("  Close"), this)) {
  BuildGrid();
  setObjectName(QStringLiteral("frmProfile"));
  setWindowTitle(ToQt(form_.caption));
  setModal(false);
  setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
  label_->setObjectName(QStringLiteral("Label1"));
  label_->setWordWrap(true);
  update_->setObjectName(QStringLiteral("cmdUpdate"));
  close_->setObjectName(QStringLiteral("cmdCancel"));

  accept_->setDefault(true);
  accept_->setAutoDefault(true);
  std::vector<QWidget*> row{text1_, accept_};
  for (const ProfileEditorForm::Button& b : form_.extraButtons) {
    auto* button = new QPushButton(ToQt(b.text), this);
    button->setObjectName(QString::fromStdString(b.name));
    connect(button, &QPushButton::clicked, this, [this, onClick = b.onClick] {
      if (onClick) onClick();
      ShowModel();
    });
    row.push_back(button);
  }
  row.push_back(update_);
  row.push_back(close_);

  auto* buttons = new QHBoxLayout;
  for (QWidget* w : row) {
    w->setMinimumSize(Px(1200), Px(615) / 2);
    if (auto* b = qobject_cast<QPushButton*>(w); b && b != accept_) b->setAutoDefault(false);
    if (w == update_) buttons->addStretch(1);
    buttons->addWidget(w);
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(Px(360), Px(75), Px(360), Px(75));
  layout->addWidget(label_);
  layout->addWidget(grid_, 1);
  layout->addLayout(buttons);
  resize(Px(form_.widthTwips), Px(form_.heightTwips));

  connect(update_, &QPushButton::clicked, this, [this] { UpdateProfile(); });
  connect(close_, &QPushButton::clicked, this, [this] { reject(); });
  Reload();
  // The edit box opens on the current cell's value, selected, so that what
  // is typed replaces it.
  model_.Click(model_.currentRow, model_.currentColumn);
  text1_->setText(ToQt(model_.editText));
  SelectEntry();
}

void ProfileEditorWindow::BuildGrid() {
  grid_->setObjectName(QStringLiteral("Grid1"));
  text1_->setObjectName(QStringLiteral("Text1"));
  accept_->setObjectName(QStringLiteral("cmdAccept"));
  // The old grid had its caption row and column as cells of its own and no
  // editing in place: values go through the edit box.
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
  grid_->setWordWrap(false);
  grid_->setTextElideMode(Qt::ElideNone);
  grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  baseFont_ = grid_->font();
  static_cast<ResizingTable*>(grid_)->onResize = [this] { FitColumns(); };
  for (int r = 0; r < ProfileGrid::kRows; ++r) {
    for (int c = 0; c < model_.Columns(); ++c) {
      auto* item = new QTableWidgetItem;
      if (ProfileGrid::IsFixed(r, c)) {
        item->setFlags(Qt::ItemIsEnabled);
        item->setBackground(grid_->palette().button());
        item->setForeground(grid_->palette().buttonText());
      } else {
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      }
      grid_->setItem(r, c, item);
    }
  }
  connect(grid_, &QTableWidget::currentCellChanged, grid_,
          [this](int row, int column, int, int) { FollowCurrentCell(row, column); });
  connect(grid_, &QTableWidget::cellClicked, grid_, [this](int row, int column) { ClickCell(row, column); });
  connect(accept_, &QPushButton::clicked, accept_, [this] { AcceptValue(); });
  static_cast<AcceptingLineEdit*>(text1_)->onDoubleClick = [this] { AcceptValue(); };
}

QPushButton* ProfileEditorWindow::ExtraButton(const std::string& name) const {
  return findChild<QPushButton*>(QString::fromStdString(name));
}

void ProfileEditorWindow::Reload() {
  if (form_.load) form_.load();
  ShowModel();
}

void ProfileEditorWindow::Refresh() {
  if (!form_.refresh) return Reload();
  // What stands in the edit box, not yet accepted, stays there too.
  model_.editText = FromQt(text1_->text());
  form_.refresh();
  ShowModel();
}

void ProfileEditorWindow::UpdateProfile() {
  // What stands in the edit box, not yet accepted, stays there.
  model_.editText = FromQt(text1_->text());
  if (form_.update) form_.update();
  // The grid shows the profile the update left in force: the points its
  // check corrected, or the profile as it was after a refusal.
  ShowModel();
  if (afterChange_) afterChange_();
}

void ProfileEditorWindow::reject() {
  QDialog::reject();
  deleteLater();
}

void ProfileEditorWindow::ShowCell(int row, int column) {
  grid_->item(row, column)->setText(ToQt(model_.Cell(row, column)));
}

void ProfileEditorWindow::ShowModel() {
  for (int r = 0; r < ProfileGrid::kRows; ++r) {
    for (int c = 0; c < model_.Columns(); ++c) ShowCell(r, c);
  }
  text1_->setText(ToQt(model_.editText));
  grid_->setCurrentCell(model_.currentRow, model_.currentColumn);
  FitColumns();
}

void ProfileEditorWindow::FitColumns() {
  const int width = grid_->viewport()->width();
  const std::vector<int> widths = model_.ColumnWidths(width);
  for (std::size_t c = 0; c < widths.size(); ++c)
    grid_->setColumnWidth(static_cast<int>(c), widths[c]);
  FitCaptionFont(widths);
}

void ProfileEditorWindow::FitCaptionFont(const std::vector<int>& widths) {
  // The old grid's small font kept every caption whole at the form's design
  // size; a desktop font is wider and would cut " MODE (DVA)" short.
  constexpr double kSmallestPoints = 6;
  constexpr double kPointStep = 0.5;
  constexpr int kCellPadding = 8;  // the cell's margins either side of its text
  if (!(baseFont_.pointSizeF() > 0)) return;
  QFont font = baseFont_;
  for (double points = baseFont_.pointSizeF(); points >= kSmallestPoints; points -= kPointStep) {
    font.setPointSizeF(points);
    const QFontMetrics metrics(font);
    bool fits = true;
    for (std::size_t c = 0; c < widths.size() && fits; ++c) {
      fits = metrics.horizontalAdvance(ToQt(model_.Cell(0, static_cast<int>(c)))) + kCellPadding <= widths[c];
    }
    if (fits) break;
  }
  if (font != grid_->font()) grid_->setFont(font);
}

void ProfileEditorWindow::FollowCurrentCell(int row, int column) {
  if (row < 0 || column < 0) return;
  if (ProfileGrid::IsFixed(row, column)) {
    grid_->setCurrentCell(model_.currentRow, model_.currentColumn);
    return;
  }
  // The arrow keys move the cell that Accept writes, as in the old grid,
  // without the click's copy into the edit box.
  model_.currentRow = row;
  model_.currentColumn = column;
}

void ProfileEditorWindow::ClickCell(int row, int column) {
  if (!model_.Click(row, column)) {
    // The caption row and column cannot become current.
    grid_->setCurrentCell(model_.currentRow, model_.currentColumn);
    return;
  }
  text1_->setText(ToQt(model_.editText));
  SelectEntry();
}

void ProfileEditorWindow::AcceptValue() {
  model_.editText = FromQt(text1_->text());
  if (model_.Accept()) {
    ShowCell(model_.currentRow, model_.currentColumn);
  } else if (form_.dialogs) {
    form_.dialogs->MessageBox(kEmptyEntryText, MsgButtons::Ok, MsgIcon::Warning, form_.caption);
  }
  SelectEntry();
}

void ProfileEditorWindow::SelectEntry() {
  text1_->setFocus(Qt::OtherFocusReason);
  text1_->selectAll();
}

ProfileEditorHost::ProfileEditorHost(ProfileGrid& grid, ProfileEditorForm form, QWidget* mainWindow,
                                     std::function<void()>& openHook, std::function<void()>& refreshHook,
                                     std::function<void()> afterChange)
    : grid_(grid),
      form_(std::move(form)),
      mainWindow_(mainWindow),
      openHook_(openHook),
      refreshHook_(refreshHook),
      afterChange_(std::move(afterChange)) {
  openHook_ = [this] { Open(); };
  refreshHook_ = [this] { Refresh(); };
}

ProfileEditorHost::~ProfileEditorHost() {
  openHook_ = nullptr;
  refreshHook_ = nullptr;
  delete window_.data();
}

void ProfileEditorHost::Open() {
  if (!window_ || !window_->isVisible()) {
    if (window_) window_->deleteLater();
    window_ = new ProfileEditorWindow(grid_, form_, afterChange_, mainWindow_);
    window_->setAttribute(Qt::WA_DeleteOnClose);
    window_->show();
  }
  window_->raise();
  window_->activateWindow();
}

void ProfileEditorHost::Refresh() {
  if (window_ && window_->isVisible()) window_->Refresh();
}

}  // namespace qtx::setup
