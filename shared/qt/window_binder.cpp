/*
 * Writes a WindowModel onto bound Qt widgets by name, keeping per binding the state it last wrote
 * so Sync() touches only controls whose model entry changed. Bind* calls fill one map per control
 * kind; Apply() walks each map, looks the name up in the matching model map and skips entries with
 * no model state or a deleted widget. Labels rebuild from the palette captured at binding. Timers
 * keep no applied state and are checked against the live QTimer on every pass.
 */
#include "shared/qt/window_binder.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "shared/qt/qt_color.h"
#include "shared/qt/qt_text.h"

namespace qtx {

namespace {
// Background colour counts only while set: with backColorSet false on both sides, different
// backColor values leave the label unwritten, since Apply ignores that colour then.
bool Same(const LabelState& a, const LabelState& b) {
  return a.caption == b.caption && a.foreColor == b.foreColor && a.visible == b.visible && a.colorSet == b.colorSet &&
         a.backColorSet == b.backColorSet && (!a.backColorSet || a.backColor == b.backColor);
}
bool Same(const MenuItemState& a, const MenuItemState& b) {
  return a.checked == b.checked && a.enabled == b.enabled && a.visible == b.visible;
}
bool Same(const ButtonState& a, const ButtonState& b) {
  return a.foreColor == b.foreColor && a.visible == b.visible && a.enabled == b.enabled;
}
}  // namespace

WindowBinder::WindowBinder(WindowModel& model, QWidget* window) : model_(model), window_(window) {}

// Clearing the applied caption makes the next Sync write the title to the new window even when the
// caption has not changed.
void WindowBinder::SetWindow(QWidget* window) {
  window_ = window;
  appliedCaption_.reset();
}

void WindowBinder::BindLabel(const std::string& name, QLabel* label) {
  // The palette and fill flag captured here are what Apply starts from on every write; a null
  // label gets a default palette and Apply skips it.
  labels_[name] = LabelBinding{label, label ? label->palette() : QPalette(), label && label->autoFillBackground(),
                               std::nullopt};
}

void WindowBinder::BindMenu(const std::string& name, QAction* action) { menus_[name] = MenuBinding{action, {}}; }

void WindowBinder::BindButton(const std::string& name, QAbstractButton* button) {
  buttons_[name] = ButtonBinding{button, {}};
}

void WindowBinder::BindTimer(const std::string& name, QTimer* timer) { timers_[name] = TimerBinding{timer}; }

void WindowBinder::BindImage(const std::string& name, QWidget* image) { images_[name] = ImageBinding{image, {}}; }

void WindowBinder::BindGauge(const std::string& name, QProgressBar* gauge) {
  gauges_[name] = GaugeBinding{gauge, {}};
}

QAction* WindowBinder::Menu(const std::string& name) const {
  const auto it = menus_.find(name);
  return it == menus_.end() ? nullptr : it->second.widget.data();
}

QLabel* WindowBinder::Label(const std::string& name) const {
  const auto it = labels_.find(name);
  return it == labels_.end() ? nullptr : it->second.widget.data();
}

void WindowBinder::Sync() { Apply(false); }

void WindowBinder::ForceSync() { Apply(true); }

// Does nothing unless the name is both bound and in the model; otherwise the write is forced even
// if the stored state matches.
void WindowBinder::ResyncMenu(const std::string& name) {
  const auto binding = menus_.find(name);
  const auto state = model_.menus.find(name);
  if (binding == menus_.end() || state == model_.menus.end()) return;
  ApplyMenu(binding->second, state->second, true);
}

// Checkable follows checked, so only ticked items show a mark; it is set first because QAction
// ignores setChecked on an action that is not checkable.
void WindowBinder::ApplyMenu(MenuBinding& binding, const MenuItemState& state, bool force) {
  QAction* action = binding.widget;
  if (!action || (!force && binding.applied && Same(*binding.applied, state))) return;
  action->setCheckable(state.checked);
  action->setChecked(state.checked);
  action->setEnabled(state.enabled);
  action->setVisible(state.visible);
  binding.applied = state;
}

void WindowBinder::Apply(bool force) {
  if (window_ && (force || appliedCaption_ != model_.caption)) {
    window_->setWindowTitle(ToQt(model_.caption));
    appliedCaption_ = model_.caption;
  }

  for (auto& [name, binding] : labels_) {
    const auto it = model_.labels.find(name);
    QLabel* label = binding.widget;
    if (!label || it == model_.labels.end()) continue;
    const LabelState& state = it->second;
    if (!force && binding.applied && Same(*binding.applied, state)) continue;
    label->setText(ToQt(state.caption));
    // Starting from the bound palette rather than the current one is what undoes an earlier colour
    // once colorSet or backColorSet is cleared.
    QPalette palette = binding.original;
    if (state.colorSet) palette.setColor(QPalette::WindowText, ToQColor(state.foreColor));
    if (state.backColorSet) palette.setColor(QPalette::Window, ToQColor(state.backColor));
    label->setPalette(palette);
    // Fill stays on if the label already filled its background when bound, as the plot cursor does
    // after PaintLabel.
    label->setAutoFillBackground(state.backColorSet || binding.originalFill);
    label->setVisible(state.visible);
    binding.applied = state;
  }

  for (auto& [name, binding] : menus_) {
    const auto it = model_.menus.find(name);
    if (it != model_.menus.end()) ApplyMenu(binding, it->second, force);
  }

  for (auto& [name, binding] : buttons_) {
    const auto it = model_.buttons.find(name);
    QAbstractButton* button = binding.widget;
    if (!button || it == model_.buttons.end()) continue;
    const ButtonState& state = it->second;
    if (!force && binding.applied && Same(*binding.applied, state)) continue;
    // Buttons start from their current palette, not one captured at binding, and always get
    // ButtonText from the model.
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, ToQColor(state.foreColor));
    button->setPalette(palette);
    button->setVisible(state.visible);
    button->setEnabled(state.enabled);
    binding.applied = state;
  }

