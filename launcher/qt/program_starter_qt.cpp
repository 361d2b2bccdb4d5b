#include "launcher/qt/program_starter_qt.h"

#include <QFileInfo>
#include <QProcess>
#include <QString>

namespace qtx::launcher {

bool QtProgramStarter::Exists(const std::string& path) {
  return QFileInfo(QString::fromStdString(path)).isFile();
}

bool QtProgramStarter::StartDetached(const std::string& path, std::string* error) {
  QProcess process;
  process.setProgram(QString::fromStdString(path));
  process.setArguments({});
  if (process.startDetached()) return true;
  if (error) *error = process.errorString().toStdString();
  return false;
}

}  // namespace qtx::launcher
