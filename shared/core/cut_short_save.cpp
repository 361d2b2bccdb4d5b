#include "shared/core/cut_short_save.h"

#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <variant>

#include "shared/core/error_box.h"
#include "shared/core/list_text.h"
#include "shared/core/whole_file.h"

namespace qtx {
namespace {

// As large as the largest file the programs write (a report picture).
constexpr std::size_t kRecoveryMaxBytes = 64u * 1024u * 1024u;

std::string CutShortStatement(const std::string& path) {
  return "The last save of " + path +
         " was cut short: the file may hold part of that save and part of what it replaced. "
         "The complete content of that save was kept in " +
         RecoveryPathOf(path) + ".";
}

std::optional<std::string> ReadOrNothing(const std::string& path, bool followLinks) {
  auto read = ReadRegularFile(path, kRecoveryMaxBytes, followLinks);
  if (auto* bytes = std::get_if<std::string>(&read)) return std::move(*bytes);
  return std::nullopt;
}

// True when a save of `path` was cut short and its recovery file differs
// from the file; a recovery file that holds what the file holds goes
// without a word.
bool CutShort(const std::string& path) {
  const std::string recovery = RecoveryPathOf(path);
  struct stat st {};
  // Only a file of our own making: a folder or a link of that name is not.
  if (::lstat(recovery.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const auto complete = ReadOrNothing(recovery, /*followLinks=*/false);
  if (complete && complete == ReadOrNothing(path, /*followLinks=*/true)) {
    ::unlink(recovery.c_str());
    return false;
  }
  return true;
}

}  // namespace

std::string CutShortOpenQuestion(const std::string& path) {
  return CutShortStatement(path) +
         "\r\n\r\nOpen the complete content of that save? Yes opens it and puts it back into the file; "
         "No opens the file as it stands and keeps " +
         RecoveryPathOf(path) + ".";
}

std::string CutShortSaveQuestion(const std::string& path) {
  return CutShortStatement(path) +
         "\r\n\r\nSave now? Yes saves over the file and removes " + RecoveryPathOf(path) +
         "; No saves nothing and keeps both, and opening the file then offers the complete content.";
}

std::string FileToOpen(OperatorDialogs& dialogs, const std::string& path) {
  if (!CutShort(path)) return path;
  if (dialogs.MessageBox(CutShortOpenQuestion(path), MsgButtons::YesNo, MsgIcon::Warning) != MsgAnswer::Yes) {
    return path;
  }
  const std::string recovery = RecoveryPathOf(path);
  const bool putBack = RunWithRetry(dialogs, [&]() -> std::optional<FileError> {
    auto read = ReadRegularFile(recovery, kRecoveryMaxBytes, /*followLinks=*/false);
    if (auto* error = std::get_if<FileError>(&read)) {
      error->description += "\r\n" + recovery;
      return *error;
    }
    if (auto error = WriteWholeFile(path, std::get<std::string>(read))) {
      error->description += "\r\n" + path;
      return error;
    }
    return std::nullopt;
  });
  return putBack ? path : recovery;
}

bool MaySaveOver(OperatorDialogs& dialogs, const std::string& path) {
  if (!CutShort(path)) return true;
  return dialogs.MessageBox(CutShortSaveQuestion(path), MsgButtons::YesNo, MsgIcon::Warning) == MsgAnswer::Yes;
}

}  // namespace qtx
