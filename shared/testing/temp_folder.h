#pragma once
// A fresh folder per test, removed afterwards. The name is made by mkdtemp,
// so tests running side by side (ctest -j, two worktrees) never share one.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "shared/core/system_paths.h"

namespace qtx::testing_support {

class TempFolder {
 public:
  // In `base` (the system's temporary folder by default).
  explicit TempFolder(const std::filesystem::path& base = std::filesystem::temp_directory_path()) {
    std::string pattern = (base / "qtx-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder: " + pattern);
    path_ = pattern;
  }
  // A test may have locked a file or the folder itself (a save that must
  // fail): the owner's rights come back first so that everything goes.
  ~TempFolder() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto owner = fs::perms::owner_all;
    fs::permissions(path_, owner, fs::perm_options::add, ec);
    for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      if (!it->is_symlink(ec)) fs::permissions(it->path(), owner, fs::perm_options::add, ec);
    }
    fs::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string File(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& Path() const { return path_; }

  static void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // A program's files in this folder: calibration factors, the InstaCal
  // file, the help folder and the remote-command file.
  void PlaceProgramFiles(SystemPaths& paths) const {
    paths.calibrationFile = File("QTX16Cal.Dat");
    paths.instaCalFile = File("Cb.Cfg");
    paths.helpDir = File("help");
    paths.remoteCommandFile = File("QTXControl.dat");
  }

  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path path_;
};

}  // namespace qtx::testing_support
