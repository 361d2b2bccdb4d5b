/*
 * Splits a filter on "|" into alternating description and pattern items, and each pattern item on
 * ";", trimming spaces and tabs. The views that Split and Trim return point into the input, so
 * each kept piece is copied into a std::string.
 */
#include "shared/qt/file_filter.h"

namespace qtx {

namespace {
std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> Split(std::string_view s, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = s.find(separator, start);
    parts.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return parts;
}
}  // namespace

std::vector<FileFilterEntry> ParseFileFilter(std::string_view filter) {
  std::vector<FileFilterEntry> entries;
  const std::vector<std::string_view> items = Split(filter, '|');
  // An odd trailing item, as "B" in "A|*.a|B", has no pattern item after it and is skipped.
  for (std::size_t i = 0; i + 1 < items.size(); i += 2) {
    FileFilterEntry entry;
    entry.description = std::string(Trim(items[i]));
    for (std::string_view pattern : Split(items[i + 1], ';')) {
      pattern = Trim(pattern);
      if (!pattern.empty()) entry.patterns.emplace_back(pattern);
    }
    if (!entry.patterns.empty()) entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace qtx
