#pragma once
// Mirrors a WindowModel onto the window's widgets.
#include <QPalette>
#include <QPointer>
#include <map>
#include <optional>
#include <string>

#include "shared/core/window_model.h"

class QAbstractButton;
class QAction;
class QLabel;
class QProgressBar;
class QTimer;
class QWidget;

namespace qtx {

// The window registers its controls under the names the logic uses (lblAbort,
// mnuTestRunStart, cmdStart, tmrUpdate, imgSine, Gauge1); Sync() then shows
// what the model holds. A control the model has no entry for is left as the
// window made it. Colours go through the widget's palette (WindowText and
// Window for labels, ButtonText for buttons); a label without a colour of
// its own gets its original palette back. The palette a label has when it is
// bound is its own: bind again after setting it.
//
// Sync() compares every control's state in the model with what it last
// applied and writes only the controls that differ, so whatever wrote the
// model, the next sync shows it, and a sync after every event stays cheap;
// ForceSync() writes everything regardless. A running timer is restarted
// only when its interval really changes.
class WindowBinder {
 public:
  explicit WindowBinder(WindowModel& model, QWidget* window = nullptr);

  WindowModel& Model() { return model_; }
  // The widget whose title shows model.caption.
  void SetWindow(QWidget* window);

  void BindLabel(const std::string& name, QLabel* label);
  void BindMenu(const std::string& name, QAction* action);
  void BindButton(const std::string& name, QAbstractButton* button);
  // A timer runs while enabled with an interval above 0: an interval of 0
  // stops it, as it did on the old window timers.
  void BindTimer(const std::string& name, QTimer* timer);
  void BindImage(const std::string& name, QWidget* image);
  void BindGauge(const std::string& name, QProgressBar* gauge);

  void Sync();
  void ForceSync();
  // Shows one menu item's model state now, whatever was last applied (the
  // item's own toggling on a click has changed it behind the binder's back).
  void ResyncMenu(const std::string& name);

  QAction* Menu(const std::string& name) const;
  QLabel* Label(const std::string& name) const;

 private:
  struct LabelBinding {
    QPointer<QLabel> widget;
    QPalette original;
    bool originalFill = false;
    std::optional<LabelState> applied;
  };
  struct MenuBinding {
    QPointer<QAction> widget;
    std::optional<MenuItemState> applied;
  };
  struct ButtonBinding {
    QPointer<QAbstractButton> widget;
    std::optional<ButtonState> applied;
  };
  struct TimerBinding {
    QPointer<QTimer> widget;
  };
  struct ImageBinding {
    QPointer<QWidget> widget;
    std::optional<bool> applied;
  };
  struct GaugeBinding {
    QPointer<QProgressBar> widget;
    std::optional<int> applied;
  };

  void Apply(bool force);
  static void ApplyMenu(MenuBinding& binding, const MenuItemState& state, bool force);

  WindowModel& model_;
  QPointer<QWidget> window_;
  std::optional<std::string> appliedCaption_;
  std::map<std::string, LabelBinding> labels_;
  std::map<std::string, MenuBinding> menus_;
  std::map<std::string, ButtonBinding> buttons_;
  std::map<std::string, TimerBinding> timers_;
  std::map<std::string, ImageBinding> images_;
  std::map<std::string, GaugeBinding> gauges_;
};

}  // namespace qtx
