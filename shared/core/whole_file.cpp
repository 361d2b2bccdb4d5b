#include "shared/core/whole_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "shared/core/recovery_store.h"
#include "shared/core/system_paths.h"

namespace qtx {
namespace {

// The old content is kept in memory to be put back on a failed write in
// place; every file the programs write is far below this.
constexpr std::size_t kRestorableBytes = 64u * 1024u * 1024u;

std::string ParentFolder(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// New files get the mode an ordinary create would give them; a replaced
// file keeps its own.
mode_t ModeForNewFile() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Reads or writes `size` bytes from offset 0 through `step` (pread or
// pwrite; a plain write ignores the offset), going on after a short step; false with errno set on a failure
// (ENOSPC for a step that moves nothing: a full disk, or a file that
// shrank under a read).
template <typename Step, typename Buffer>
bool TransferAllAt(int fd, Buffer data, std::size_t size, Step step) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = step(fd, data + done, size - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

void SyncFolderOf(const std::string& path) {
  // A folder that cannot be synced leaves the file written all the same.
  const int folder = ::open(ParentFolder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  ::fsync(folder);
  ::close(folder);
}

bool IsTemporaryOf(std::string_view entry, std::string_view fileName) {
  const std::string_view infix = kTemporaryInfix;
  constexpr std::size_t kRandomLetters = 6;  // as mkostemp fills XXXXXX
  if (entry.size() != fileName.size() + infix.size() + kRandomLetters) return false;
  if (entry.substr(0, fileName.size()) != fileName || entry.substr(fileName.size(), infix.size()) != infix) {
    return false;
  }
  for (const char c : entry.substr(fileName.size() + infix.size())) {
    const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letterOrDigit) return false;
  }
  return true;
}

// A write past the process's file-size limit (ulimit -f) would end the
// program with SIGXFSZ, a test under way and the operator's unsaved setup
// with it; ignored, the write fails with EFBIG, which the save reports and
// takes back as it does a full disk. A handler someone installed is kept.
void LetWritesPastTheSizeLimitFail() {
  struct sigaction current {};
  if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) ::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace

void RemoveStaleTemporaries(const std::string& target) {
  const std::string folder = ParentFolder(target);
  const std::string fileName = FileNameOf(target);
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  const int dirFd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsTemporaryOf(entry->d_name, fileName)) continue;
    const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) continue;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      ::unlinkat(dirFd, entry->d_name, 0);
    }
    ::close(fd);
  }
  ::closedir(dir);
}

namespace {

// A locked temporary beside `target`, or -1 with errno set. A temporary
// removed by another save's clean-up between its creation and the lock is
// made again.
int CreateTemporary(const std::string& target, std::string& path) {
  constexpr int kTries = 3;
  for (int tries = 0; tries < kTries; ++tries) {
    path = target + kTemporaryInfix + "XXXXXX";
    const int fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat mine {};
    struct stat named {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &mine) == 0 && ::stat(path.c_str(), &named) == 0 &&
        mine.st_ino == named.st_ino && mine.st_dev == named.st_dev) {
      return fd;
    }
    ::close(fd);
  }
  errno = EEXIST;
  return -1;
}

// Writes all of `bytes` at the fd's position; false with errno set.
bool WriteAll(int fd, std::string_view bytes) {
  return TransferAllAt(fd, bytes.data(), bytes.size(),
                       [](int f, const char* data, std::size_t size, off_t) { return ::write(f, data, size); });
}

bool RegularFileAt(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

namespace {
std::optional<std::chrono::milliseconds> lockWaitForTesting;
}  // namespace

std::chrono::milliseconds SaveLockWait() {
  // Long enough for another program's save of the largest file (64 MB) on
  // a slow disk.
  constexpr std::chrono::milliseconds kWait{5000};
  return lockWaitForTesting.value_or(kWait);
}

void SetSaveLockWaitForTesting(std::optional<std::chrono::milliseconds> wait) { lockWaitForTesting = wait; }

bool LockWithin(int fd, int operation, std::chrono::milliseconds wait) {
  const auto until = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (::flock(fd, operation | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    if (std::chrono::steady_clock::now() >= until) {
      errno = EWOULDBLOCK;
      return false;
    }
    // Polled rather than blocked: a blocking flock cannot be given up
    // after the wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

bool IsSaveLeftover(std::string_view fileName) {
  const std::string_view recovery = kRecoverySuffix;
  if (fileName.size() > recovery.size() && fileName.ends_with(recovery)) return true;
  const std::size_t infix = fileName.rfind(kTemporaryInfix);
  return infix != std::string_view::npos && infix > 0 &&
         IsTemporaryOf(fileName, fileName.substr(0, infix));
}

std::optional<std::string> SavedFileOf(const std::string& path) {
  constexpr int kMostLinks = 40;  // as the system gives up on a path
  std::string current = path;
  for (int depth = 0; depth < kMostLinks; ++depth) {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(current.c_str(), buffer, sizeof buffer - 1);
    if (n <= 0) return current;
    std::string next(buffer, static_cast<std::size_t>(n));
    // A relative link counts from its own folder.
    if (next.front() != '/') {
      const std::size_t slash = current.rfind('/');
      if (slash != std::string::npos) next = current.substr(0, slash + 1) + next;
    }
    current = std::move(next);
  }
  return std::nullopt;
}

std::string RecoveryPathOf(const std::string& path) { return SavedFileOf(path).value_or(path) + kRecoverySuffix; }

WholeFileWriter::~WholeFileWriter() { Abandon(); }

void WholeFileWriter::Abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  // A stopped save leaves its files as a kill would.
  if (!tempPath_.empty() && !stopped_) ::unlink(tempPath_.c_str());
  tempPath_.clear();
  target_.clear();
  synced_ = false;
  inPlace_ = false;
  pending_.clear();
  replaced_.reset();
}

int WholeFileWriter::CreateTemporaryBeside(const std::string& target, std::string& path) const {
  if (refuseNewFiles_) {
    errno = EACCES;
    return -1;
  }
  return CreateTemporary(target, path);
}

bool WholeFileWriter::StopsAfter(SaveStep step) {
  if (callAfter_ && callAt_ == step) callAfter_();
  if (stopAfter_ != step) return false;
  stopped_ = true;
  return true;
}

std::optional<FileError> WholeFileWriter::OpenInPlace(const std::string& target) {
  inPlace_ = true;
  target_ = target;
  pending_.clear();
  return std::nullopt;
}

std::optional<FileError> WholeFileWriter::Open(const std::string& path, WriteKind kind) {
  Abandon();
  stopped_ = false;
  if (path.empty()) return MakeFileError(kErrPathFileAccess);
  LetWritesPastTheSizeLimitFail();

  std::string target = path;
  mode_t mode = 0;
  std::optional<struct stat> replaced;
  struct stat st {};
  const bool isLink = ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
  if (isLink && kind == WriteKind::Durable) {
    // Replace the file the link points to, not the link; a link that points
    // nowhere yet gets the file it names.
    const auto end = SavedFileOf(path);
    if (!end) return FileErrorFromErrno(ELOOP);
    target = *end;
  }
  if (isLink && kind == WriteKind::Mailbox) {
    // The rename replaces the link itself with a file of our own.
    mode = ModeForNewFile();
  } else if (::stat(target.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return FileErrorFromErrno(EISDIR);
    // The rename would put a plain file in place of a pipe or a device (run
    // as root, a link to /dev/zero would lose the device itself), and the
    // write in place takes regular files only.
    if (!S_ISREG(st.st_mode)) return NotAFileError();
    // The rename would replace even a protected file; refuse as a plain
    // open for output would.
    if (::access(target.c_str(), W_OK) != 0) return FileErrorFromErrno(errno);
    mode = st.st_mode & 07777;
    replaced = st;
  } else if (errno != ENOENT) {
    return FileErrorFromErrno(errno);
  } else {
    mode = ModeForNewFile();
  }

  kind_ = kind;
  replaced_ = replaced;
  RemoveStaleTemporaries(target);
  // The other names of a hard-linked file would keep the old content.
  const bool durableFile = replaced && kind == WriteKind::Durable;
  if (durableFile && replaced->st_nlink > 1) return OpenInPlace(target);

  std::string temporary;
  const int fd = CreateTemporaryBeside(target, temporary);
  if (fd < 0) {
    const int error = errno;
    // A folder that takes no new file may still hold a file we may write.
    if (durableFile && (error == EACCES || error == EPERM)) return OpenInPlace(target);
    // No such folder: for a file being written that is a bad path, not a
    // missing file.
    if (error == ENOENT) return MakeFileError(kErrPathNotFound);
    return FileErrorFromErrno(error);
  }
  // The replaced file's owner and group, before its mode: a change of owner
  // clears the set-id bits. A file whose owner or group this process may not
  // give is written in place, so its owner keeps it.
  if (replaced && ::fchown(fd, replaced->st_uid, replaced->st_gid) != 0 && durableFile) {
    ::close(fd);
    ::unlink(temporary.c_str());
    return OpenInPlace(target);
  }
  ::fchmod(fd, mode);
  fd_ = fd;
  tempPath_ = temporary;
  target_ = target;
  return std::nullopt;
}

std::optional<FileError> WholeFileWriter::Write(std::string_view bytes) {
  if (inPlace_) {
    pending_ += bytes;
    return std::nullopt;
  }
  if (fd_ < 0 || synced_) return MakeFileError(52);
  const off_t start = ::lseek(fd_, 0, SEEK_CUR);
  if (!WriteAll(fd_, bytes)) {
    const int error = errno;
    // Take the partial write back so that a repeated write leaves it once.
    if (start >= 0) {
      (void)::ftruncate(fd_, start);
      ::lseek(fd_, start, SEEK_SET);
    }
    return FileErrorFromErrno(error);
  }
  return std::nullopt;
}

std::optional<FileError> WholeFileWriter::Commit() {
  if (stopped_) return MakeFileError(52);
  if (inPlace_) return CommitInPlace();
  if (tempPath_.empty()) return MakeFileError(52);
  const bool durable = kind_ == WriteKind::Durable;
  if (!synced_) {
    if (durable && ::fsync(fd_) != 0) return FileErrorFromErrno(errno);
    synced_ = true;
  }
  if (StopsAfter(SaveStep::TemporaryWritten)) return MakeFileError(52);
  // The temporary stays open, and so locked, until it has its new name.
  if (::rename(tempPath_.c_str(), target_.c_str()) != 0) return FileErrorFromErrno(errno);
  tempPath_.clear();
  if (durable) {
    // The file is whole now: the complete content of an earlier save cut
    // short, through whichever name, is no longer needed. Then make the
    // rename survive a power cut.
    if (replaced_) {
      ForgetRecoveryEntry(*replaced_, target_);
    } else if (RegularFileAt(target_ + kRecoverySuffix)) {
      ::unlink((target_ + kRecoverySuffix).c_str());
    }
    SyncFolderOf(target_);
  }
  Abandon();
  return std::nullopt;
}

std::optional<FileError> WholeFileWriter::PlaceCopy(const std::string& destination, std::string_view bytes,
                                                    const struct stat& file, bool stoppable) {
  RemoveStaleTemporaries(destination);
  std::string temporary;
  const int fd = destination == target_ + kRecoverySuffix ? CreateTemporaryBeside(target_, temporary)
                                                          : CreateTemporary(destination, temporary);
  if (fd < 0) return FileErrorFromErrno(errno);
  const auto fail = [&](int error) {
    ::close(fd);
    ::unlink(temporary.c_str());
    return FileErrorFromErrno(error);
  };
  // Whoever may read the file may read its complete content: its owner,
  // group and mode where this process may give them, else its own 0600.
  if (::fchown(fd, file.st_uid, file.st_gid) == 0) {
    ::fchmod(fd, file.st_mode & 0666);
  } else {
    ::fchmod(fd, 0600);
  }
  if (stoppable && StopsAfter(SaveStep::RecoveryHalfWritten)) {
    (void)WriteAll(fd, bytes.substr(0, bytes.size() / 2));
    ::close(fd);
    return MakeFileError(52);
  }
  if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) return fail(errno);
  if (stoppable && StopsAfter(SaveStep::RecoveryWritten)) {
    ::close(fd);
    return MakeFileError(52);
  }
  if (::rename(temporary.c_str(), destination.c_str()) != 0) return fail(errno);
  ::close(fd);
  SyncFolderOf(destination);
  return std::nullopt;
}

std::optional<FileError> WholeFileWriter::PlaceRecovery(int fd, const struct stat& file) {
  const std::string entry = RecoveryEntryOf(file);
  const std::string note = RecoveryNoteOf(file);
  const std::string besideName = target_ + kRecoverySuffix;
  const auto earlier = RecoveryBesideNotedFor(file);

  // Under the file's identity first, where every name finds it: a save whose
  // complete content cannot be kept there does not touch the file. The note
  // before the content, so that no content is ever found without the note
  // that tells whether it fits the file.
  const std::string folder = RecoveryFolder();
  std::error_code ignored;
  std::filesystem::create_directories(ParentFolder(folder), ignored);
  ::mkdir(folder.c_str(), 0700);  // private: it holds content from every folder
  PruneRecoveryStore();
  std::optional<FileError> unkept;
  if (const auto text = RecoveryNoteText(fd, file, pending_, target_, besideName)) {
    unkept = PlaceCopy(note, *text, file, /*stoppable=*/false);
  } else {
    unkept = FileErrorFromErrno(errno);
  }
  if (!unkept) unkept = PlaceCopy(entry, pending_, file, /*stoppable=*/true);
  if (stopped_) return MakeFileError(52);
  const auto dropEntry = [&] {
    if (RegularFileAt(entry)) ::unlink(entry.c_str());
    ::unlink(note.c_str());
  };
  if (unkept) {
    dropEntry();
    // A kill during the write would leave a mixed file nothing could prove.
    unkept->description += "\r\nThe complete content could not be kept in " + folder + " while " + target_ +
                           " is written; the file was left as it was.";
    return unkept;
  }

  // Beside the saved name as well, where the operator finds it; a folder
  // that takes no new file goes without.
  const auto refusedBeside = PlaceCopy(besideName, pending_, file, /*stoppable=*/true);
  if (stopped_) return refusedBeside;
  if (refusedBeside && refusedBeside->number != kErrPermissionDenied) {
    dropEntry();
    return refusedBeside;
  }
  // An earlier cut-short save through another name is superseded by this one.
  if (earlier && *earlier != besideName) ForgetRecoveryBeside(*earlier);
  return std::nullopt;
}

std::optional<FileError> WholeFileWriter::LockForSave(int fd) {
  if (LockWithin(fd, LOCK_EX, lockWait_.value_or(SaveLockWait()))) return std::nullopt;
  if (errno != EWOULDBLOCK) {
    FileError unlocked = FileErrorFromErrno(errno);
    unlocked.description +=
        "\r\n" + target_ + " could not be locked against another save; the file was left as it was.";
    return unlocked;
  }
  FileError busy = MakeFileError(kErrFileAlreadyOpen);
  busy.description += "\r\nAnother save of " + target_ + " is still under way; the file was left as it was.";
  return busy;
}

bool WholeFileWriter::WritePieces(int fd, const std::vector<std::size_t>& ends, std::size_t upTo,
                                  std::size_t& written) const {
  for (const std::size_t end : ends) {
    if (end > upTo) break;
    if (end <= written) continue;
    const std::size_t start = written;
    if (!TransferAllAt(fd, pending_.data() + start, end - start,
                       [start](int f, const char* data, std::size_t size, off_t at) {
                         return ::pwrite(f, data, size, static_cast<off_t>(start) + at);
                       })) {
      return false;
    }
    written = end;
  }
  return true;
}

std::optional<FileError> WholeFileWriter::CommitInPlace() {
  constexpr int kFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  // The old content is read for the way back and for the note that proves
  // a cut of this save: a file this process may not read is not written in
  // place.
  const int fd = ::open(target_.c_str(), O_RDWR | kFlags);
  if (fd < 0) {
    const int error = errno;
    FileError refused = FileErrorFromErrno(error);
    // Open() found the file writable: one that may be written but not read
    // cannot be saved in place.
    if (error == EACCES) {
      refused.description += "\r\n" + target_ +
                             " is written in place, and the old content must be read to keep it; the file was "
                             "left as it was.";
    }
    return refused;
  }
  const auto fail = [fd](int error) {
    ::close(fd);
    return FileErrorFromErrno(error);
  };
  struct stat st {};
  if (::fstat(fd, &st) != 0) return fail(errno);
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return NotAFileError();
  }
  // Two saves of one file, through any names, follow one another; the lock
  // goes with the descriptor, also when the process is killed.
  if (auto busy = LockForSave(fd)) {
    ::close(fd);
    return busy;
  }
  if (::fstat(fd, &st) != 0) return fail(errno);
  // The old content, to put back should a write fail half-way.
  std::string old;
  bool restorable = false;
  if (static_cast<std::uintmax_t>(st.st_size) <= kRestorableBytes) {
    old.resize(static_cast<std::size_t>(st.st_size));
    restorable = TransferAllAt(fd, old.data(), old.size(), ::pread);
  }
  // A full disk refuses the room here, before the file is touched; a file
  // system that cannot reserve it is written all the same.
  if (!pending_.empty() && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(pending_.size())) != 0 &&
      (errno == ENOSPC || errno == EDQUOT)) {
    return fail(errno);
  }
  if (auto error = PlaceRecovery(fd, st)) {
    ::close(fd);
    return error;
  }
  const auto stop = [fd] {
    ::close(fd);
    return MakeFileError(52);
  };
  if (StopsAfter(SaveStep::RecoveryPlaced)) return stop();
  // Piece by piece, as the note's proof of a cut expects.
  const auto ends = SavePieceEnds(static_cast<std::size_t>(st.st_size), pending_.size());
  std::size_t done = 0;
  bool written = WritePieces(fd, ends, pending_.size() / 2, done);
  if (written && StopsAfter(SaveStep::FileHalfWritten)) return stop();
  written = written && WritePieces(fd, ends, pending_.size(), done) &&
            ::ftruncate(fd, static_cast<off_t>(pending_.size())) == 0;
  if (!written) {
    const int error = errno;
    // Only a file put back whole may lose its recovery file.
    if (restorable && TransferAllAt(fd, old.data(), old.size(), ::pwrite) && ::ftruncate(fd, st.st_size) == 0) {
      ForgetRecoveryEntry(st, target_);
    }
    return fail(error);
  }
  if (StopsAfter(SaveStep::FileWritten)) return stop();
  if (::fsync(fd) != 0) return fail(errno);
  if (StopsAfter(SaveStep::FileSynced)) return stop();
  ForgetRecoveryEntry(st, target_);
  SyncFolderOf(target_);
  ::close(fd);
  Abandon();
  return std::nullopt;
}

std::optional<FileError> WriteWholeFile(const std::string& path, std::string_view bytes, WriteKind kind) {
  WholeFileWriter writer;
  if (auto error = writer.Open(path, kind)) return error;
  if (auto error = writer.Write(bytes)) return error;
  return writer.Commit();
}

}  // namespace qtx
