#pragma once
// Builds a main window's menu bar from its menu table.
#include <functional>
#include <map>
#include <string>

#include "shared/core/menu_tree.h"

class QAction;
class QMenu;
class QMenuBar;

namespace qtx {

class WindowBinder;

// What the builder made, by control name.
struct BuiltMenus {
  std::map<std::string, QAction*> actions;  // every named row, submenus by their menu action
  std::map<std::string, QMenu*> menus;      // rows that hold deeper rows
  QAction* Action(const std::string& name) const;
  QMenu* Menu(const std::string& name) const;
};

using MenuCallback = std::function<void(const std::string& name)>;

// Adds the table's menus to the bar. Every named row is registered with the
// binder under its name and has that name as objectName. Rows without deeper
// rows are checkable commands: a click calls onTriggered(name), then syncs
// the binder and shows the model's mark again, so the mark is always the one
// the logic set, never Qt's own toggle. A row's initial marks, enabled and
// visible flags are entered into the model unless it already holds the item;
// the model then decides.
//
// A row deeper than one level below its predecessor is taken as one level
// below it. The binder must outlive the bar's actions.
BuiltMenus BuildMenuBar(QMenuBar* bar, const MenuTree& table, WindowBinder& binder, MenuCallback onTriggered);

}  // namespace qtx
