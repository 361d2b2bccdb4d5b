/*
 * Resolves the programs' file locations from environment variables, each falling back to a fixed
 * default when unset or empty. It also finds the running executable's folder through
 * /proc/self/exe, which FromEnvironment takes as input for the help default.
 */
#include "shared/core/system_paths.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace qtx {

namespace {
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  // An unset variable and one set to an empty string both come back empty, so every caller treats
  // them alike as absent.
  return v ? std::string(v) : std::string();
}

std::string HomeDir() {
  std::string h = Env("HOME");
  // Without HOME, the per-user defaults below fall under /tmp.
  return h.empty() ? std::string("/tmp") : h;
}

std::string Join(const std::string& dir, const char* file) {
  return (std::filesystem::path(dir) / file).string();
}
}  // namespace

SystemPaths SystemPaths::FromEnvironment(const std::string& programDir) {
  SystemPaths p;
  std::string remote = Env("QTX_REMOTE_DIR");
  if (remote.empty()) remote = HomeDir() + "/.local/share/QTXshell";
  p.remoteCommandFile = Join(remote, "QTXControl.dat");

  const std::string cal = Env("QTX_CAL_DIR");
  // Without QTX_CAL_DIR the bare file name is relative, so it resolves against the process's
  // current working directory.
  p.calibrationFile = cal.empty() ? std::string("QTX16Cal.Dat") : Join(cal, "QTX16Cal.Dat");

  p.instaCalFile = Env("QTX_INSTACAL_FILE");
  if (p.instaCalFile.empty()) p.instaCalFile = "/etc/MCC/Cb.Cfg";

  p.helpDir = Env("QTX_HELP_DIR");
  if (p.helpDir.empty()) p.helpDir = Join(programDir, "help");

  p.reportDir = Env("QTX_REPORT_DIR");
  if (p.reportDir.empty()) p.reportDir = HomeDir() + "/QTX-Reports";
  return p;
}

std::string RecoveryFolder() {
  const std::string moved = Env("QTX_RECOVERY_DIR");
  if (!moved.empty()) return moved;
  std::string state = Env("XDG_STATE_HOME");
  if (state.empty()) state = HomeDir() + "/.local/state";
  return state + "/QTXshell/recovery";
}

std::string ProgramDirectory() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // If the link cannot be read, "." is returned, meaning the current directory.
  if (ec) return ".";
  return exe.parent_path().string();
}

}  // namespace qtx
