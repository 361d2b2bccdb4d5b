#pragma once
// For window tests: a program's Modify Profile window on its setup fixture,
// hosted under a stand-in main window, counting the changes it reports.
// A program's editor test derives its fixture from it, naming its editor
// logic and its form.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QString>
#include <QTableWidget>
#include <QWidget>

#include "shared/setup/qt/profile_editor_window.h"

namespace qtx::setup {

template <class SetupProgram, class ProfileEditor>
struct ProfileEditorFixture : ::testing::Test {
  using FormOf = ProfileEditorForm (*)(ProfileEditor&);

  explicit ProfileEditorFixture(FormOf form)
      : host{logic.grid, form(logic), &main, s.p.io.openProfileEditor, s.p.io.refreshProfileEditor, [this] { ++changes; }} {}

  SetupProgram s;
  QWidget main;
  int changes = 0;
  ProfileEditor logic{s.p};
  ProfileEditorHost host;

  // The text of a cell of the open window's grid.
  QString Cell(int row, int column) { return host.Window()->Grid()->item(row, column)->text(); }
  QLineEdit* Text1() { return host.Window()->EditBox(); }
};

}  // namespace qtx::setup
