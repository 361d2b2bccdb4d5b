#pragma once
// The property that a profile file a program opens, it saves and opens
// again with the same values. The files are written as a hand or another
// program may write them: numbers in nine digits where a save keeps seven,
// a double quote inside a text. Each bounded setting stands at and beside
// each of its bounds (in both units), the ordered settings as close
// together as nine digits put them, the points at and beside their limits.
// Each program runs the variants of its power-on profile, in shards, and
// its raw file cases, through the typed suites of profile_file_suites.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "shared/core/common_window_names.h"
#include "shared/setup/profile_file.h"

namespace qtx::testing_support {

// An item of a profile file's text: line 1 to 67, item 1 to 7 of the line,
// and the text that stands there in place of the program's own.
struct RawItem {
  int line = 0;
  int item = 0;
  std::string text;
};

struct RawProfile {
  std::string what;
  std::vector<RawItem> items;
};

// A number in `digits` significant digits, as a file from elsewhere may hold
// it ("0.100980010").
inline std::string NumberInDigits(double value, int digits) {
  std::array<char, 64> buffer{};
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general,
                                 digits).ptr;
  return std::string(buffer.data(), end);
}

// The text of a profile file holding `start`, title "EDGE", with `raw`'s
// items in place of its own.
inline std::string RawProfileText(const setup::ProfileFileContent& start, const std::vector<RawItem>& raw) {
  const setup::ListLines lines = setup::ProfileFileLines(start.setup, start.profile, "EDGE", "", "");
  std::string text;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    for (std::size_t i = 0; i < lines[l].size(); ++i) {
      std::string item = ListItemText(lines[l][i]);
      for (const RawItem& r : raw) {
        if (r.line == static_cast<int>(l) + 1 && r.item == static_cast<int>(i) + 1) item = r.text;
      }
      text += (i == 0 ? "" : ",") + item;
    }
    text += "\r\n";
  }
  return text;
}

namespace detail {

// Nine-digit numbers at and beside `bound`: the single nearest it and its
// two neighbours, and the bound moved by a part or half a part in ten
// million, which seven digits keep or lose.
inline std::vector<std::string> Beside(double bound) {
  std::vector<std::string> texts;
  const auto f = static_cast<float>(bound);
  if (!std::isfinite(f)) return texts;
  for (const float v : {std::nextafter(f, -INFINITY), f, std::nextafter(f, INFINITY)}) {
    texts.push_back(NumberInDigits(v, 9));
  }
  for (const double d : {5e-8, 1e-7}) {
    for (const double sign : {-1.0, 1.0}) {
      texts.push_back(NumberInDigits(bound == 0 ? sign * d : bound * (1 + sign * d), 9));
    }
  }
  return texts;
}

inline void AddBounds(std::vector<double>& bounds, const setup::NumberEntry& entry) {
  for (const std::optional<setup::Bound>& bound : {entry.lower, entry.upper}) {
    if (bound && std::ranges::find(bounds, bound->value) == bounds.end()) bounds.push_back(bound->value);
  }
}

}  // namespace detail

inline std::vector<RawProfile> BoundaryFiles(const setup::ProfileFileContent& start,
                                             const setup::ProfileChecks& checks) {
  constexpr int kUnitsLine = 22;
  std::vector<RawProfile> files;
  for (const setup::BoundedSlot& bounded : checks.slots) {
    // Metric units only where the bounds differ there.
    const bool byUnits = bounded.metricEntry || bounded.entry->toMetric > 0;
    for (const bool metric : {false, true}) {
      if (metric && !byUnits) continue;
      const setup::NumberEntry& entry = metric && bounded.metricEntry ? *bounded.metricEntry : *bounded.entry;
      std::vector<double> bounds;
      detail::AddBounds(bounds, entry);
      detail::AddBounds(bounds, setup::BoundsOnOpen(entry, metric));
      for (const double bound : bounds) {
        for (const std::string& text : detail::Beside(bound)) {
          files.push_back({std::string(bounded.name) + (metric ? " metric " : " ") + text,
                           {{bounded.slot, 1, text}, {kUnitsLine, 1, metric ? "1" : "0"}}});
        }
      }
    }
  }
  for (const setup::OrderedSlots& pair : checks.ordered) {
    for (const std::string& text : detail::Beside(start.setup[static_cast<std::size_t>(pair.high)])) {
      files.push_back({std::string(pair.lowName) + " " + text, {{pair.low, 1, text}}});
    }
  }
  if (checks.points) {
    const setup::PointLimits& limits = *checks.points;
    struct Column {
      const char* name;
      int item;
      double limit;
    };
    const Column columns[] = {{"frequency", 2, limits.highestFrequency},
                              {"level", 4, limits.highestLevel},
                              {"abort band", 5, limits.highestAbortDb},
                              {"abort band", 5, limits.lowestAbortDb}};
    for (const int row : {1, 2}) {
      for (const Column& c : columns) {
        for (const std::string& text : detail::Beside(c.limit)) {
          files.push_back({std::string(c.name) + " of point " + std::to_string(row) + " " + text,
                           {{row, c.item, text}}});
        }
      }
    }
  }
  // Texts that a save cannot keep as they stand.
  files.push_back({"a double quote in a comment", {{1, 7, "KNEE \"6\" kHz"}}});
  files.push_back({"double quotes in the title, model and serial",
                   {{65, 1, "A \"QUOTED\" TITLE"}, {66, 1, "3\"52"}, {67, 1, "LW\"1"}}});
  return files;
}

