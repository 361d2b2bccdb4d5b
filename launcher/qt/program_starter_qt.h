#pragma once
#include "launcher/core/start_form.h"

namespace qtx::launcher {

// Starts a controller as a process of its own that outlives the launcher.
class QtProgramStarter : public ProgramStarter {
 public:
  bool Exists(const std::string& path) override;
  bool StartDetached(const std::string& path, std::string* error) override;
};

}  // namespace qtx::launcher
