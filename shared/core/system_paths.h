#pragma once
#include <string>

namespace qtx {

// Where the files that the old programs kept at fixed Windows paths live.
// Each can be moved by an environment variable (tests point them at temporary
// folders); the file names stay as they were.
//
//   QTX_REMOTE_DIR     folder of QTXControl.dat   default ~/.local/share/QTXshell
//   QTX_CAL_DIR        folder of QTX16Cal.Dat     default the current folder
//   QTX_INSTACAL_FILE  the InstaCal file          default /etc/MCC/Cb.Cfg
//   QTX_HELP_DIR       folder of the help files   default <program folder>/help
//   QTX_REPORT_DIR     folder of PDF reports when no printer is installed
//                      default ~/QTX-Reports
struct SystemPaths {
  std::string remoteCommandFile;
  std::string calibrationFile;
  std::string instaCalFile;
  std::string helpDir;
  std::string reportDir;

  // Reads the environment; programDir is the folder of the running program.
  static SystemPaths FromEnvironment(const std::string& programDir);
};

// Where a save written in place keeps the complete content of the file under
// the file's own identity, so that every name of the file finds it
// (whole_file.h). Per user, movable as the files above:
//   QTX_RECOVERY_DIR   default $XDG_STATE_HOME/QTXshell/recovery, or
//                      ~/.local/state/QTXshell/recovery without it
std::string RecoveryFolder();

// The folder that holds the running executable (from /proc/self/exe).
std::string ProgramDirectory();

}  // namespace qtx
