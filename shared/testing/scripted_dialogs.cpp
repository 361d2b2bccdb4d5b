/*
 * Answers operator dialogs from queues that a test fills, and records every box in `shown`. Each
 * dialog call builds a ShownBox and passes it to Open, which appends it and runs `whileOpen`. The
 * call then pops the front of its queue, or falls back to a declining answer, and writes that
 * answer into the record by its index. Queries scan `shown` for message boxes only.
 */
#include "shared/testing/scripted_dialogs.h"

#include <algorithm>

namespace qtx {

// Every button set that has a Cancel button falls through to Cancel; an Ok box can only answer Ok,
// and Yes/No answers No.
MsgAnswer DecliningAnswer(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::Ok:
      return MsgAnswer::Ok;
    case MsgButtons::YesNo:
      return MsgAnswer::No;
    case MsgButtons::OkCancel:
    case MsgButtons::YesNoCancel:
    case MsgButtons::RetryCancel:
      break;
  }
  return MsgAnswer::Cancel;
}

std::vector<std::string> ScriptedDialogs::MessageTexts() const {
  std::vector<std::string> out;
  for (const ShownBox& b : shown) {
    if (b.kind == ShownBox::Kind::Message) out.push_back(b.text);
  }
  return out;
}

// Searching from the end means the most recent message wins. The pointer goes stale once `shown`
// grows.
const ShownBox* ScriptedDialogs::LastMessage() const {
  for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
    if (it->kind == ShownBox::Kind::Message) return &*it;
  }
  return nullptr;
}

std::size_t ScriptedDialogs::Count(ShownBox::Kind kind) const {
  return static_cast<std::size_t>(
      std::count_if(shown.begin(), shown.end(), [&](const ShownBox& b) { return b.kind == kind; }));
}

// An empty `part` matches any message box, since find of an empty string returns 0.
bool ScriptedDialogs::ShowedMessage(const std::string& part) const {
  return std::any_of(shown.begin(), shown.end(), [&](const ShownBox& b) {
    return b.kind == ShownBox::Kind::Message && b.text.find(part) != std::string::npos;
  });
}

MsgAnswer ScriptedDialogs::MessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                      const std::string& title) {
  ShownBox box;
  box.kind = ShownBox::Kind::Message;
  box.text = text;
  box.title = title;
  box.buttons = buttons;
  box.icon = icon;
  // The record is kept by index, not reference, because boxes opened from `whileOpen` may grow
  // `shown` and reallocate it.
  const std::size_t at = Open(box);
  MsgAnswer answer = DecliningAnswer(buttons);
  if (!messageAnswers.empty()) {
    answer = messageAnswers.front();
    messageAnswers.pop_front();
  }
  shown[at].answer = answer;
  return answer;
}

std::optional<std::string> ScriptedDialogs::InputBox(const std::string& prompt, const std::string& title,
                                                     const std::string& defaultText) {
  ShownBox box;
  box.kind = ShownBox::Kind::Input;
  box.text = prompt;
  box.title = title;
  box.defaultText = defaultText;
  const std::size_t at = Open(box);
  std::optional<std::string> answer;
  if (!inputAnswers.empty()) {
    answer = inputAnswers.front();
    inputAnswers.pop_front();
  }
  shown[at].textAnswer = answer;
  return answer;
}

std::optional<std::string> ScriptedDialogs::FileDialog(ShownBox::Kind kind, const FileDialogRequest& request) {
  ShownBox box;
  box.kind = kind;
  box.title = request.title;
  box.request = request;
  const std::size_t at = Open(box);
  std::optional<std::string> answer;
  // Open and save dialogs share this queue, so a queued path goes to whichever file dialog opens
  // next.
  if (!fileAnswers.empty()) {
    answer = fileAnswers.front();
    fileAnswers.pop_front();
  }
  shown[at].textAnswer = answer;
  return answer;
}

std::optional<std::string> ScriptedDialogs::OpenFile(const FileDialogRequest& request) {
  return FileDialog(ShownBox::Kind::OpenFile, request);
}

std::optional<std::string> ScriptedDialogs::SaveFile(const FileDialogRequest& request) {
  return FileDialog(ShownBox::Kind::SaveFile, request);
}

std::size_t ScriptedDialogs::Open(const ShownBox& box) {
  shown.push_back(box);
  // The index is taken before `whileOpen` runs, so boxes it opens are recorded after this one.
  const std::size_t at = shown.size() - 1;
  if (whileOpen) whileOpen(box);
  return at;
}

bool ScriptedDialogs::PrinterSetup() {
  ShownBox box;
  box.kind = ShownBox::Kind::PrinterSetup;
  const std::size_t at = Open(box);
  // An empty queue means the setup was cancelled.
  bool accepted = false;
  if (!printerSetupAnswers.empty()) {
    accepted = printerSetupAnswers.front();
    printerSetupAnswers.pop_front();
  }
  shown[at].accepted = accepted;
  return accepted;
}

}  // namespace qtx
