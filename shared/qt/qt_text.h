#pragma once
// Text crossing between the programs' logic and Qt. The logic keeps its texts
// as 8-bit Latin-1 bytes, exactly as its files hold them, so an old profile's
// comment survives being shown, edited and saved again byte for byte. File
// paths are the system's own and go through the path functions instead.
#include <QFile>
#include <QString>
#include <string>
#include <string_view>

namespace qtx {

inline QString ToQt(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Characters outside Latin-1 (typed or pasted by the operator) become "?".
inline std::string FromQt(const QString& text) {
  const QByteArray bytes = text.toLatin1();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

inline QString PathToQt(const std::string& path) { return QFile::decodeName(path.c_str()); }

inline std::string PathFromQt(const QString& path) {
  const QByteArray bytes = QFile::encodeName(path);
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace qtx
