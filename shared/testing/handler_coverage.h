#pragma once
// Checks, for one program, that its controls and its command handlers agree:
// every menu item or button that should act has a handler, every handler is
// reached by a control, and the items meant to do nothing have none. Tests
// call it with the program's menu tree, its other controls and the names its
// command table holds.
#include <string>
#include <vector>

#include "shared/core/menu_tree.h"

namespace qtx {

struct HandlerCoverage {
  std::vector<std::string> withoutHandler;    // should act, has no handler
  std::vector<std::string> withoutControl;    // a handler or inert entry naming no control
  std::vector<std::string> inertWithHandler;  // meant to do nothing, has a handler
  bool Complete() const;
  // One line per finding, for the test's failure message.
  std::string Describe() const;
};

// The items of a menu tree that act when clicked: every row except the menus
// of the bar, the items that hold a submenu and the separators.
std::vector<std::string> ActingMenuItems(const MenuTree& tree);

// `controls`: every control that can send a click (menu items, buttons,
// timers' events); `inert`: those among them that have no action.
HandlerCoverage CheckHandlers(const std::vector<std::string>& controls,
                              const std::vector<std::string>& handlers,
                              const std::vector<std::string>& inert);

}  // namespace qtx
