/*
 * Checks that SystemPaths::FromEnvironment builds its five paths from environment variables and
 * the program folder it is given. The fixture saves and clears every variable the tests touch
 * before each case and restores it afterwards, so no case sees the runner's own settings or those
 * of another case.
 */
#include "shared/core/system_paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <map>
#include <optional>
#include <string>

namespace qtx {
namespace {

// The fixture saves, clears and restores exactly these names; a test that sets any other variable
// would leak it into later tests.
const char* const kVariables[] = {"QTX_REMOTE_DIR", "QTX_CAL_DIR", "QTX_INSTACAL_FILE", "QTX_HELP_DIR",
                                  "QTX_REPORT_DIR", "HOME"};

// Sets the variables of one case and puts the environment back afterwards.
class PathEnvironment : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* v : kVariables) {
      const char* value = getenv(v);
      // nullopt records a variable that was unset, so TearDown unsets it again rather than setting
      // it to an empty string.
      saved_[v] = value ? std::optional<std::string>(value) : std::nullopt;
      unsetenv(v);
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST_F(PathEnvironment, DefaultsKeepTheOldFileNamesInLinuxPlaces) {
  setenv("HOME", "/home/op", 1);
  // With only HOME set, the remote and report paths hang under HOME, help goes under the given
  // folder, and the calibration file stays a bare name.
  const SystemPaths p = SystemPaths::FromEnvironment("/opt/qtx/bin");
  EXPECT_EQ(p.remoteCommandFile, "/home/op/.local/share/QTXshell/QTXControl.dat");
  EXPECT_EQ(p.calibrationFile, "QTX16Cal.Dat") << "a bare name: the current folder";
  EXPECT_EQ(p.instaCalFile, "/etc/MCC/Cb.Cfg");
  EXPECT_EQ(p.helpDir, "/opt/qtx/bin/help");
  EXPECT_EQ(p.reportDir, "/home/op/QTX-Reports");
}

TEST_F(PathEnvironment, VariablesMoveFoldersButNotFileNames) {
  setenv("QTX_REMOTE_DIR", "/tmp/r", 1);
  // The trailing slash still gives a single slash in the calibration path; QTX_INSTACAL_FILE names
  // a whole file while the other variables name folders.
  setenv("QTX_CAL_DIR", "/tmp/c/", 1);
  setenv("QTX_INSTACAL_FILE", "/tmp/i/Cb.Cfg", 1);
  setenv("QTX_HELP_DIR", "/tmp/h", 1);
  setenv("QTX_REPORT_DIR", "/tmp/p", 1);
  const SystemPaths p = SystemPaths::FromEnvironment("/opt/qtx/bin");
  EXPECT_EQ(p.remoteCommandFile, "/tmp/r/QTXControl.dat");
  EXPECT_EQ(p.calibrationFile, "/tmp/c/QTX16Cal.Dat");
  EXPECT_EQ(p.instaCalFile, "/tmp/i/Cb.Cfg");
  EXPECT_EQ(p.helpDir, "/tmp/h");
  EXPECT_EQ(p.reportDir, "/tmp/p");
}

}  // namespace
}  // namespace qtx
