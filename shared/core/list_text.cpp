#include "shared/core/list_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "shared/core/numbers.h"

namespace qtx {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

std::string ParentFolder(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// New files get the mode an ordinary create would give them; a replaced
// file keeps its own.
mode_t ModeForNewFile() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The file that a chain of symbolic links ends at, named even when it does
// not exist yet (a dangling link names the file to create); a relative link
// counts from its own folder. Nothing for a loop of links.
std::optional<std::string> EndOfLinks(const std::string& path) {
  constexpr int kMostLinks = 40;  // as the system gives up on a path
  std::string current = path;
  for (int depth = 0; depth < kMostLinks; ++depth) {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(current.c_str(), buffer, sizeof buffer - 1);
    if (n < 0) return current;
    std::string next(buffer, static_cast<std::size_t>(n));
    if (next.front() != '/') {
      const std::size_t slash = current.rfind('/');
      if (slash != std::string::npos) next = current.substr(0, slash + 1) + next;
    }
    current = std::move(next);
  }
  return std::nullopt;
}

// Reads or writes `size` bytes from offset 0 through `step` (pread or
// pwrite), going on after a short step; false with errno set on a failure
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

bool IsFiniteNumber(const ListItem& item) {
  if (const auto* f = std::get_if<float>(&item.value)) return std::isfinite(*f);
  if (const auto* d = std::get_if<double>(&item.value)) return std::isfinite(*d);
  return true;
}

}  // namespace

std::string ListItemText(const ListItem& item) {
  struct Visitor {
    std::string operator()(std::int16_t v) const { return std::to_string(v); }
    std::string operator()(float v) const { return ListNumber(v, 7); }
    std::string operator()(double v) const { return ListNumber(v, 15); }
    std::string operator()(const std::string& v) const {
      // A double quote would end the item early on reading and shift every
      // later item of the file, so it is stored as a single quote.
      std::string text = "\"" + v + "\"";
      for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        if (text[i] == '"') text[i] = '\'';
      }
      return text;
    }
  };
  return std::visit(Visitor{}, item.value);
}

// ---------------------------------------------------------------- writer

ListTextWriter::~ListTextWriter() { Abandon(); }

void ListTextWriter::Abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
  tempPath_.clear();
  target_.clear();
  synced_ = false;
  inPlace_ = false;
  pending_.clear();
}

std::optional<FileError> ListTextWriter::OpenInPlace(const std::string& target) {
  inPlace_ = true;
  target_ = target;
  pending_.clear();
  return std::nullopt;
}

std::optional<FileError> ListTextWriter::Open(const std::string& path, WriteKind kind) {
  Abandon();
  if (path.empty()) return MakeFileError(kErrPathFileAccess);

  std::string target = path;
  mode_t mode = 0;
  std::optional<struct stat> replaced;
  struct stat st {};
  const bool isLink = ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
  if (isLink && kind == WriteKind::Durable) {
    // Replace the file the link points to, not the link; a link that points
    // nowhere yet gets the file it names.
    const auto end = EndOfLinks(path);
    if (!end) return FileErrorFromErrno(ELOOP);
    target = *end;
  }
  if (isLink && kind == WriteKind::Mailbox) {
    // The rename replaces the link itself with a file of our own.
    mode = ModeForNewFile();
  } else if (::stat(target.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return MakeFileError(kErrPathFileAccess);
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
  // The other names of a hard-linked file would keep the old content.
  const bool durableFile = replaced && kind == WriteKind::Durable;
  if (durableFile && replaced->st_nlink > 1) return OpenInPlace(target);

  std::string pattern = target + ".tmp-XXXXXX";
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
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
    ::unlink(pattern.c_str());
    return OpenInPlace(target);
  }
  ::fchmod(fd, mode);
  fd_ = fd;
  tempPath_ = pattern;
  target_ = target;
  return std::nullopt;
}

std::optional<FileError> ListTextWriter::WriteLine(std::initializer_list<ListItem> items) {
  return WriteLine(std::vector<ListItem>(items));
}

std::optional<FileError> ListTextWriter::WriteLine(const std::vector<ListItem>& items) {
  if (!inPlace_ && (fd_ < 0 || synced_)) return MakeFileError(52);
  std::string line;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!IsFiniteNumber(items[i])) return MakeFileError(kErrOverflow);
    if (i > 0) line += ',';
    line += ListItemText(items[i]);
  }
  line += "\r\n";
  return WriteText(line);
}

