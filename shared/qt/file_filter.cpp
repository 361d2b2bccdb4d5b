#include "shared/qt/file_filter.h"

#include <algorithm>
#include <cctype>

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

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Iterative wildcard match with one backtrack point: linear enough for file
// names and free of recursion on long runs of "*".
bool Glob(std::string_view name, std::string_view pattern) {
  std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}
}  // namespace

std::vector<FileFilterEntry> ParseFileFilter(std::string_view filter) {
  std::vector<FileFilterEntry> entries;
  const std::vector<std::string_view> items = Split(filter, '|');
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

bool MatchesFilePattern(std::string_view fileName, std::string_view pattern) {
  if (pattern == "*.*") return true;
  return Glob(fileName, pattern);
}

bool MatchesFileFilter(const FileFilterEntry& entry, std::string_view fileName) {
  return std::any_of(entry.patterns.begin(), entry.patterns.end(),
                     [&](const std::string& p) { return MatchesFilePattern(fileName, p); });
}

}  // namespace qtx
