#include "shared/core/list_text.h"

#include <fcntl.h>
#include <sys/file.h>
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

std::optional<FileError> ListTextWriter::Open(const std::string& path, WriteKind kind) {
  return file_.Open(path, kind);
}

void ListTextWriter::Abandon() { file_.Abandon(); }

std::optional<FileError> ListTextWriter::WriteLine(std::initializer_list<ListItem> items) {
  return WriteLine(std::vector<ListItem>(items));
}

std::optional<FileError> ListTextWriter::WriteLine(const std::vector<ListItem>& items) {
  std::string line;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!IsFiniteNumber(items[i])) return MakeFileError(kErrOverflow);
    if (i > 0) line += ',';
    line += ListItemText(items[i]);
  }
  line += "\r\n";
  return file_.Write(line);
}

std::optional<FileError> ListTextWriter::Commit() { return file_.Commit(); }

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
    // Retry reads again: a pipe or a device may have been replaced by a
    // file meanwhile.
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
  // A save in place holds the file while it writes it piece by piece: a
  // read meanwhile would take part of each content. A file system that
  // takes no lock takes no save in place either.
  if (followLinks && !LockWithin(fd, LOCK_SH, SaveLockWait()) && errno == EWOULDBLOCK) {
    ::close(fd);
    return FileError{kErrFileAlreadyOpen, kBeingSavedText};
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
