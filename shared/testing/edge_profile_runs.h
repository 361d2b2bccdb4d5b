#pragma once
// The property the edge profiles serve: whatever profile a program accepts
// opens with every bounded setting as its box keeps it, runs, is redrawn,
// and goes through Save Profile and Export; what the program saved, it
// opens again. Each program says how it runs a test on the opened profile
// and what its run and export must leave; the variants are cut in shards,
// each its own test of a few hundred runs.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "shared/core/common_window_names.h"
#include "shared/testing/profile_edges.h"
#include "shared/testing/scripted_dialogs.h"

namespace qtx::testing_support {

template <class SetupProgram>
struct EdgeProfileRun {
  // The program's profile and export file names without the number
  // (QTXFileR, QTXDataR).
  std::string profileFile, exportFile;
  // Fewer accepted variants than this means the checks refuse what they
  // should take.
  std::size_t fewestVariants;
  // Runs a test on the opened profile.
  std::function<void(SetupProgram&)> run;
  // What the run and the export leave, the export file's path given.
  std::function<void(SetupProgram&, const std::string&)> check;
};

// Runs shard `shard` of `shards` of the edge variants of a fresh
// `SetupProgram`'s (a program's setup fixture) power-on profile under
// `checks`, the program's profile checks.
template <class SetupProgram, class Checks>
void ExpectEdgeProfilesRun(int shard, int shards, const Checks& checks, const EdgeProfileRun<SetupProgram>& how) {
  const auto lastMessage = [](SetupProgram& s) { return s.dialogs.LastMessage() ? s.dialogs.LastMessage()->text : ""; };
  SetupProgram base;
  setup::ProfileFileContent start;
  start.setup = base.p.setup.TestSetup;
  start.profile = base.p.setup.Profile;
  const auto variants = EdgeProfiles(start, checks);
  ASSERT_GT(variants.size(), how.fewestVariants);
  for (std::size_t k = static_cast<std::size_t>(shard); k < variants.size(); k += static_cast<std::size_t>(shards)) {
    const auto& v = variants[k];
    SCOPED_TRACE(v.what);
    SetupProgram s;
    const std::string path = s.File(how.profileFile + ".010");
    ASSERT_TRUE(setup::WriteProfileFile(s.dialogs, path, v.content.setup, v.content.profile, "EDGE", "", ""));
    s.dialogs.fileAnswers = {path};
    s.Click(common_names::kFileOpenProfile);
    ASSERT_EQ(s.p.run.ProfileName, path) << lastMessage(s);
    EXPECT_EQ(SettingsTheBoxesWouldNotKeep(s.p.setup.TestSetup, checks), std::vector<std::string>{});
    how.run(s);
    s.p.Procedures().RedrawPlot(s.p);
    const std::string saved = s.File(how.profileFile + ".011");
    const std::string exported = s.File(how.exportFile + ".011");
    s.dialogs.fileAnswers = {saved, exported};
    s.Click(common_names::kFileSaveProfile);
    s.Click(common_names::kFileExport);
    for (const ShownBox& box : s.dialogs.shown) EXPECT_NE(box.buttons, MsgButtons::RetryCancel) << box.text;
    EXPECT_TRUE(std::filesystem::exists(saved));
    how.check(s, exported);
    s.dialogs.fileAnswers = {saved};
    s.Click(common_names::kFileOpenProfile);
    EXPECT_EQ(s.p.run.ProfileName, saved) << lastMessage(s);
  }
}

}  // namespace qtx::testing_support
