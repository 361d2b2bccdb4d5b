#pragma once
// The random controller's signal chain: analysis window and acquisition,
// reference spectrum, control spectrum and equalisation, drive filter, drive
// level servo and readouts. The control tick calls them in this order:
// ReadInputBlock, UpdateDriveFilter (which equalises), UpdateDriveLevel,
// ComputeReadouts.
#include <array>
#include <optional>

#include "random/core/random_program.h"

namespace qtx::random {

// ---- analysis window and acquisition (acquisition.cpp)
void BuildWindowTable(RandomProgram& p);
// The running tick's card read: one block of the inputs (simulated in demo
// mode), transformed and added into the averages; in Manual control into a
// fresh average every tick.
void ReadInputBlock(RandomProgram& p);
// One block into the averages, as ReadInputBlock takes it.
void AcquireInputSpectra(RandomProgram& p);

// ---- reference spectrum and profile rms (reference_spectrum.cpp)
void BuildReferenceSpectrum(RandomProgram& p);
void ResetDriveSpectrum(RandomProgram& p);
void ComputeProfileRms(RandomProgram& p);
void CheckProfileLimits(RandomProgram& p);
// Rows 1.. of the profile that the reference uses: the run of rows up to the
// first whose frequency or level is 0 or less (at most 32 rows).
int UsedProfileRows(const ProfileTable& profile);

// ---- control spectrum and equalisation (equalisation.cpp)
void ComputeControlSpectrum(RandomProgram& p);
void EqualizeDriveSpectrum(RandomProgram& p);

// ---- drive filter synthesis (drive_filter.cpp)
void UpdateDriveFilter(RandomProgram& p);
// True when the filter is rebuilt at this loop count while equalising.
bool FilterRebuildDue(int loopCount);

// ---- drive level servo and readouts (drive_servo.cpp)
void UpdateDriveLevel(RandomProgram& p);
void ComputeReadouts(RandomProgram& p);
// The drive code the first running tick starts from: the pretest level at
// the profile's drive scale, at most 100.
double FirstPassDrive(const RandomProgram& p);
// The lowest drive code a running test writes.
inline constexpr double kDriveFloor = 4;
// The manual level at which Manual control drives the card at `driveCode`,
// taken within the drive's limits (4 to full scale); nothing when the
// channel 1 sensitivity gives no drive scale.
std::optional<float> ManualLevelForDrive(const RandomProgram& p, double driveCode);
// The drive code Manual control writes at the manual level in force, once
// climbed to it: at most full scale.
double ManualDrive(const RandomProgram& p);
// The manual level one click of the level spin button up or down by `factor`
// makes of the present one: it stops where the drive reaches full scale or
// its bottom, so no hold of UP or DOWN runs it to infinity or to nothing;
// nothing when the level already stands there (the click is refused).
std::optional<float> SteppedManualLevel(const RandomProgram& p, bool up, float factor);
// The level factor (outside Manual) one such click makes of the present
// one, or nothing when the click is refused: a step that would take the
// level asked past the abort band less its margin (LevelFactorReach), up
// past a system limit or the open-loop trip with that margin
// (LimitPassedAtLevel), or down to where a reference readout of the panel
// (Gref, Vref, Dref) reading a number would read none.
std::optional<float> SteppedLevelFactor(const RandomProgram& p, bool up, float factor);

// Drive codes per unit of the level factor at full level: what the servo
// last held under the setup in force, before that the soft start's
// reckoning.
double DrivePerLevelFactor(const RandomProgram& p);
// The factor on the profile's level that the input gains are set for: the
// level factor above 1 (the level the shaker gives in Manual control), as
// far as the gain codes reach; never under 1.
float InputRangeFor(const RandomProgram& p);

// ---- averages and channel roles (signal_chain.cpp)
// The signal part of ClearAverages: response sums, error spectrum, loop
// counts, rms totals, channel-1 magnitude totals.
void ClearSignalAverages(RandomProgram& p);
// A channel's control setting as the scaling reads it: 1 for a monitor
// channel (setting 1.0), 2 for anything else, as the gain-code rule does.
int ChannelScaleSetting(const RandomSetup& setup, int c);
// The control channels (setting exactly 2.0) in channel order; with none,
// channel 1, whose menu item stays ticked. Returns how many.
int ControlChannels(const RandomSetup& setup, std::array<int, 4>& channels);

}  // namespace qtx::random
