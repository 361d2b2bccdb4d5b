#pragma once
// A fresh folder per test, removed afterwards.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "shared/core/system_paths.h"

namespace qtx::testing_support {

class TempFolder {
 public:
  TempFolder() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("qtx-setup-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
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
