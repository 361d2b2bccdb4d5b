#pragma once
// The process's C locale switched to a comma-decimal one for a test, as a Qt
// program's is on a German desktop: strtod and streams then read "0.5" as 0.
#include <string>

namespace qtx {

// Sets LC_ALL to German (de_DE.UTF-8) while it lives and puts the previous
// locale back after. A system without that locale gets one made by localedef
// in a temporary folder, found through LOCPATH. When neither works, Active()
// is false and WhyNot() says why, for the test's skip message.
class CommaDecimalLocale {
 public:
  CommaDecimalLocale();
  ~CommaDecimalLocale();
  CommaDecimalLocale(const CommaDecimalLocale&) = delete;
  CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

  bool Active() const { return active_; }
  const std::string& WhyNot() const { return whyNot_; }

 private:
  std::string previous_;
  std::string folder_;
  bool hadLocPath_ = false;
  std::string oldLocPath_;
  bool active_ = false;
  std::string whyNot_;
};

}  // namespace qtx
