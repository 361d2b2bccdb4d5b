#include "shared/setup/profile_file.h"

#include <cstddef>

namespace qtx::setup {

ListLines ProfileFileLines(const TestSetupVector& setup, const ProfileTable& profile,
                           const std::string& title, const std::string& model,
                           const std::string& serial) {
  ListLines lines;
  lines.reserve(kProfileFileRows + 3);
  for (int i = 1; i <= kProfileFileRows; ++i) {
    const ProfilePoint& row = profile[i];
    lines.push_back({setup[static_cast<std::size_t>(i)], row.Frequency, row.Mode, row.Level,
                     row.AbortDb, row.Spare, row.Comment});
  }
  lines.push_back({title});
  lines.push_back({model});
  lines.push_back({serial});
  return lines;
}

namespace {

// One of the three closing texts. A file that ends before it (trailing
// blank lines included) simply has no such line.
std::optional<FileError> ReadOptionalText(ListTextReader& reader, std::optional<std::string>& out,
                                          bool& ended) {
  if (ended || reader.AtEndOfFile()) {
    ended = true;
    return std::nullopt;
  }
  std::string text;
  if (auto error = reader.ReadText(text)) {
    if (error->number == kErrInputPastEnd) {
      ended = true;
      return std::nullopt;
    }
    return error;
  }
  out = std::move(text);
  return std::nullopt;
}

}  // namespace

std::variant<ProfileFileContent, FileError> ReadProfileContent(ListTextReader& reader) {
  ProfileFileContent content;
  for (int i = 1; i <= kProfileFileRows; ++i) {
    ProfilePoint& row = content.profile[i];
    for (float* target : {&content.setup[static_cast<std::size_t>(i)], &row.Frequency, &row.Mode,
                          &row.Level, &row.AbortDb, &row.Spare}) {
      if (auto error = reader.ReadSingle(*target)) return *error;
    }
    if (auto error = reader.ReadText(row.Comment)) return *error;
  }
  bool ended = false;
  for (auto* text : {&content.title, &content.model, &content.serial}) {
    if (auto error = ReadOptionalText(reader, *text, ended)) return *error;
  }
  if (!ended && !reader.AtEndOfFile()) {
    std::string extra;
    if (!reader.ReadText(extra)) {
      return FileError{kErrBadFileFormat, "Invalid file format: this is not a profile file"};
    }
  }
  return content;
}

bool WriteProfileFile(OperatorDialogs& dialogs, const std::string& path,
                      const TestSetupVector& setup, const ProfileTable& profile,
                      const std::string& title, const std::string& model,
                      const std::string& serial) {
  return WriteListFile(dialogs, path, ProfileFileLines(setup, profile, title, model, serial));
}

std::optional<ProfileFileContent> ReadProfileFile(OperatorDialogs& dialogs,
                                                  const std::string& path) {
  std::optional<ProfileFileContent> result;
  const bool read = RunWithRetry(dialogs, [&]() -> std::optional<FileError> {
    ListTextReader reader;
    if (auto error = reader.Open(path)) return NameTheFile(*error, path);
    auto outcome = ReadProfileContent(reader);
    if (auto* error = std::get_if<FileError>(&outcome)) return NameTheFile(*error, path);
    result = std::move(std::get<ProfileFileContent>(outcome));
    return std::nullopt;
  });
  if (!read) return std::nullopt;
  return result;
}

void ApplyProfileContent(const ProfileFileContent& content, TestSetupVector& setup,
                         ProfileTable& profile, std::string& title, std::string& model,
                         std::string& serial) {
  for (int i = 1; i <= kProfileFileRows; ++i) {
    setup[static_cast<std::size_t>(i)] = content.setup[static_cast<std::size_t>(i)];
    profile[i] = content.profile[i];
  }
  if (content.title) title = *content.title;
  if (content.model) model = *content.model;
  if (content.serial) serial = *content.serial;
}

}  // namespace qtx::setup
