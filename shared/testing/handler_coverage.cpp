/*
 * Compares a program's control names with its handler names and its inert list, sorting each
 * disagreement into one of three lists. It also pulls the acting rows out of a flat menu tree.
 * CheckHandlers copies each input into a std::set, so every pass meets its names in sorted order
 * and without duplicates. Complete and Describe only read the finished result.
 */
#include "shared/testing/handler_coverage.h"

#include <algorithm>
#include <set>

namespace qtx {

bool HandlerCoverage::Complete() const {
  return withoutHandler.empty() && withoutControl.empty() && inertWithHandler.empty();
}

std::string HandlerCoverage::Describe() const {
  std::string text;
  for (const std::string& c : withoutHandler) text += "no handler for " + c + "\n";
  for (const std::string& h : withoutControl) text += "names no control: " + h + "\n";
  for (const std::string& c : inertWithHandler) text += "inert control has a handler: " + c + "\n";
  return text;
}

std::vector<std::string> ActingMenuItems(const MenuTree& tree) {
  std::vector<std::string> items;
  for (std::size_t i = 0; i < tree.size(); ++i) {
    const MenuEntry& e = tree[i];
    // A row holds a submenu when the next row is deeper. For example, levels 1 then 2 make the
    // first row a holder, while the last row never is one.
    const bool holdsSubmenu = i + 1 < tree.size() && tree[i + 1].level > e.level;
    if (e.separator || e.level == 0 || holdsSubmenu) continue;
    items.push_back(e.name);
  }
  return items;
}

HandlerCoverage CheckHandlers(const std::vector<std::string>& controls,
                              const std::vector<std::string>& handlers,
                              const std::vector<std::string>& inert) {
  const std::set<std::string> controlSet(controls.begin(), controls.end());
  const std::set<std::string> handlerSet(handlers.begin(), handlers.end());
  const std::set<std::string> inertSet(inert.begin(), inert.end());
  HandlerCoverage c;
  for (const std::string& name : controlSet) {
    const bool handled = handlerSet.count(name) > 0;
    // An inert control is judged only on having a handler, so it never lands in withoutHandler.
    if (inertSet.count(name)) {
      if (handled) c.inertWithHandler.push_back(name);
    } else if (!handled) {
      c.withoutHandler.push_back(name);
    }
  }
  for (const std::string& name : handlerSet) {
    if (!controlSet.count(name)) c.withoutControl.push_back(name);
  }
  // An inert name that is no control at all is a stale list entry.
  for (const std::string& name : inertSet) {
    if (!controlSet.count(name)) c.withoutControl.push_back(name);
  }
  return c;
}

}  // namespace qtx
