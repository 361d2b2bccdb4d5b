#pragma once
// A program's profile editor frmProfile and its host: the program's editor
// logic (a class built from the program, holding the `grid` model) lives as
// long as its window, which shows it with the program's spec (caption,
// instructions, extra buttons, load and update calling the logic).
#include <functional>
#include <memory>

#include "shared/setup/qt/profile_editor_window.h"

namespace qtx::setup {

template <class Program, class EditorLogic>
class ProgramEditorWindow : public ProfileEditorWindow {
 public:
  using Spec = ProfileEditorSpec (*)(EditorLogic&);

  ProgramEditorWindow(Program& program, Spec spec, std::function<void()> afterChange, QWidget* parent = nullptr)
      : ProgramEditorWindow(std::make_unique<EditorLogic>(program), spec, std::move(afterChange), parent) {}

  EditorLogic& Logic() { return *logic_; }

 private:
  // The logic lives on the heap, so the grid the base window binds stays put
  // when the pointer moves into the member.
  ProgramEditorWindow(std::unique_ptr<EditorLogic> logic, Spec spec, std::function<void()> afterChange,
                      QWidget* parent)
      : ProfileEditorWindow(logic->grid, spec(*logic), std::move(afterChange), parent), logic_(std::move(logic)) {}

  std::unique_ptr<EditorLogic> logic_;
};

// The shared host, opening the program's window for the program's two hooks
// (io.openProfileEditor, io.refreshProfileEditor).
template <class EditorWindow, class Program>
class ProgramEditorHost : public ProfileEditorHost {
 public:
  ProgramEditorHost(Program& program, typename EditorWindow::Spec spec, QWidget* mainWindow,
                    std::function<void()> afterChange)
      : ProfileEditorHost(
            [&program, spec, afterChange = std::move(afterChange)](QWidget* parent) -> ProfileEditorWindow* {
              return new EditorWindow(program, spec, afterChange, parent);
            },
            mainWindow, program.io.openProfileEditor, program.io.refreshProfileEditor) {}

  EditorWindow* Window() const { return static_cast<EditorWindow*>(ProfileEditorHost::Window()); }
};

}  // namespace qtx::setup
