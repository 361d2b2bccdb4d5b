#pragma once
// A controller program's splash form, its start-up object: shown maximised
// for four seconds, then unloaded, after which the program starts.
#include <QColor>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QTimer;

namespace qtx {

// What one splash form shows: the texts in order, under the picture if any,
// inside a grey frame when framed.
struct SplashLook {
  struct Text {
    QString text;
    int points = 24;
    bool bold = false;
  };
  QString objectName;  // the form's name, frm...
  QString caption;     // "... Start-up"
  QColor background = Qt::white;
  QColor textColor{0, 0, 128};
  QPixmap picture;
  std::vector<Text> texts;
  bool framed = true;
};

// A maker's splash picture: `draw` paints on a white 360 x 180 picture,
// antialiased, which then gets its grey frame.
QPixmap DrawSplashPicture(const std::function<void(QPainter& painter)>& draw);

class SplashForm : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kShowMs = 4000;

  // onElapsed runs once the form has been unloaded (Timer1).
  SplashForm(const SplashLook& look, std::function<void()> onElapsed, int showMs = kShowMs,
             QWidget* parent = nullptr);

  void ShowMaximised();

 private:
  void Elapsed();

  std::function<void()> onElapsed_;
  QTimer* timer_;
};

}  // namespace qtx
