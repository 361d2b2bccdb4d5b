/*
 * Supplies a stand-by OperatorDialogs whose every call answers as a cancelled or closed box, so
 * logic run without a window still gets definite answers. DialogsOrNone returns the caller's
 * dialogs when given, and otherwise one function-local static instance shared by all callers.
 * DecimalSeparator is not overridden and stays '.'.
 */
#include "shared/core/operator_dialogs.h"

namespace qtx {

namespace {

// Every box answers as if it were cancelled or closed.
class CancellingDialogs final : public OperatorDialogs {
 public:
  MsgAnswer MessageBox(const std::string&, MsgButtons buttons, MsgIcon,
                       const std::string&) override {
    // An Ok-only box answers Ok, YesNo answers No, and every other set answers Cancel. That
    // includes RetryCancel, so a retry loop ends at once.
    return buttons == MsgButtons::Ok      ? MsgAnswer::Ok
           : buttons == MsgButtons::YesNo ? MsgAnswer::No
                                          : MsgAnswer::Cancel;
  }
  std::optional<std::string> InputBox(const std::string&, const std::string&,
                                      const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> OpenFile(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> SaveFile(const FileDialogRequest&) override { return std::nullopt; }
  bool PrinterSetup() override { return false; }
  void SetClipboardText(const std::string&) override {}
  void ShowHelp(const std::string&) override {}
};

}  // namespace

OperatorDialogs& DialogsOrNone(OperatorDialogs* dialogs) {
  static CancellingDialogs none;
  return dialogs ? *dialogs : none;
}

}  // namespace qtx
