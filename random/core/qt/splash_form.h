#pragma once
// The maker's splash form frmJVQKb, the program's start-up object: shown
// maximised for four seconds, then unloaded, after which the program starts.
#include <QWidget>
#include <functional>

class QTimer;

namespace qtx::random {

class SplashForm : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kShowMs = 4000;

  // onElapsed runs once the form has been unloaded (Timer1).
  explicit SplashForm(std::function<void()> onElapsed, int showMs = kShowMs, QWidget* parent = nullptr);

  void ShowMaximised();

 private:
  void Elapsed();

  std::function<void()> onElapsed_;
  QTimer* timer_;
};

}  // namespace qtx::random