std::optional<FileError> ListTextWriter::WriteText(std::string_view line) {
  if (inPlace_) {
    pending_ += line;
    return std::nullopt;
  }
  const off_t start = ::lseek(fd_, 0, SEEK_CUR);
  std::size_t done = 0;
  while (done < line.size()) {
    const ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int error = n < 0 ? errno : ENOSPC;
      // Take the partial line back so that a repeated write leaves it once.
      if (start >= 0) {
        (void)::ftruncate(fd_, start);
        ::lseek(fd_, start, SEEK_SET);
      }
      return FileErrorFromErrno(error);
    }
    done += static_cast<std::size_t>(n);
  }
  return std::nullopt;
}

std::optional<FileError> ListTextWriter::Commit() {
  if (inPlace_) return CommitInPlace();
  if (tempPath_.empty()) return MakeFileError(52);
  const bool durable = kind_ == WriteKind::Durable;
  if (!synced_) {
    if (durable && ::fsync(fd_) != 0) return FileErrorFromErrno(errno);
    synced_ = true;
    ::close(fd_);
    fd_ = -1;
  }
  if (::rename(tempPath_.c_str(), target_.c_str()) != 0) return FileErrorFromErrno(errno);
  tempPath_.clear();
  // Make the rename itself survive a power cut; a folder that cannot be
  // synced leaves the file written all the same.
  const int folder = durable ? ::open(ParentFolder(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  Abandon();
  return std::nullopt;
}

std::optional<FileError> ListTextWriter::CommitInPlace() {
  constexpr int kFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  int fd = ::open(target_.c_str(), O_RDWR | kFlags);
  // A file we may write but not read is written without the way back.
  const bool readable = fd >= 0;
  if (fd < 0 && errno == EACCES) fd = ::open(target_.c_str(), O_WRONLY | kFlags);
  if (fd < 0) return FileErrorFromErrno(errno);
  const auto fail = [fd](int error) {
    ::close(fd);
    return FileErrorFromErrno(error);
  };
  struct stat st {};
  if (::fstat(fd, &st) != 0) return fail(errno);
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return FileError{kErrPathFileAccess, kNotAFileText};
  }
  // The old content, to put back should a write fail half-way.
  std::string old;
  bool restorable = false;
  if (readable && static_cast<std::uintmax_t>(st.st_size) <= kListTextMaxBytes) {
    old.resize(static_cast<std::size_t>(st.st_size));
    restorable = TransferAllAt(fd, old.data(), old.size(), ::pread);
  }
  // A full disk refuses the room here, before the file is touched; a file
  // system that cannot reserve it is written all the same.
  if (!pending_.empty() && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(pending_.size())) != 0 &&
      (errno == ENOSPC || errno == EDQUOT)) {
    return fail(errno);
  }
  const bool written = TransferAllAt(fd, pending_.data(), pending_.size(), ::pwrite) &&
                       ::ftruncate(fd, static_cast<off_t>(pending_.size())) == 0;
  if (!written) {
    const int error = errno;
    if (restorable) {
      (void)TransferAllAt(fd, old.data(), old.size(), ::pwrite);
      (void)::ftruncate(fd, st.st_size);
    }
    return fail(error);
  }
  if (kind_ == WriteKind::Durable && ::fsync(fd) != 0) return fail(errno);
  ::close(fd);
  Abandon();
  return std::nullopt;
}

// ---------------------------------------------------------------- reader

std::variant<std::string, FileError> ReadRegularFile(const std::string& path,
                                                     std::size_t maxBytes, bool followLinks) {
  // O_NONBLOCK: opening a named pipe that nobody writes would otherwise wait
  // for a writer, and the window thread with it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (followLinks ? 0 : O_NOFOLLOW));
  if (fd < 0) return FileErrorFromErrno(errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return FileError{kErrPathFileAccess, kNotAFileText};
  }
  // Its size will not change by trying again.
  const FileError tooLarge{kErrPathFileAccess,
                           "File too large to read (over " + std::to_string(maxBytes / (1024 * 1024)) + " MB)",
                           /*retryable=*/false};
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
    ::close(fd);
    return tooLarge;
  }
  std::string data;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      return FileErrorFromErrno(error);
    }
    if (n == 0) break;
    // The cap holds also for a file that grows while it is read.
    if (data.size() + static_cast<std::size_t>(n) > maxBytes) {
      ::close(fd);
      return tooLarge;
    }
    data.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return data;
}

