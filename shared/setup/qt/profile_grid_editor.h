#pragma once
// The profile editor's grid, edit box and " Accept Value" button on screen,
// bound to a ProfileGrid model: a click on a cell copies its text into the
// edit box, Accept (or a double click in the edit box) writes the edit box
// back into the current cell. The window that holds them lays them out and
// adds its own buttons (Update Profile, Close, and the sine editor's
// Breakpoints).
#include <QFont>
#include <QLineEdit>
#include <QTableWidget>
#include <functional>

#include "shared/setup/profile_grid.h"

class QPushButton;
class QWidget;

namespace qtx::setup {

// Text1: the edit box whose double click accepts its text.
class AcceptingLineEdit : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;
  std::function<void()> onDoubleClick;

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// Grid1: a table that tells its owner when its width changed, so the column
// widths can follow (the automatic form resizer of old).
class ResizingTable : public QTableWidget {
 public:
  using QTableWidget::QTableWidget;
  std::function<void()> onResize;

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

class ProfileGridEditor {
 public:
  // Creates Grid1, Text1 and cmdAccept as children of `parent`.
  ProfileGridEditor(ProfileGrid& model, QWidget* parent);

  ResizingTable* Grid() const { return grid_; }
  AcceptingLineEdit* EditBox() const { return text1_; }
  QPushButton* AcceptButton() const { return accept_; }

  // Shows every cell, the edit box and the current cell as the model holds
  // them, with the column widths for the grid's present width.
  void ShowModel();
  // Grid1_Click.
  void ClickCell(int row, int column);
  // The grid's current cell moved (arrow keys): it becomes the model's
  // current cell; the caption row and column are never current.
  void FollowCurrentCell(int row, int column);
  // cmdAccept_Click and Text1_DblClick.
  void AcceptValue();
  // Column widths follow the grid's width (the form resizer of old).
  void FitColumns();

 private:
  void ShowCell(int row, int column);

  // The captions of row 0 each fit their column: the grid's font shrinks from
  // the one it was made with until they do.
  void FitCaptionFont(const std::vector<int>& widths);

  ProfileGrid& model_;
  ResizingTable* grid_;
  QFont baseFont_;
  AcceptingLineEdit* text1_;
  QPushButton* accept_;
};

}  // namespace qtx::setup
