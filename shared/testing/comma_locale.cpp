/*
 * Switches the process locale to a comma-decimal German one for a test and restores it afterwards.
 * The constructor saves the current locale name and tries the installed locale. Failing that, it
 * builds one with localedef in a fresh temporary folder and points LOCPATH there. Each failing
 * step records its reason in whyNot_, and active_ is set only once numbers really read with a
 * comma. The destructor restores the locale and LOCPATH and removes the folder.
 */
#include "shared/testing/comma_locale.h"

#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace qtx {
namespace {

constexpr const char* kLocale = "de_DE.UTF-8";

bool CommaIsTheDecimalPoint() {
  const std::lconv* conv = std::localeconv();
  return conv != nullptr && std::string(conv->decimal_point) == ",";
}

}  // namespace

CommaDecimalLocale::CommaDecimalLocale() {
  // The name is copied at once because later setlocale calls may overwrite the string returned
  // here.
  if (const char* now = std::setlocale(LC_ALL, nullptr)) previous_ = now;
  if (std::setlocale(LC_ALL, kLocale) == nullptr) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "qtx-locale-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      whyNot_ = "no temporary folder for localedef";
      return;
    }
    folder_ = pattern;
    const std::string command = "localedef -c -i de_DE -f UTF-8 '" + folder_ + "/" + kLocale +
                                "' >/dev/null 2>&1";
    (void)std::system(command.c_str());
    if (const char* old = std::getenv("LOCPATH")) {
      hadLocPath_ = true;
      oldLocPath_ = old;
    }
    ::setenv("LOCPATH", folder_.c_str(), 1);
    // The exit code of localedef is not read; this second setlocale is what shows whether it
    // worked.
    if (std::setlocale(LC_ALL, kLocale) == nullptr) {
      whyNot_ = std::string(kLocale) +
                " is not installed and localedef could not make it (the system's locale "
                "sources, package locales, are missing)";
      return;
    }
  }
  if (!CommaIsTheDecimalPoint()) {
    whyNot_ = std::string(kLocale) + " does not use a comma as decimal point here";
    return;
  }
  active_ = true;
}

CommaDecimalLocale::~CommaDecimalLocale() {
  std::setlocale(LC_ALL, previous_.empty() ? "C" : previous_.c_str());
  if (!folder_.empty()) {
    if (hadLocPath_) {
      ::setenv("LOCPATH", oldLocPath_.c_str(), 1);
    } else {
      ::unsetenv("LOCPATH");
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
}

}  // namespace qtx
