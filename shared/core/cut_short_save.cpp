#include "shared/core/cut_short_save.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <variant>

#include "shared/core/error_box.h"
#include "shared/core/list_text.h"
#include "shared/core/recovery_store.h"
#include "shared/core/whole_file.h"

namespace qtx {
namespace {

// As large as the largest file the programs write (a report picture).
constexpr std::size_t kRecoveryMaxBytes = 64u * 1024u * 1024u;

std::string KeptWhere(const std::string& path) { return KeptContentOf(path).value_or(RecoveryPathOf(path)); }

std::string CutShortStatement(const std::string& path) {
  return "The last save of " + path +
         " was cut short: the file may hold part of that save and part of what it replaced. "
         "The complete content of that save was kept in " +
         KeptWhere(path) + ".";
}

std::optional<std::string> ReadOrNothing(const std::string& path, bool followLinks) {
  auto read = ReadRegularFile(path, kRecoveryMaxBytes, followLinks);
  if (auto* bytes = std::get_if<std::string>(&read)) return std::move(*bytes);
  return std::nullopt;
}

// True when a save of `path` (through any of its names) was cut short and
// the complete content kept differs from the file; kept content that equals
// the file goes without a word.
bool CutShort(const std::string& path) {
  const auto kept = KeptContentOf(path);
  if (!kept) return false;
  const auto complete = ReadOrNothing(*kept, /*followLinks=*/false);
  if (complete && complete == ReadOrNothing(path, /*followLinks=*/true)) {
    ForgetKeptContent(path);
    return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> FileReads(const std::string& source) {
  auto read = ReadRegularFile(source, kRecoveryMaxBytes, /*followLinks=*/false);
  if (auto* error = std::get_if<FileError>(&read)) return error->description;
  return std::nullopt;
}

std::string CutShortOpenQuestion(const std::string& path) {
  return CutShortStatement(path) +
         "\r\n\r\nOpen the complete content of that save? Yes opens it and puts it back into the file; "
         "No opens the file as it stands and keeps " +
         KeptWhere(path) + ".";
}

std::string CutShortSaveQuestion(const std::string& path) {
  return CutShortStatement(path) +
         "\r\n\r\nSave now? Yes saves over the file and removes " + KeptWhere(path) +
         "; No saves nothing and keeps both, and opening the file then offers the complete content.";
}

std::string CutShortRefusal(const std::string& path, const std::string& kept, const std::string& why) {
  return "The complete content of the cut-short save of " + path + ", kept in " + kept +
         ", does not open:\r\n" + why + "\r\n\r\nNeither file was changed; " + path + " opens as it stands.";
}

std::optional<FileError> SaveUnderWay(const std::string& path) {
  const std::string saved = SavedFileOf(path).value_or(path);
  const int fd = ::open(saved.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  // A file that does not open is reported by the read.
  if (fd < 0) return std::nullopt;
  const bool busy = !LockWithin(fd, LOCK_SH, SaveLockWait()) && errno == EWOULDBLOCK;
  ::close(fd);
  if (!busy) return std::nullopt;
  return FileError{kErrFileAlreadyOpen,
                   "File already open\r\n" + path + " is being saved by another program; it was not opened."};
}

std::optional<std::string> FileToOpen(OperatorDialogs& dialogs, const std::string& path, const ContentCheck& opens) {
  // A save under way is not cut short, and its file is part old, part new
  // until it ends: the open waits for it as a second save would, so that
  // a save killed meanwhile is found cut short.
  if (!RunWithRetry(dialogs, [&] { return SaveUnderWay(path); })) return std::nullopt;
  if (!CutShort(path)) return path;
  if (dialogs.MessageBox(CutShortOpenQuestion(path), MsgButtons::YesNo, MsgIcon::Warning) != MsgAnswer::Yes) {
    return path;
  }
  // The box held nothing: the file may have been saved or rewritten while
  // it was open, and then holds newer content than the kept one.
  const auto kept = KeptContentOf(path);
  if (!kept) return path;
  // The file is overwritten only with content that opens: a recovery that
  // is damaged, foreign or unreadable must not take a good file's place.
  if (const auto why = opens(*kept)) {
    dialogs.MessageBox(CutShortRefusal(path, *kept, *why), MsgButtons::Ok, MsgIcon::Warning);
    return path;
  }
  const bool putBack = RunWithRetry(dialogs, [&]() -> std::optional<FileError> {
    auto read = ReadRegularFile(*kept, kRecoveryMaxBytes, /*followLinks=*/false);
    if (auto* error = std::get_if<FileError>(&read)) {
      error->description += "\r\n" + *kept;
      return *error;
    }
    if (auto error = WriteWholeFile(path, std::get<std::string>(read))) {
      error->description += "\r\n" + path;
      return error;
    }
    return std::nullopt;
  });
  return putBack ? path : *kept;
}

bool MaySaveOver(OperatorDialogs& dialogs, const std::string& path) {
  if (!CutShort(path)) return true;
  return dialogs.MessageBox(CutShortSaveQuestion(path), MsgButtons::YesNo, MsgIcon::Warning) == MsgAnswer::Yes;
}

}  // namespace qtx
