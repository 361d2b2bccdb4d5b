/*
 * Checks for and starts controller executables through Qt, passing each path through PathToQt
 * first.
 */
#include "launcher/qt/program_starter_qt.h"

#include <QFileInfo>
#include <QProcess>
#include <QString>

#include "shared/qt/qt_text.h"

namespace qtx::launcher {

bool QtProgramStarter::Exists(const std::string& path) {
  // A directory with the same name counts as missing, because isFile is false for directories.
  return QFileInfo(PathToQt(path)).isFile();
}

bool QtProgramStarter::StartDetached(const std::string& path, std::string* error) {
  QProcess process;
  process.setProgram(PathToQt(path));
  process.setArguments({});
  if (process.startDetached()) return true;
  // The reason comes from QProcess::errorString and is written only when the caller gave somewhere
  // to put it.
  if (error) *error = process.errorString().toStdString();
  return false;
}

}  // namespace qtx::launcher
