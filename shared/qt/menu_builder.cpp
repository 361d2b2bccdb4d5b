/*
 * Walks the menu table in order, making a submenu of each row that has deeper rows after it and a
 * command of every other row, with a stack of open menus indexed by level giving each row's
 * parent. Named rows are registered with the binder and entered into the model's menu state when
 * it lacks them, and the build ends with binder.ForceSync(); BuiltMenus finds actions and menus by
 * name, null when unknown.
 */
#include "shared/qt/menu_builder.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <algorithm>
#include <vector>

#include "shared/qt/qt_text.h"
#include "shared/qt/window_binder.h"

namespace qtx {

QAction* BuiltMenus::Action(const std::string& name) const {
  const auto it = actions.find(name);
  return it == actions.end() ? nullptr : it->second;
}

QMenu* BuiltMenus::Menu(const std::string& name) const {
  const auto it = menus.find(name);
  return it == menus.end() ? nullptr : it->second;
}

BuiltMenus BuildMenuBar(QMenuBar* bar, const MenuTree& table, WindowBinder& binder, MenuCallback onTriggered) {
  BuiltMenus built;
  WindowModel& model = binder.Model();
  // The open menus from the bar down to the current level; index = level.
  std::vector<QMenu*> open;

  for (std::size_t i = 0; i < table.size(); ++i) {
    const MenuEntry& row = table[i];
    // The stack limits how deep a row may go: after one level-0 menu it holds one entry, so a row
    // at level 3 becomes level 1, and a negative level becomes 0.
    const int level = std::clamp(row.level, 0, static_cast<int>(open.size()));
    open.resize(static_cast<std::size_t>(level));
    QMenu* parentMenu = level == 0 ? nullptr : open.back();

    if (row.separator) {
      if (parentMenu) {
        parentMenu->addSeparator();
      } else {
        bar->addSeparator();
      }
      continue;
    }

    const QString caption = ToQt(row.caption);
    // A row holds children only if the very next row is deeper than it; the table's last row never
    // does.
    const bool hasChildren = i + 1 < table.size() && table[i + 1].level > row.level;
    QAction* action = nullptr;
    if (hasChildren) {
      QMenu* menu = parentMenu ? parentMenu->addMenu(caption) : bar->addMenu(caption);
      menu->setObjectName(QString::fromStdString(row.name));
      open.push_back(menu);
      action = menu->menuAction();
      if (!row.name.empty()) built.menus[row.name] = menu;
    } else {
      action = parentMenu ? parentMenu->addAction(caption) : bar->addAction(caption);
      // As on the old menus, an item shows a mark only while it is ticked:
      // no empty box beside items that are not ticked.
      action->setCheckable(row.checked);
      action->setChecked(row.checked);
      if (!row.name.empty()) {
        const std::string name = row.name;
        QPointer<QAction> guard(action);
        QObject::connect(action, &QAction::triggered, action, [guard, name, &binder, onTriggered] {
          if (onTriggered) onTriggered(name);
          // If the action was deleted during onTriggered, the QPointer is null and the handler
          // returns before syncing or touching it.
          if (!guard) return;
          binder.Sync();
          if (binder.Model().menus.count(name)) {
            binder.ResyncMenu(name);
          } else {
            // Nothing in the model decides this mark: undo Qt's own toggle.
            guard->setChecked(!guard->isChecked());
          }
        });
      }
    }
    action->setObjectName(QString::fromStdString(row.name));
    action->setEnabled(row.enabled);
    action->setVisible(row.visible);
    if (row.name.empty()) continue;
    built.actions[row.name] = action;
    binder.BindMenu(row.name, action);
    if (!model.menus.count(row.name)) model.menus[row.name] = MenuItemState{row.checked, row.enabled, row.visible};
  }
  binder.ForceSync();
  return built;
}

}  // namespace qtx
