#pragma once
// The random controller's signal chain: analysis window and acquisition,
// reference spectrum, control spectrum and equalisation, drive filter, drive
// level servo and readouts.
#include "random/core/random_program.h"

namespace qtx::random {

void BuildWindowTable(RandomProgram& p);
void AcquireInputSpectra(RandomProgram& p);
void BuildReferenceSpectrum(RandomProgram& p);
void ResetDriveSpectrum(RandomProgram& p);
void ComputeProfileRms(RandomProgram& p);
void CheckProfileLimits(RandomProgram& p);
void ComputeControlSpectrum(RandomProgram& p);
void EqualizeDriveSpectrum(RandomProgram& p);
void UpdateDriveFilter(RandomProgram& p);
void UpdateDriveLevel(RandomProgram& p);
void ComputeReadouts(RandomProgram& p);
// The signal part of ClearAverages: response sums, loop counts, rms totals.
void ClearSignalAverages(RandomProgram& p);

}  // namespace qtx::random
