#pragma once
#include <optional>
#include <string>

#include "shared/core/file_error.h"

namespace qtx {

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgIcon { None, Stop, Question, Warning, Information };
enum class MsgAnswer { Ok, Cancel, Yes, No, Retry };

// A file dialog as the programs preset it: a title, the old
// "description|pattern|description|pattern" filter list (first entry selected;
// patterns match case-insensitively) and the initial file name, which is
// usually the mask itself.
struct FileDialogRequest {
  std::string title;
  std::string filter;
  std::string fileName;
};

// Every box and dialog the operator answers. The controllers' logic talks to
// the operator only through this; the window layer implements it with real
// dialogs and the tests with a scripted fake. All calls are modal: they return
// once the operator has answered.
class OperatorDialogs {
 public:
  virtual ~OperatorDialogs() = default;

  // An empty title shows the program's title.
  virtual MsgAnswer MessageBox(const std::string& text, MsgButtons buttons = MsgButtons::Ok,
                               MsgIcon icon = MsgIcon::None, const std::string& title = {}) = 0;
  // The typed text, or nothing when cancelled. An empty title shows the program's title.
  virtual std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                              const std::string& defaultText) = 0;
  // The desktop's regional decimal separator, which the operator may type in
  // an input box in place of "." (files and the profile editor keep ".").
  virtual char DecimalSeparator() const { return '.'; }
  // The chosen path, or nothing when cancelled.
  virtual std::optional<std::string> OpenFile(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> SaveFile(const FileDialogRequest& request) = 0;
  // Lets the operator choose and set up the printer; false when cancelled.
  virtual bool PrinterSetup() = 0;
  virtual void SetClipboardText(const std::string& text) = 0;
  // Opens the help file in the program's help window at its contents.
  virtual void ShowHelp(const std::string& helpFile) = 0;
};

// `dialogs`, or without a window (none wired) dialogs whose every box
// answers as if cancelled.
OperatorDialogs& DialogsOrNone(OperatorDialogs* dialogs);

// The persistent image of a live plot, as a file and on the clipboard.
class PlotPicture {
 public:
  virtual ~PlotPicture() = default;
  // Saves the picture as a Windows bitmap whatever the name's extension,
  // through WriteWholeFile (whole_file.h): whole or not at all, the file's
  // owner, group, mode and links kept. The error names the file.
  virtual std::optional<FileError> SaveBitmap(const std::string& path) = 0;
  // Replaces the picture by a stored one; empty string on success.
  virtual std::string LoadBitmap(const std::string& path) = 0;
  virtual void CopyToClipboard() = 0;
};

}  // namespace qtx
