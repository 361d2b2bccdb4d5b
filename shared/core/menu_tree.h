#pragma once
#include <string>
#include <vector>

#include "shared/core/window_model.h"

namespace qtx {

// One row of a main window's menu tree, in the order the menus show them.
// Level 0 is a menu of the menu bar, 1 an item of that menu, 2 an item of a
// submenu and so on; a row followed by deeper rows is the submenu that holds
// them. Captions keep their "&" access keys. A separator has no name.
struct MenuEntry {
  std::string name;     // mnu... after the menu path
  std::string caption;
  int level = 0;
  bool separator = false;
  bool checked = false;  // the mark shown at start
  bool enabled = true;
  bool visible = true;
};

using MenuTree = std::vector<MenuEntry>;

// The marks, enabled and visible states every item of the tree shows as
// designed, into the window model (the main window's loading).
inline void LoadDesignedMenus(WindowModel& window, const MenuTree& tree) {
  for (const MenuEntry& e : tree) {
    if (e.separator) continue;
    MenuItemState& m = window.menus[e.name];
    m.checked = e.checked;
    m.enabled = e.enabled;
    m.visible = e.visible;
  }
}

}  // namespace qtx
