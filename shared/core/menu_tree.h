#pragma once
#include <string>
#include <vector>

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

}  // namespace qtx
