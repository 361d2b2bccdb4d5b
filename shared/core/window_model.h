#pragma once
#include <map>
#include <string>

#include "shared/core/palette.h"

namespace qtx {

// What a main window shows, held by the logic and mirrored by the window
// layer after every event: label captions, text and background colours,
// menu check marks,
// buttons, timers. Controls are named as the window's controls are
// (lblAbort, mnuTestRunStart, cmdStart, tmrUpdate). A menu mark only shows a
// setting or a state kept elsewhere (its slot, a field of the run): the logic
// decides from those, and a click reads a mark only to turn it over.
struct LabelState {
  std::string caption;
  Rgb foreColor{0, 0, 0};
  bool visible = true;
  bool colorSet = false;  // false: the window's own colour
  // The label's background (a status lamp lit or dark); unset, the window's
  // own, transparent unless the window made the label opaque.
  Rgb backColor{255, 255, 255};
  bool backColorSet = false;
  void SetBackColor(Rgb color) {
    backColor = color;
    backColorSet = true;
  }
};

struct MenuItemState {
  bool checked = false;
  bool enabled = true;
  bool visible = true;
};

struct ButtonState {
  Rgb foreColor{0, 0, 0};
  bool visible = true;
  bool enabled = true;
};

struct TimerState {
  bool enabled = false;
  int intervalMs = 0;
};

class WindowModel {
 public:
  std::string caption;
  std::map<std::string, LabelState> labels;
  std::map<std::string, MenuItemState> menus;
  std::map<std::string, ButtonState> buttons;
  std::map<std::string, TimerState> timers;
  std::map<std::string, bool> images;   // image controls: visible or not
  std::map<std::string, int> gauges;    // gauge controls: value

  LabelState& Label(const std::string& name) { return labels[name]; }
  void SetCaption(const std::string& label, const std::string& text) { labels[label].caption = text; }
  const std::string& Caption(const std::string& label) { return labels[label].caption; }

  bool Checked(const std::string& menu) const {
    const auto it = menus.find(menu);
    return it != menus.end() && it->second.checked;
  }
  void Check(const std::string& menu, bool on) { menus[menu].checked = on; }

  // One pair of run states: the active item ticked and its button red, the
  // other unticked and black.
  void ShowActive(const std::string& onMenu, const std::string& offMenu, const std::string& onButton,
                  const std::string& offButton) {
    Check(onMenu, true);
    Check(offMenu, false);
    buttons[onButton].foreColor = kActiveButtonText;
    buttons[offButton].foreColor = kInactiveButtonText;
  }
};

}  // namespace qtx
