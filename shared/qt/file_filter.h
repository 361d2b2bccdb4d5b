#pragma once
// The file dialogs' filter lists in their old form, free of Qt so that the
// parsing can be checked on its own.
#include <string>
#include <string_view>
#include <vector>

namespace qtx {

// One entry of a filter list: what the operator reads and the name patterns
// it stands for.
struct FileFilterEntry {
  std::string description;
  std::vector<std::string> patterns;
  friend bool operator==(const FileFilterEntry&, const FileFilterEntry&) = default;
};

// Parses "description|pattern|description|pattern...". Blanks around each
// item are dropped; a pattern item may hold several patterns separated by
// ";". A description without a pattern item after it is dropped, and so is
// an entry whose pattern item is blank.
std::vector<FileFilterEntry> ParseFileFilter(std::string_view filter);

}  // namespace qtx
