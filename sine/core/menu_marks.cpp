#include "sine/core/sine_core.h"
#include "sine/core/window_names.h"

namespace qtx::sine {

void SyncMenusFromSetup(SineProgram& p) {
  const SineSetup& s = p.setup;
  p.run.DwellPoints = {s[DwellFreq1], s[DwellTime1], s[DwellFreq2], s[DwellTime2]};
  p.window.Check(names::kRunDemo, p.run.DemoMode == 1.0f);
}

}  // namespace qtx::sine
