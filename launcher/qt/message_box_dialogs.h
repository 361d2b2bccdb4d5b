#pragma once
#include "shared/core/operator_dialogs.h"

class QWidget;

namespace qtx::launcher {

// The launcher only ever shows message boxes; the other dialogs are never asked
// for and answer as if cancelled.
class MessageBoxDialogs : public OperatorDialogs {
 public:
  explicit MessageBoxDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }

  MsgAnswer MessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                       const std::string& title) override;
  std::optional<std::string> InputBox(const std::string&, const std::string&,
                                      const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> OpenFile(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> SaveFile(const FileDialogRequest&) override { return std::nullopt; }
  bool PrinterSetup() override { return false; }
  void SetClipboardText(const std::string&) override {}
  void ShowHelp(const std::string&) override {}

 private:
  QWidget* parent_;
};

}  // namespace qtx::launcher
