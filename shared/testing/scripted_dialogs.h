#pragma once
// Operator dialogs answered from queues that a test fills beforehand, and a
// plot picture that records what was saved, loaded and copied.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shared/core/operator_dialogs.h"

namespace qtx {

// One box or dialog as it was shown, with the answer it gave.
struct ShownBox {
  enum class Kind { Message, Input, OpenFile, SaveFile, PrinterSetup };
  Kind kind = Kind::Message;
  std::string text;   // message text or input prompt
  std::string title;  // as requested: empty means the program's title
  MsgButtons buttons = MsgButtons::Ok;
  MsgIcon icon = MsgIcon::None;
  std::string defaultText;    // input boxes
  FileDialogRequest request;  // file dialogs
  // The answer given: message answer; text answer (nullopt = cancelled);
  // printer setup accepted.
  MsgAnswer answer = MsgAnswer::Ok;
  std::optional<std::string> textAnswer;
  bool accepted = false;
};

// Each call takes the next answer of its queue. An empty queue gives the
// answer that declines, as closing the box would:
//   MessageBox    Ok for an Ok box, No for Yes/No, else Cancel
//   InputBox      nullopt (cancelled)
//   OpenFile / SaveFile  nullopt (cancelled)
//   PrinterSetup  false (cancelled)
// Open and save dialogs share `fileAnswers`.
class ScriptedDialogs : public OperatorDialogs {
 public:
  std::deque<MsgAnswer> messageAnswers;
  std::deque<std::optional<std::string>> inputAnswers;
  std::deque<std::optional<std::string>> fileAnswers;
  std::deque<bool> printerSetupAnswers;
  // The desktop's decimal separator that the input boxes take.
  char decimalSeparator = '.';

  // Runs while each box is "open", before it answers: lets a test act from
  // inside a modal box (a timer tick, a second command). The record is
  // complete except for the answer.
  std::function<void(const ShownBox&)> whileOpen;

  // Everything shown, in the order opened; a box's answer is filled in when
  // it closes.
  std::vector<ShownBox> shown;
  std::string clipboardText;
  std::vector<std::string> helpFiles;

  // Message boxes only (texts in order), and the last one shown.
  std::vector<std::string> MessageTexts() const;
  const ShownBox* LastMessage() const;
  std::size_t Count(ShownBox::Kind kind) const;
  // True when a message box whose text contains `part` was shown.
  bool ShowedMessage(const std::string& part) const;

  MsgAnswer MessageBox(const std::string& text, MsgButtons buttons = MsgButtons::Ok,
                       MsgIcon icon = MsgIcon::None, const std::string& title = {}) override;
  std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultText) override;
  std::optional<std::string> OpenFile(const FileDialogRequest& request) override;
  std::optional<std::string> SaveFile(const FileDialogRequest& request) override;
  char DecimalSeparator() const override { return decimalSeparator; }
  bool PrinterSetup() override;
  void SetClipboardText(const std::string& text) override { clipboardText = text; }
  void ShowHelp(const std::string& helpFile) override { helpFiles.push_back(helpFile); }

 private:
  std::optional<std::string> FileDialog(ShownBox::Kind kind, const FileDialogRequest& request);
  // Records the box first, so that boxes opened from inside it follow it.
  std::size_t Open(const ShownBox& box);
};

// The answer a box gives when closed without a choice.
MsgAnswer DecliningAnswer(MsgButtons buttons);

// Records the picture's file and clipboard traffic; each call answers with
// the error text set beforehand (empty = success).
class FakePlotPicture : public PlotPicture {
 public:
  std::vector<std::string> saved;
  std::vector<std::string> loaded;
  int clipboardCopies = 0;
  std::string saveError;
  std::string loadError;

  // A save error comes as Path/File access error with the text set.
  std::optional<FileError> SaveBitmap(const std::string& path) override {
    saved.push_back(path);
    if (saveError.empty()) return std::nullopt;
    return FileError{75, saveError};
  }
  std::string LoadBitmap(const std::string& path) override {
    loaded.push_back(path);
    return loadError;
  }
  void CopyToClipboard() override { ++clipboardCopies; }
};

}  // namespace qtx
