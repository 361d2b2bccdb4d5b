#include "shared/setup/list_file.h"

namespace qtx::setup {

bool WriteListFile(OperatorDialogs& dialogs, const std::string& path, const ListLines& lines,
                   std::string_view errorTitlePrefix) {
  ListTextWriter writer;
  if (!RunWithRetry(
          dialogs, [&] { return writer.Open(path); }, errorTitlePrefix))
    return false;
  for (const ListLine& line : lines) {
    if (!RunWithRetry(
            dialogs, [&] { return writer.WriteLine(line); }, errorTitlePrefix)) {
      writer.Abandon();
      return false;
    }
  }
  if (!RunWithRetry(
          dialogs, [&] { return writer.Commit(); }, errorTitlePrefix)) {
    writer.Abandon();
    return false;
  }
  return true;
}

FileError NameTheFile(FileError error, const std::string& path) {
  error.description += "\r\n" + path;
  return error;
}

}  // namespace qtx::setup
