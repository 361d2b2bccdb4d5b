#include "random/core/signal_chain.h"

namespace qtx::random {

float& ChannelLoopCount(RandomProgram& p, int c) {
  return c == 1 ? p.run.LoopCount : p.signals.OtherChannelLoopCount[static_cast<std::size_t>(c)];
}

void BuildWindowTable(RandomProgram&) {}
void AcquireInputSpectra(RandomProgram&) {}
void BuildReferenceSpectrum(RandomProgram&) {}
void ResetDriveSpectrum(RandomProgram&) {}
void ComputeProfileRms(RandomProgram&) {}
void CheckProfileLimits(RandomProgram&) {}
void ComputeControlSpectrum(RandomProgram&) {}
void EqualizeDriveSpectrum(RandomProgram&) {}
void UpdateDriveFilter(RandomProgram&) {}
void UpdateDriveLevel(RandomProgram&) {}
void ComputeReadouts(RandomProgram&) {}
void ClearSignalAverages(RandomProgram&) {}

}  // namespace qtx::random
