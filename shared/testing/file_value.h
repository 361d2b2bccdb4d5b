#pragma once
// A profile file's values are held to what the boxes keep: a value a box
// refuses refuses the file, naming the setting; one a box repairs opens
// repaired. Each program's table of cases runs through the one check, in
// the typed suite ProfileFiles (profile_file_suites.h).
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "shared/core/common_window_names.h"
#include "shared/setup/profile_file.h"

namespace qtx::testing_support {

struct FileValueCase {
  const char* what;
  // The file holds the power-on settings but these, and its points.
  std::vector<std::pair<int, float>> slots;
  const char* refusal;  // nullptr: the file opens
  // A file that opens: this setting holds `expected`.
  int readSlot = 0;
  float expected = 0;
  // What the file changes of the points, if anything.
  std::function<void(setup::ProfileFileContent&)> points = nullptr;
};

inline std::ostream& operator<<(std::ostream& os, const FileValueCase& c) { return os << c.what; }

// Writes the case's file as `name` in the folder of a fresh `SetupProgram`
// (a program's setup fixture) and opens it with Open Profile.
template <class SetupProgram>
void ExpectFileValueHeld(const FileValueCase& c, const std::string& name) {
  SetupProgram s;
  setup::ProfileFileContent content;
  content.setup = s.p.setup.TestSetup;
  content.profile = s.p.setup.Profile;
  for (const auto& [slot, value] : c.slots) content.setup[static_cast<std::size_t>(slot)] = value;
  if (c.points) c.points(content);
  const std::string path = s.File(name);
  ASSERT_TRUE(setup::WriteProfileFile(s.dialogs, path, content.setup, content.profile, "T", "", ""));
  s.dialogs.fileAnswers = {path};
  s.Click(common_names::kFileOpenProfile);
  if (c.refusal) {
    EXPECT_NE(s.p.run.ProfileName, path);
    EXPECT_TRUE(s.dialogs.ShowedMessage(c.refusal)) << (s.dialogs.LastMessage() ? s.dialogs.LastMessage()->text : "");
  } else {
    ASSERT_EQ(s.p.run.ProfileName, path) << (s.dialogs.LastMessage() ? s.dialogs.LastMessage()->text : "");
    if (c.readSlot) EXPECT_EQ(s.p.setup[c.readSlot], c.expected);
  }
}

}  // namespace qtx::testing_support
