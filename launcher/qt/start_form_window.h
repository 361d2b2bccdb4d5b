#pragma once
#include <QWidget>
#include <array>
#include <functional>

#include "launcher/core/start_form.h"

class QLabel;
class QPushButton;

namespace qtx::launcher {

// The start form on screen. Every control keeps its place and size on the
// design grid as a share of the window, so the form fills any screen the way
// it was drawn; clicks go to the StartForm.
class StartFormWindow : public QWidget {
 public:
  // onExit ends the launcher; the tests put a recorder in its place.
  StartFormWindow(StartForm& form, std::function<void()> onExit, QWidget* parent = nullptr);

  QPushButton* button(LauncherButton which) const { return buttons_[static_cast<int>(which)]; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void LayOut();
  QRect FromGrid(int x, int y, int w, int h) const;

  StartForm& form_;
  std::function<void()> onExit_;
  std::array<QPushButton*, kButtonCount> buttons_{};
  QLabel* title_ = nullptr;
  QLabel* logo_ = nullptr;  // the maker's logo, on the form that carries it
};

}  // namespace qtx::launcher