// Opens `text` as a profile file in program `s`; when it opens, saves it,
// opens the saved file in program `t` and saves that: both programs hold the
// same settings, points and texts, and the two saves are the same file.
// True when `s` opened the file. The programs may have opened others before:
// an open replaces all that a file holds.
template <class SetupProgram>
bool ExpectOpensAgainAsSaved(SetupProgram& s, SetupProgram& t, const std::string& text,
                             const std::string& profileFile) {
  const auto lastMessage = [](SetupProgram& p) { return p.dialogs.LastMessage() ? p.dialogs.LastMessage()->text : ""; };
  const std::string path = s.File(profileFile + ".030");
  s.Write(profileFile + ".030", text);
  s.dialogs.fileAnswers = {path};
  s.Click(common_names::kFileOpenProfile);
  if (s.p.run.ProfileName != path) return false;
  const std::string saved = s.File(profileFile + ".031");
  s.dialogs.fileAnswers = {saved};
  s.Click(common_names::kFileSaveProfile);
  EXPECT_EQ(s.p.run.ProfileName, saved) << lastMessage(s);

  t.Write(profileFile + ".031", s.Read(profileFile + ".031"));
  t.dialogs.fileAnswers = {t.File(profileFile + ".031")};
  t.Click(common_names::kFileOpenProfile);
  EXPECT_EQ(t.p.run.ProfileName, t.File(profileFile + ".031")) << "the saved file is refused: " << lastMessage(t);
  for (int i = 1; i <= setup::kProfileFileRows; ++i) {
    EXPECT_EQ(t.p.setup.TestSetup[static_cast<std::size_t>(i)], s.p.setup.TestSetup[static_cast<std::size_t>(i)])
        << "setting " << i;
    const ProfilePoint& reopened = t.p.setup.Profile[i];
    const ProfilePoint& opened = s.p.setup.Profile[i];
    EXPECT_TRUE(reopened.Frequency == opened.Frequency && reopened.Mode == opened.Mode &&
                reopened.Level == opened.Level && reopened.AbortDb == opened.AbortDb &&
                reopened.Spare == opened.Spare && reopened.Comment == opened.Comment)
        << "point " << i;
  }
  EXPECT_EQ(t.Title(), s.Title());
  EXPECT_EQ(t.p.run.AccelModel, s.p.run.AccelModel);
  EXPECT_EQ(t.p.run.AccelSerial, s.p.run.AccelSerial);
  t.dialogs.fileAnswers = {t.File(profileFile + ".032")};
  t.Click(common_names::kFileSaveProfile);
  EXPECT_EQ(t.Read(profileFile + ".032"), s.Read(profileFile + ".031"));
  return true;
}

// A file of the power-on profile with `items` in place of its own, which
// the program refuses with a message holding `refusal`, or (nullptr) opens,
// saves and opens again as it was.
struct RawFileCase {
  const char* what;
  std::vector<RawItem> items;
  const char* refusal;
};

template <class SetupProgram>
void ExpectRawFileCase(const RawFileCase& c, const std::string& profileFile) {
  SCOPED_TRACE(c.what);
  SetupProgram s;
  setup::ProfileFileContent start;
  start.setup = s.p.setup.TestSetup;
  start.profile = s.p.setup.Profile;
  const std::string text = RawProfileText(start, c.items);
  if (!c.refusal) {
    SetupProgram t;
    EXPECT_TRUE(ExpectOpensAgainAsSaved(s, t, text, profileFile)) << "the file is refused";
    return;
  }
  s.Write(profileFile + ".030", text);
  s.dialogs.fileAnswers = {s.File(profileFile + ".030")};
  s.Click(common_names::kFileOpenProfile);
  EXPECT_NE(s.p.run.ProfileName, s.File(profileFile + ".030"));
  EXPECT_TRUE(s.dialogs.ShowedMessage(c.refusal)) << (s.dialogs.LastMessage() ? s.dialogs.LastMessage()->text : "");
}

// Shard `shard` of `shards` of the boundary files of a fresh program's
// power-on profile under `checks`; each shard opens some and refuses some.
template <class SetupProgram>
void ExpectOpenedFilesReopenAsSaved(int shard, int shards, const setup::ProfileChecks& checks,
                                    const std::string& profileFile) {
  SetupProgram base;
  setup::ProfileFileContent start;
  start.setup = base.p.setup.TestSetup;
  start.profile = base.p.setup.Profile;
  const auto files = BoundaryFiles(start, checks);
  int opened = 0;
  int refused = 0;
  SetupProgram& s = base;
  SetupProgram t;
  for (std::size_t k = static_cast<std::size_t>(shard); k < files.size(); k += static_cast<std::size_t>(shards)) {
    SCOPED_TRACE(files[k].what);
    (ExpectOpensAgainAsSaved(s, t, RawProfileText(start, files[k].items), profileFile) ? opened : refused)++;
  }
  EXPECT_GT(opened, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace qtx::testing_support
