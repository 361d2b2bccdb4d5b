#include "shared/setup/qt/profile_grid_editor.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

#include "shared/qt/qt_text.h"

namespace qtx::setup {

void AcceptingLineEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  QLineEdit::mouseDoubleClickEvent(event);
  if (onDoubleClick) onDoubleClick();
}

void ResizingTable::resizeEvent(QResizeEvent* event) {
  QTableWidget::resizeEvent(event);
  if (onResize) onResize();
}

ProfileGridEditor::ProfileGridEditor(ProfileGrid& model, QWidget* parent)
    : model_(model),
      grid_(new ResizingTable(ProfileGrid::kRows, model.Columns(), parent)),
      text1_(new AcceptingLineEdit(QStringLiteral("Text1"), parent)),
      accept_(new QPushButton(QStringLiteral(" Accept Value"), parent)) {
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
  grid_->onResize = [this] { FitColumns(); };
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
  QObject::connect(grid_, &QTableWidget::currentCellChanged, grid_,
                   [this](int row, int column, int, int) { FollowCurrentCell(row, column); });
  QObject::connect(grid_, &QTableWidget::cellClicked, grid_,
                   [this](int row, int column) { ClickCell(row, column); });
  QObject::connect(accept_, &QPushButton::clicked, accept_, [this] { AcceptValue(); });
  text1_->onDoubleClick = [this] { AcceptValue(); };
}

void ProfileGridEditor::ShowCell(int row, int column) {
  grid_->item(row, column)->setText(ToQt(model_.Cell(row, column)));
}

void ProfileGridEditor::ShowModel() {
  for (int r = 0; r < ProfileGrid::kRows; ++r) {
    for (int c = 0; c < model_.Columns(); ++c) ShowCell(r, c);
  }
  text1_->setText(ToQt(model_.editText));
  grid_->setCurrentCell(model_.currentRow, model_.currentColumn);
  FitColumns();
}

void ProfileGridEditor::FitColumns() {
  const int width = grid_->viewport()->width();
  const std::vector<int> widths = model_.ColumnWidths(width);
  for (std::size_t c = 0; c < widths.size(); ++c)
    grid_->setColumnWidth(static_cast<int>(c), widths[c]);
  FitCaptionFont(widths);
}

void ProfileGridEditor::FitCaptionFont(const std::vector<int>& widths) {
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

void ProfileGridEditor::FollowCurrentCell(int row, int column) {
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

void ProfileGridEditor::ClickCell(int row, int column) {
  if (!model_.Click(row, column)) {
    // The caption row and column cannot become current.
    grid_->setCurrentCell(model_.currentRow, model_.currentColumn);
    return;
  }
  text1_->setText(ToQt(model_.editText));
  text1_->setFocus(Qt::MouseFocusReason);
  text1_->setSelection(0, static_cast<int>(text1_->text().size()));
}

void ProfileGridEditor::AcceptValue() {
  model_.editText = FromQt(text1_->text());
  model_.Accept();
  ShowCell(model_.currentRow, model_.currentColumn);
}

}  // namespace qtx::setup
