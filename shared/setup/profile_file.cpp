/*
 * Moves a test profile between the program's state and its list-text file, and judges a file
 * before it is applied. Writing turns the 64 setting slots and profile rows, plus three text
 * lines, into list lines; reading parses the same layout back into a ProfileFileContent, or into a
 * failure that names the line and item. Opening runs the read, TakeAsSaved, CutProfileTexts and
 * CheckProfileContent in that order, then RepairProfileContent, so the checks see the values a
 * later save would write. FileToOpen is handed ProfileRefusal, which runs the same steps on the
 * file it asks about. ApplyProfileContent is the only function here that writes into the program's
 * state.
 */
#include "shared/setup/profile_file.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "shared/core/cut_short_save.h"
#include "shared/core/numbers.h"
#include "shared/core/units.h"

namespace qtx::setup {

ListLines ProfileFileLines(const TestSetupVector& setup, const ProfileTable& profile,
                           const std::string& title, const std::string& model,
                           const std::string& serial) {
  ListLines lines;
  // Room for the 64 row lines plus the title, model and serial lines.
  lines.reserve(kProfileFileRows + 3);
  // Index 0 of setup and profile is skipped: file line i carries slot i and row i, and
  // ReadProfileContent must read the items in this same order.
  for (int i = 1; i <= kProfileFileRows; ++i) {
    const ProfilePoint& row = profile[i];
    lines.push_back({setup[static_cast<std::size_t>(i)], row.Frequency, row.Mode, row.Level,
                     row.AbortDb, row.Spare, row.Comment});
  }
  // The three texts are pushed whether or not they are empty, so the list built here has 67 lines.
  lines.push_back({title});
  lines.push_back({model});
  lines.push_back({serial});
  return lines;
}

std::variant<ProfileFileContent, ProfileReadFailure> ReadProfileContent(ListTextReader& reader) {
  ProfileFileContent content;
  for (int i = 1; i <= kProfileFileRows; ++i) {
    ProfilePoint& row = content.profile[i];
    int item = 0;
    for (float* target : {&content.setup[static_cast<std::size_t>(i)], &row.Frequency, &row.Mode,
                          &row.Level, &row.AbortDb, &row.Spare}) {
      ++item;
      if (auto error = reader.ReadSingle(*target)) return ProfileReadFailure{*error, i, item};
    }
    if (auto error = reader.ReadText(row.Comment)) return ProfileReadFailure{*error, i, 7};
  }
  // A file that ends before one of them (trailing blank lines included)
  // simply has no such line.
  for (auto* text : {&content.title, &content.model, &content.serial}) {
    std::string value;
    // A failed text read counts as the end: this text and any later one stay nullopt, so
    // ApplyProfileContent leaves the program's own text as it was.
    if (reader.AtEndOfFile() || reader.ReadText(value)) break;
    *text = std::move(value);
  }
  return content;
}

namespace {

// The setting slot that holds the profile's units code; it decides whether metric bounds apply.
constexpr int kUnitsSlot = 22;
// Ends every refusal built in CheckProfileContent; ProfileRefusal finds and trims it by this exact
// text.
constexpr const char* kNotOpened = ". The profile was not opened.";

// For example, the name "Dwell" and slot 5 give "Dwell (setting 5)".
std::string Setting(std::string_view name, int slot) {
  return std::string(name) + " (setting " + std::to_string(slot) + ")";
}

// A bounded setting's box in the profile's units, with the bounds it meets
// on open.
NumberEntry EntryOnOpen(const BoundedSlot& bounded, bool metric) {
  // The metric box is used only when the profile is metric and the slot has one; otherwise the
  // English box serves both units.
  return BoundsOnOpen(metric && bounded.metricEntry ? *bounded.metricEntry : *bounded.entry, metric);
}

}  // namespace

std::optional<std::string> PointAfterTheEnd(const ProfileTable& profile) {
  // Only the first point of frequency 0 counts as the end: the inner search runs once for it and
  // the function returns either way. For example, frequencies 100, 200, 0, 500 give end 3 and
  // report point 4. Rows run from 1 to kRows - 1.
  for (int end = 1; end < ProfileGrid::kRows; ++end) {
    if (profile[end].Frequency != 0) continue;
    for (int i = end + 1; i < ProfileGrid::kRows; ++i) {
      if (profile[i].Frequency == 0) continue;
      return "the frequency 0 at point " + std::to_string(end) + " and the frequency " +
             ReadableNumber(profile[i].Frequency) + " at point " + std::to_string(i) +
             " after it; an empty cell or 0 ends the profile, so no point may follow it";
    }
    return std::nullopt;
  }
  return std::nullopt;
}

std::vector<CodedSlot> CodesOfMenus(MarkTable marks, const std::vector<SlotName>& names) {
  std::vector<CodedSlot> coded;
  // Finds the slot's entry or appends one, named after the last matching SlotName, or "a menu
  // setting" when none matches. The returned reference is used only until the next call, because
  // an append can move the vector's elements.
  const auto slotCodes = [&](int slot) -> std::vector<float>& {
    for (CodedSlot& c : coded) {
      if (c.slot == slot) return c.codes;
    }
    std::string_view name = "a menu setting";
    for (const SlotName& n : names) {
      if (n.slot == slot) name = n.name;
    }
    coded.push_back({slot, name, {}});
    return coded.back().codes;
  };
  // Keeps each code once, however many items store it.
  const auto add = [](std::vector<float>& codes, float code) {
    if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
  };
  for (const MarkRow& row : marks) {
    // Marks with slot 0 belong to no setting and are left out.
    if (row.slot == 0) continue;
    std::vector<float>& codes = slotCodes(row.slot);
    switch (row.kind) {
      case MarkKind::Radio:
      case MarkKind::Exclusive:
        add(codes, row.code);
        break;
      case MarkKind::Switch:
        add(codes, row.code);
        add(codes, row.off);
        break;
      case MarkKind::Bit: {
        // Every sum of the group's bits so far.
        const std::vector<float> sums = codes.empty() ? std::vector<float>{0} : codes;
        for (const float sum : sums) {
          add(codes, sum);
          add(codes, sum + row.code);
        }
        break;
      }
    }
  }
  // Sorted so that a refusal lists the allowed codes in ascending order.
  for (CodedSlot& c : coded) std::sort(c.codes.begin(), c.codes.end());
  return coded;
}

std::optional<std::string> CheckProfileContent(const ProfileFileContent& content,
                                               const ProfileChecks& checks) {
  const auto slotValue = [&](int slot) { return content.setup[static_cast<std::size_t>(slot)]; };
  // Any units code other than kMetricUnits, an invalid one included, is judged against the English
  // bounds.
  const bool metric = slotValue(kUnitsSlot) == kMetricUnits;
  // Of several bad settings the refusal names the first in the file.
  int firstSlot = 0;
  std::string refusal;
  // Keeps the text of the lowest slot. On equal slots the first report stays, so for one slot a
  // bounds problem wins over a code problem, which wins over an order problem.
  const auto found = [&](int slot, std::string text) {
    if (firstSlot != 0 && firstSlot <= slot) return;
    firstSlot = slot;
    refusal = std::move(text);
  };
  for (const BoundedSlot& bounded : checks.slots) {
    const float value = slotValue(bounded.slot);
    // A 0 in a noneAtZero slot means none, so it skips the bounds check.
    if (value == 0 && std::ranges::find(checks.noneAtZero, bounded.slot) != checks.noneAtZero.end()) continue;
    const NumberEntry entry = EntryOnOpen(bounded, metric);
    if (!WithinBounds(entry, value)) {
      found(bounded.slot, "The profile holds " + ValueText(entry, value, metric) + " for " +
                              Setting(bounded.name, bounded.slot) + ", which must be " + BoundsText(entry, metric) +
                              kNotOpened);
    }
  }
  for (const CodedSlot& coded : checks.codes) {
    const float value = content.setup[static_cast<std::size_t>(coded.slot)];
    // A value outside the collected codes is refused, with the allowed codes joined by "or", such
    // as "0 or 1" for the units.
    if (std::find(coded.codes.begin(), coded.codes.end(), value) != coded.codes.end()) continue;
    std::string allowed;
    for (const float code : coded.codes) allowed += (allowed.empty() ? "" : " or ") + ReadableNumber(code);
    found(coded.slot, "The profile holds " + ReadableNumber(value) + " for " + Setting(coded.name, coded.slot) +
                          ", which must be " + allowed + kNotOpened);
  }
  for (const OrderedSlots& pair : checks.ordered) {
    // Equal values fail too; the refusal is filed under the high slot.
    if (slotValue(pair.low) < slotValue(pair.high)) continue;
    found(pair.high, "The profile holds " + ReadableNumber(slotValue(pair.low)) + " for " + Setting(pair.lowName, pair.low) +
                         " and " + ReadableNumber(slotValue(pair.high)) + " for " + Setting(pair.highName, pair.high) +
                         "; the " + std::string(pair.lowName) + " must be below the " + std::string(pair.highName) +
                         kNotOpened);
  }
  // The cross-setting rule, the points and the end-of-profile rule run only when every single
  // setting has passed, and each returns its own first problem at once.
  if (firstSlot != 0) return refusal;
  if (checks.settingsRule) {
    if (auto problem = checks.settingsRule(content.setup)) return *problem + kNotOpened;
  }
  if (checks.points) {
    // Points are checked in row order, and PointProblem reports the first bad column of the first
    // bad point.
    for (int i = 1; i < ProfileGrid::kRows; ++i) {
      if (const auto problem = PointProblem(content.profile[i], i, *checks.points)) {
        return "The profile holds " + *problem + kNotOpened;
      }
    }
  }
  if (checks.zeroFrequencyEndsPoints) {
    if (const auto after = PointAfterTheEnd(content.profile)) return "The profile holds " + *after + kNotOpened;
  }
  return std::nullopt;
}

void CutProfileTexts(ProfileFileContent& content, const ProfileChecks& checks) {
  const auto cut = [](std::optional<std::string>& text, std::size_t length) {
    // Texts absent from the file stay absent; only texts longer than the limit are shortened.
    if (text && text->size() > length) text->resize(length);
  };
  cut(content.title, checks.titleLength);
  cut(content.model, kAccelTextLength);
  cut(content.serial, kAccelTextLength);
  // The comments of all 64 rows are cut to kCommentLength.
  for (int i = 1; i <= kProfileFileRows; ++i) {
    std::string& comment = content.profile[i].Comment;
    if (comment.size() > kCommentLength) comment.resize(kCommentLength);
  }
}

bool WriteProfileFile(OperatorDialogs& dialogs, const std::string& path,
                      const TestSetupVector& setup, const ProfileTable& profile,
                      const std::string& title, const std::string& model,
                      const std::string& serial) {
  return WriteListFile(dialogs, path, ProfileFileLines(setup, profile, title, model, serial));
}

namespace {

// Reads `source` under the error box; the box names `path`, the file the
// operator chose, where reading stopped.
std::optional<ProfileFileContent> ReadProfileFrom(OperatorDialogs& dialogs, const std::string& source,
                                                  const std::string& path) {
  std::optional<ProfileFileContent> result;
  // Each retry builds a new reader and reads from the start, and result is set only by a complete
  // read. An open error names source; a content error names path, with the line and item where
  // reading stopped.
  const bool read = RunWithRetry(dialogs, [&]() -> std::optional<FileError> {
    ListTextReader reader;
    if (auto error = reader.Open(source)) return NameTheFile(*error, source);
    auto outcome = ReadProfileContent(reader);
    if (auto* failure = std::get_if<ProfileReadFailure>(&outcome)) {
      return NameTheFile(failure->error, path,
                         "Reading stopped at line " + std::to_string(failure->line) + ", item " +
                             std::to_string(failure->item) + ".");
    }
    result = std::move(std::get<ProfileFileContent>(outcome));
    return std::nullopt;
  });
  if (!read) return std::nullopt;
  return result;
}

// Whether `source` opens as a profile: it reads whole and, given checks,
// passes them as an open would judge it.
std::optional<std::string> ProfileRefusal(const std::string& source, const ProfileChecks* checks) {
  ListTextReader reader;
  // Read failures come back as description text, with the line and item appended after a line
  // break.
  if (auto error = reader.Open(source)) return error->description;
  auto outcome = ReadProfileContent(reader);
  if (auto* failure = std::get_if<ProfileReadFailure>(&outcome)) {
    return failure->error.description + "\r\nReading stopped at line " + std::to_string(failure->line) +
           ", item " + std::to_string(failure->item) + ".";
  }
  // Without checks, a complete read is enough.
  if (!checks) return std::nullopt;
  auto& content = std::get<ProfileFileContent>(outcome);
  // These are the same steps OpenProfileFile takes, so a file passes here exactly when it would
  // pass on open.
  TakeAsSaved(content);
  CutProfileTexts(content, *checks);
  auto refusal = CheckProfileContent(content, *checks);
  // The box that reports it says what opens instead.
  if (refusal && refusal->ends_with(kNotOpened)) refusal->resize(refusal->size() - std::strlen(kNotOpened) + 1);
  return refusal;
}

std::optional<ProfileFileContent> ReadProfileChecked(OperatorDialogs& dialogs, const std::string& path,
                                                     const ProfileChecks* checks) {
  // FileToOpen may hand back a different file than path; the judging lambda receives that file.
  const auto source =
      FileToOpen(dialogs, path, [checks](const std::string& kept) { return ProfileRefusal(kept, checks); });
  if (!source) return std::nullopt;
  // path goes along too, so that messages name the file the operator chose.
  return ReadProfileFrom(dialogs, *source, path);
}

}  // namespace

std::optional<ProfileFileContent> ReadProfileFile(OperatorDialogs& dialogs,
                                                  const std::string& path) {
  // With no checks, every file that reads whole passes the judgement.
  return ReadProfileChecked(dialogs, path, nullptr);
}

void TakeAsSaved(ProfileFileContent& content) {
  const auto text = [](std::string& t) {
    // Replaces the text with its written item, minus the item's first and last character, so any
    // change the writer makes is taken now.
    const std::string written = ListItemText(ListItem(t));
    t = written.substr(1, written.size() - 2);
  };
  for (int i = 1; i <= kProfileFileRows; ++i) {
    float& slot = content.setup[static_cast<std::size_t>(i)];
    // Slots and the five numeric columns go through SingleAsListed; the comment goes through the
    // writer.
    slot = SingleAsListed(slot);
    ProfilePoint& row = content.profile[i];
    for (float* column : {&row.Frequency, &row.Mode, &row.Level, &row.AbortDb, &row.Spare}) {
      *column = SingleAsListed(*column);
    }
    text(row.Comment);
  }
  for (auto* line : {&content.title, &content.model, &content.serial}) {
    // Absent lines stay absent.
    if (*line) text(**line);
  }
}

std::optional<ProfileFileContent> OpenProfileFile(OperatorDialogs& dialogs,
                                                  const std::string& path,
                                                  const ProfileChecks& checks) {
  auto content = ReadProfileChecked(dialogs, path, &checks);
  if (!content) return std::nullopt;
  // Values are made as saved and then cut before they are judged, so a profile that passes saves
  // and reopens with the same values. Repair comes last, so it works only on checked values.
  TakeAsSaved(*content);
  CutProfileTexts(*content, checks);
  if (const auto refusal = CheckProfileContent(*content, checks)) {
    // The refusal is followed by the path on a new line; nothing is returned and no program state
    // has been touched.
    dialogs.MessageBox(*refusal + "\r\n" + path, MsgButtons::Ok, MsgIcon::Warning);
    return std::nullopt;
  }
  RepairProfileContent(*content, checks);
  return content;
}

void RepairProfileContent(ProfileFileContent& content, const ProfileChecks& checks) {
  // The same units choice as CheckProfileContent, so each slot is repaired against the box it was
  // judged by.
  const bool metric = content.setup[kUnitsSlot] == kMetricUnits;
  for (const BoundedSlot& bounded : checks.slots) {
    float& value = content.setup[static_cast<std::size_t>(bounded.slot)];
    // RepairedValue's double result is narrowed back to float.
    value = static_cast<float>(RepairedValue(EntryOnOpen(bounded, metric), value));
  }
}

void ApplyProfileContent(const ProfileFileContent& content, TestSetupVector& setup,
                         ProfileTable& profile, std::string& title, std::string& model,
                         std::string& serial) {
  // Copies slots and rows 1 to 64, each row's comment and Spare included; slot 0 and row 0 keep
  // their values.
  for (int i = 1; i <= kProfileFileRows; ++i) {
    setup[static_cast<std::size_t>(i)] = content.setup[static_cast<std::size_t>(i)];
    profile[i] = content.profile[i];
  }
  // A text missing from the file leaves the program's current text as it is.
  if (content.title) title = *content.title;
  if (content.model) model = *content.model;
  if (content.serial) serial = *content.serial;
}

}  // namespace qtx::setup
