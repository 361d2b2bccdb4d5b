#pragma once
#include <string>

namespace qtx {

// A failed file, print or conversion step as the operator sees it in the
// error box: the old run-time error number and its description.
struct FileError {
  int number = 0;
  std::string description;
  // False where repeating the step cannot help (a file larger than any the
  // programs read, a folder or a loop of links in a file's place): the box
  // then offers OK alone.
  bool retryable = true;

  bool operator==(const FileError&) const = default;
};

}  // namespace qtx
