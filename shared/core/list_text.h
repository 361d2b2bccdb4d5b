#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "shared/core/error_box.h"
#include "shared/core/whole_file.h"

namespace qtx {

// One item of a list text line. The kind decides the written form: a 16-bit
// integer as a whole number, a float with 7 and a double with 15 significant
// digits, a text between double quotes. Plain int and bool literals are
// refused so that a caller always says which number kind a value is.
struct ListItem {
  using Value = std::variant<std::int16_t, float, double, std::string>;

  ListItem(std::int16_t v) : value(v) {}
  ListItem(float v) : value(v) {}
  ListItem(double v) : value(v) {}
  ListItem(std::string v) : value(std::move(v)) {}
  ListItem(std::string_view v) : value(std::string(v)) {}
  ListItem(const char* v) : value(std::string(v)) {}
  ListItem(int) = delete;
  ListItem(bool) = delete;

  Value value;
};

// The written form of one item (number forms, or the quoted text with any
// double quote inside it turned into a single quote).
std::string ListItemText(const ListItem& item);

// Largest file the reader accepts: every file of the programs is a few
// kilobytes, so a bigger one is damaged or not ours.
inline constexpr std::size_t kListTextMaxBytes = 4u * 1024u * 1024u;

// The whole content of a regular file of at most `maxBytes`. The file is
// opened without blocking and its type checked before anything is read: a
// folder, a named pipe or a device in a file's place is error 75 with
// kNotAFileText at once, never a wait. Missing 53, unreadable 70, larger
// than maxBytes 75 with a description naming the size.
// With followLinks false, a symbolic link in the file's place is refused too
// (a mailbox that another program writes: the file itself or nothing).
// A file read through its links is one the programs save, maybe in place
// piece by piece under an flock on the file (whole_file.h): it is read
// under a shared lock, waiting SaveLockWait() at most for a save under way,
// and is then error 55, "File already open" with kBeingSavedText. A file
// read as itself alone (a mailbox, a kept copy) is never saved in place and
// never waited for: a lock another program keeps on it holds no tick.
inline constexpr const char* kBeingSavedText =
    "File already open\r\nThe file is being saved by another program; it was not read.";
std::variant<std::string, FileError> ReadRegularFile(const std::string& path,
                                                     std::size_t maxBytes,
                                                     bool followLinks = true);

// Writes a list text file whole or not at all, through a WholeFileWriter
// (whole_file.h: the temporary and the rename, or the write in place with
// its recovery file). A failed line is taken back before the error is
// returned, so a repeated WriteLine writes it once.
class ListTextWriter {
 public:
  // Creates the temporary file. A target that exists but may not be written
  // (or is a folder) is refused here, as opening it for output would be.
  std::optional<FileError> Open(const std::string& path, WriteKind kind = WriteKind::Durable);
  // One line: the items separated by ",", then CR LF. A number item that is
  // not finite is refused with Overflow and nothing of the line is written.
  std::optional<FileError> WriteLine(std::initializer_list<ListItem> items);
  std::optional<FileError> WriteLine(const std::vector<ListItem>& items);
  // Makes the written lines the target file.
  std::optional<FileError> Commit();
  // Drops the temporary file; the target stays as it was.
  void Abandon();

 private:
  WholeFileWriter file_;
};

// Reads a list text file item by item. The whole file is read into memory
// when opened (bytes as they stand, 8-bit, no re-encoding), so a failed read
// can be repeated and leaves the file free.
//
// A failed read consumes nothing and leaves its target unchanged, so Retry
// repeats exactly the failing item. Damaged files: a quote that is never
// closed takes the rest of the file as its text; NUL bytes are ordinary
// characters; a number that is not finite or does not fit its target is
// Overflow (6); a text that is not a number reads as 0 without error, unless
// the read asks for a number (Type mismatch, 13).
class ListTextReader {
 public:
  // What a numeric read makes of an item that is not a number.
  enum class NonNumber { ReadsAsZero, IsAnError };

  // Reads the file through ReadRegularFile with kListTextMaxBytes. The
  // errors do not name the file: the command that chose it does.
  std::optional<FileError> Open(const std::string& path);
  // Reads from memory instead of a file (tests, clipboard-like sources).
  void OpenText(std::string text);
  void Close();

  std::optional<FileError> ReadInt16(std::int16_t& target);
  std::optional<FileError> ReadSingle(float& target, NonNumber nonNumber = NonNumber::ReadsAsZero);
  std::optional<FileError> ReadDouble(double& target);
  std::optional<FileError> ReadText(std::string& target);
  // True when no characters are left to read.
  bool AtEndOfFile() const;

 private:
  struct RawItem {
    std::string text;
    bool quoted = false;
    std::size_t next = 0;  // position after the item and its separator
  };
  std::optional<RawItem> NextItem(bool numberTarget) const;
  std::optional<FileError> ReadNumber(double& value, std::size_t& next,
                                      NonNumber nonNumber = NonNumber::ReadsAsZero) const;

  std::string data_;
  std::size_t pos_ = 0;
  bool open_ = false;
};

}  // namespace qtx
