/*
 * Writes a list file step by step through ListTextWriter, running each step under RunWithRetry so
 * the operator may retry. The writer is abandoned when a line or the commit is given up.
 */
#include "shared/setup/list_file.h"

#include "shared/core/cut_short_save.h"

namespace qtx::setup {

bool WriteListFile(OperatorDialogs& dialogs, const std::string& path, const ListLines& lines,
                   std::string_view errorTitlePrefix) {
  if (!MaySaveOver(dialogs, path)) return false;
  ListTextWriter writer;
  // Every error from the writer gets the path joined on by NameTheFile before the error box sees
  // it.
  const auto named = [&](std::optional<FileError> error) -> std::optional<FileError> {
    if (error) return NameTheFile(*error, path);
    return std::nullopt;
  };
  if (!RunWithRetry(
          dialogs, [&] { return named(writer.Open(path)); }, errorTitlePrefix))
    return false;
  for (const ListLine& line : lines) {
    if (!RunWithRetry(
            dialogs, [&] { return named(writer.WriteLine(line)); }, errorTitlePrefix)) {
      writer.Abandon();
      return false;
    }
  }
  if (!RunWithRetry(
          dialogs, [&] { return named(writer.Commit()); }, errorTitlePrefix)) {
    writer.Abandon();
    return false;
  }
  return true;
}

FileError NameTheFile(FileError error, const std::string& path, std::string_view where) {
  // "Disk full" with "/d/a.lst" becomes "Disk full\r\n/d/a.lst".
  error.description += "\r\n" + path;
  if (!where.empty()) error.description += "\r\n" + std::string(where);
  return error;
}

}  // namespace qtx::setup
