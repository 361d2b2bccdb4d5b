#include "shared/core/export_header.h"

#include <cmath>
#include <utility>

#include "shared/core/latin1_text.h"

namespace qtx {

void CollectExportHeader(ExportHeader& d, const ProgramSetup& setup, const ControllerRunState& run,
                         const Clock* clock, std::string title) {
  d.setup = setup.TestSetup;
  d.profile = setup.Profile;
  // The file is Latin-1 text like every other; the path is the system's own.
  d.profileName = PathAsLatin1(run.ProfileName);
  d.title = std::move(title);
  d.model = run.AccelModel;
  d.serial = run.AccelSerial;
  if (clock) {
    d.dateText = DateText(clock->Today());
    d.timeText = ClockText(std::floor(clock->SecondsSinceMidnight()), true);
  }
}

}  // namespace qtx