  // Timers are compared with the live timer, which may have stopped on its
  // own; setting the interval of a running timer restarts it, so only a real
  // change does.
  for (auto& [name, binding] : timers_) {
    const auto it = model_.timers.find(name);
    QTimer* timer = binding.widget;
    if (!timer || it == model_.timers.end()) continue;
    const TimerState& state = it->second;
    // For example {true, 250} runs, while {true, 0} and {false, 7000} stop; an interval of 0 is
    // never written, so the timer keeps its last positive interval for when it runs again.
    const bool run = state.enabled && state.intervalMs > 0;
    if (state.intervalMs > 0 && timer->interval() != state.intervalMs) timer->setInterval(state.intervalMs);
    if (run && !timer->isActive()) timer->start();
    if (!run && timer->isActive()) timer->stop();
  }

  for (auto& [name, binding] : images_) {
    const auto it = model_.images.find(name);
    QWidget* image = binding.widget;
    if (!image || it == model_.images.end()) continue;
    if (!force && binding.applied == it->second) continue;
    image->setVisible(it->second);
    binding.applied = it->second;
  }

  for (auto& [name, binding] : gauges_) {
    const auto it = model_.gauges.find(name);
    QProgressBar* gauge = binding.widget;
    if (!gauge || it == model_.gauges.end()) continue;
    if (!force && binding.applied == it->second) continue;
    // Out of range the bar would ignore the value and keep showing the old one.
    gauge->setValue(std::clamp(it->second, gauge->minimum(), gauge->maximum()));
    // Stores the unclamped model value: with range 0..60 a model value of 75 shows 60, and later
    // syncs still at 75 write nothing.
    binding.applied = it->second;
  }
}

}  // namespace qtx