std::optional<FileError> ListTextReader::Open(const std::string& path) {
  Close();
  auto read = ReadRegularFile(path, kListTextMaxBytes);
  if (auto* error = std::get_if<FileError>(&read)) return *error;
  OpenText(std::move(std::get<std::string>(read)));
  return std::nullopt;
}

void ListTextReader::OpenText(std::string text) {
  data_ = std::move(text);
  pos_ = 0;
  open_ = true;
}

void ListTextReader::Close() {
  data_.clear();
  data_.shrink_to_fit();
  pos_ = 0;
  open_ = false;
}

bool ListTextReader::AtEndOfFile() const { return pos_ >= data_.size(); }

std::optional<ListTextReader::RawItem> ListTextReader::NextItem(bool numberTarget) const {
  const std::size_t n = data_.size();
  std::size_t p = pos_;
  while (p < n && (IsBlank(data_[p]) || IsLineEnd(data_[p]))) ++p;
  if (p >= n) return std::nullopt;

  RawItem item;
  if (data_[p] == '"') {
    item.quoted = true;
    const std::size_t close = data_.find('"', p + 1);
    if (close == std::string::npos) {
      // A quote never closed: the rest of the file is the text.
      item.text = data_.substr(p + 1);
      item.next = n;
      return item;
    }
    item.text = data_.substr(p + 1, close - p - 1);
    p = close + 1;
    while (p < n && data_[p] != ',' && !IsLineEnd(data_[p])) ++p;
  } else if (numberTarget) {
    const std::size_t start = p;
    while (p < n && data_[p] != ',' && !IsBlank(data_[p]) && !IsLineEnd(data_[p])) ++p;
    item.text = data_.substr(start, p - start);
    // Blanks after a number lead to its separator, if one follows.
    while (p < n && IsBlank(data_[p])) ++p;
  } else {
    const std::size_t start = p;
    while (p < n && data_[p] != ',' && !IsLineEnd(data_[p])) ++p;
    std::size_t end = p;
    while (end > start && IsBlank(data_[end - 1])) --end;
    item.text = data_.substr(start, end - start);
  }
  if (p < n && data_[p] == ',') {
    ++p;
  } else if (p < n && data_[p] == '\r') {
    ++p;
    if (p < n && data_[p] == '\n') ++p;
  } else if (p < n && data_[p] == '\n') {
    ++p;
  }
  item.next = p;
  return item;
}

std::optional<FileError> ListTextReader::ReadNumber(double& value, std::size_t& next, NonNumber nonNumber) const {
  if (!open_) return MakeFileError(52);
  const std::optional<RawItem> item = NextItem(true);
  if (!item) return MakeFileError(kErrInputPastEnd);
  const std::optional<double> number = ParseNumber(item->text);
  if (!number && nonNumber == NonNumber::IsAnError) return MakeFileError(kErrTypeMismatch);
  value = number.value_or(0.0);
  if (!std::isfinite(value)) return MakeFileError(kErrOverflow);
  next = item->next;
  return std::nullopt;
}

std::optional<FileError> ListTextReader::ReadInt16(std::int16_t& target) {
  double value = 0;
  std::size_t next = 0;
  if (auto error = ReadNumber(value, next)) return error;
  // Halves go to the even neighbour, so 32767.5 is already out of range.
  const std::int32_t rounded = RoundToInt32(value);
  if (rounded < std::numeric_limits<std::int16_t>::min() || rounded > std::numeric_limits<std::int16_t>::max()) {
    return MakeFileError(kErrOverflow);
  }
  target = RoundToInt16(value);
  pos_ = next;
  return std::nullopt;
}

std::optional<FileError> ListTextReader::ReadSingle(float& target, NonNumber nonNumber) {
  double value = 0;
  std::size_t next = 0;
  if (auto error = ReadNumber(value, next, nonNumber)) return error;
  if (std::fabs(value) > std::numeric_limits<float>::max()) return MakeFileError(kErrOverflow);
  target = static_cast<float>(value);
  pos_ = next;
  return std::nullopt;
}

std::optional<FileError> ListTextReader::ReadDouble(double& target) {
  double value = 0;
  std::size_t next = 0;
  if (auto error = ReadNumber(value, next)) return error;
  target = value;
  pos_ = next;
  return std::nullopt;
}

std::optional<FileError> ListTextReader::ReadText(std::string& target) {
  if (!open_) return MakeFileError(52);
  std::optional<RawItem> item = NextItem(false);
  if (!item) return MakeFileError(kErrInputPastEnd);
  target = std::move(item->text);
  pos_ = item->next;
  return std::nullopt;
}

}  // namespace qtx
