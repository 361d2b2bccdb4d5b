/*
 * Recording fakes for the launcher's two outside seams. The ProgramStarter fake answers from sets
 * of paths and logs each query and start. The OperatorDialogs fake logs every message box and
 * counts every other dialog. Tests fill present and failing before a click, then read asked,
 * started, boxes and otherDialogs.
 */
#pragma once
#include <set>
#include <string>
#include <vector>

#include "launcher/core/start_form.h"

namespace qtx::launcher::testing {

// Starts nothing; knows which files are present and which of them fail.
class RecordingStarter : public ProgramStarter {
 public:
  // Repeats are logged too, so a test sees exactly which full paths the form built and how often.
  bool Exists(const std::string& path) override {
    asked.push_back(path);
    return present.count(path) > 0;
  }
  bool StartDetached(const std::string& path, std::string* error) override {
    // A failing path is never logged as started. Its fixed reason lets tests find it in the
    // warning text, and a null error pointer is allowed.
    if (failing.count(path)) {
      if (error) *error = "Permission denied";
      return false;
    }
    started.push_back(path);
    return true;
  }

  std::set<std::string> present;
  std::set<std::string> failing;
  std::vector<std::string> asked;
  std::vector<std::string> started;
};

struct ShownBox {
  std::string text;
  MsgButtons buttons;
  MsgIcon icon;
  std::string title;
};

// Answers every box with OK and keeps what it was shown.
class RecordingDialogs : public OperatorDialogs {
 public:
  MsgAnswer MessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                       const std::string& title) override {
    boxes.push_back({text, buttons, icon, title});
    return MsgAnswer::Ok;
  }
  // Like each dialog below, this one declines or cancels and only bumps otherDialogs, so a test
  // can prove a click opened none of them.
  std::optional<std::string> InputBox(const std::string&, const std::string&,
                                      const std::string&) override {
    ++otherDialogs;
    return std::nullopt;
  }
  std::optional<std::string> OpenFile(const FileDialogRequest&) override {
    ++otherDialogs;
    return std::nullopt;
  }
  std::optional<std::string> SaveFile(const FileDialogRequest&) override {
    ++otherDialogs;
    return std::nullopt;
  }
  bool PrinterSetup() override {
    ++otherDialogs;
    return false;
  }
  void SetClipboardText(const std::string&) override { ++otherDialogs; }
  void ShowHelp(const std::string&) override { ++otherDialogs; }

  std::vector<ShownBox> boxes;
  int otherDialogs = 0;
};

}  // namespace qtx::launcher::testing
