// Drive level servo and readouts: the overall drive level held on the target
// by a proportional step per tick, the pretest-to-full-test switch, the clip
// and input gain codes, and the displayed motion readouts.
//
// Codes are worked out in floating point, rounded where the servo rounds,
// clamped to their limits and only then converted, so no setting, however
// large, can overflow a 16-bit code.
#include <algorithm>
#include <cmath>
#include <optional>

#include "card/card_registers.h"
#include "random/core/random_core.h"
#include "shared/core/card_bus.h"
#include "random/core/signal_chain.h"
#include "shared/core/numbers.h"

namespace qtx::random {
namespace {

constexpr double kGainMin = 12, kGainMax = 4000;
constexpr double kClipMin = 25;

constexpr int kSensitivitySlot[5] = {0, Ch1Sensitivity, Ch2Sensitivity, Ch3Sensitivity, Ch4Sensitivity};

double Rounded(double x) { return std::nearbyint(x); }

// A limit that a NaN cannot slip through: it takes the lower bound.
double Limit(double x, double low, double high) { return std::isnan(x) ? low : std::clamp(x, low, high); }

// The control channels' level, combined as the control mode has it. Manual
// control judges its aborts and shows its level on the channels' mean, as
// Average control does; only the servo stays still.
float ControlLevel(RandomProgram& p, bool manual) {
  std::array<int, 4> channels{};
  const int n = ControlChannels(p.setup, channels);
  p.signals.ControlChannelCount = static_cast<std::int16_t>(n);
  const float mode = manual ? kAverageControl : p.setup[ControlMode];
  float value = 0;
  for (int k = 0; k < n; ++k) {
    const float rms = p.live.ChannelRms[static_cast<std::size_t>(channels[static_cast<std::size_t>(k)])];
    if (mode == kAverageControl) value += rms;
    if (mode == kExtremalControl) value = std::max(value, rms);
  }
  return mode == kAverageControl ? value / static_cast<float>(n) : value;
}

float DriveScaleOf(const RandomProgram& p) {
  return p.setup[Ch1Sensitivity] * std::max(p.live.ProfileRms, 0.01f) / 500;
}

// Drive codes per unit of the manual level.
constexpr double kManualDrivePerScale = 20;
// The soft start's reckoning of the drive codes the full level asks for, per
// unit of the drive scale.
constexpr double kFullLevelDrivePerScale = 68;
// The first running tick never starts the shaker above this code, whatever
// the accelerometer's sensitivity makes of the pretest level.
constexpr double kFirstPassDriveCap = 100;

}  // namespace

double FirstPassDrive(const RandomProgram& p) {
  const double level = std::pow(10.0, -0.05 * p.setup[PretestLevelDb]) * kFullLevelDrivePerScale * DriveScaleOf(p);
  return std::min(Rounded(level), kFirstPassDriveCap);
}

std::optional<float> ManualLevelForDrive(const RandomProgram& p, double driveCode) {
  const double perLevel = kManualDrivePerScale * DriveScaleOf(p);
  if (!(perLevel > 0) || !std::isfinite(perLevel)) return std::nullopt;
  return static_cast<float>(Limit(driveCode, kDriveFloor, static_cast<double>(kDriveFullScale)) / perLevel);
}

double ManualDrive(const RandomProgram& p) {
  return std::min(kManualDrivePerScale * DriveScaleOf(p) * p.run.ManualLevel, static_cast<double>(kDriveFullScale));
}

std::optional<float> SteppedManualLevel(const RandomProgram& p, bool up, float factor) {
  const float level = p.run.ManualLevel;
  float stepped = up ? level * factor : level / factor;
  const auto limit = ManualLevelForDrive(p, up ? static_cast<double>(kDriveFullScale) : kDriveFloor);
  // A step stops where the drive reaches its limit; a level that lies beyond
  // it already (the power-on 1 can) is not moved against the step.
  if (limit) stepped = up ? std::min(stepped, std::max(level, *limit)) : std::max(stepped, std::min(level, *limit));
  if (!std::isnormal(stepped) || stepped == level) return std::nullopt;
  // Under a test, the level the shaker gives follows the drive: a step that
  // would take it within the margin of a limit (the abort band either way,
  // a system limit, the open-loop trip) is refused, one back from there
  // taken.
  if (TestUnderWay(p) && p.run.HeldDrivePerLevel > 0) {
    const double drive = kManualDrivePerScale * DriveScaleOf(p) * stepped;
    const auto asked = static_cast<float>(drive / p.run.HeldDrivePerLevel);
    const std::optional<RandomAbortCode> passed = LimitPassedAtLevel(p, asked, drive);
    if (passed && (*passed == RandomAbortCode::kUnderTest) != up) return std::nullopt;
  }
  return stepped;
}

std::optional<float> SteppedLevelFactor(const RandomProgram& p, bool up, float factor) {
  const float level = p.run.LevelFactor;
  const float stepped = up ? level * factor : level / factor;
  // A factor that overflows or dies away to nothing would leave the target,
  // and Gref with it, no number at all.
  if (!std::isnormal(stepped)) return std::nullopt;
  // A factor left beyond the reach (the abort band narrowed since) still
  // steps back towards the profile's level.
  const double reach = LevelFactorReach(p.setup);
  if (up && stepped > reach) return std::nullopt;
  if (!up && stepped < 1 / reach) return std::nullopt;
  if (!up) {
    if (ReferenceReadoutsReadAsNumbers(p, level) && !ReferenceReadoutsReadAsNumbers(p, stepped)) return std::nullopt;
    return stepped;
  }
  // The level asked stays a margin inside the system limits and below the
  // open-loop trip, as it stays inside the band.
  if (LimitPassedAtLevel(p, stepped, std::nullopt)) return std::nullopt;
  return stepped;
}

double DrivePerLevelFactor(const RandomProgram& p) {
  if (p.run.HeldDrivePerLevel > 0) return p.run.HeldDrivePerLevel;
  return kFullLevelDrivePerScale * DriveScaleOf(p);
}

float InputRangeFor(const RandomProgram& p) {
  double range = 1;
  if (p.setup[ControlMode] == kManualControl) {
    // No level is asked: the range follows the level the shaker gives.
    if (p.live.ProfileRms > 0) range = p.live.ControlValue / p.live.ProfileRms;
  } else {
    range = p.run.LevelFactor;
  }
  // The inputs' gain codes stop at their top; the range stops where the
  // highest of them would pass it, so every block is read by the gain that
  // took it.
  double highestGain = 0;
  for (int c = 1; c <= 4; ++c) {
    const double monitor = p.setup[Ch1Control + c - 1] == kMonitorChannel ? 2 : 1;
    highestGain = std::max(highestGain, static_cast<double>(p.setup[kSensitivitySlot[c]]) * 1.2 *
                                            static_cast<double>(p.live.ProfileRms) * monitor);
  }
  if (highestGain > 0 && std::isfinite(highestGain)) range = std::min(range, kGainMax / highestGain);
  return static_cast<float>(std::isfinite(range) ? std::max(range, 1.0) : 1.0);
}

void UpdateDriveLevel(RandomProgram& p) {
  RunState& run = p.run;
  RandomSetup& setup = p.setup;
  if (p.live.ProfileRms < 0.01f) p.live.ProfileRms = 0.01f;
  run.DriveScale = DriveScaleOf(p);

  const RunDrive drive = run.Run.phase.drive;
  double level = drive == RunDrive::Starting ? FirstPassDrive(p) : p.card.DriveLevelCode;
  const bool manual = setup[ControlMode] == kManualControl;
  const float control = ControlLevel(p, manual);
  p.live.ControlValue = control;
  // What the shaker gave for the drive that took this block: the bound of
  // the level a click or the next start may ask.
  // Manual control drives as it is asked, at no pretest step.
  if (drive != RunDrive::Starting && TestUnderWay(p) && control > 0 && level > 0) {
    const bool pretest = !manual && !AtFullLevel(p);
    run.HeldDrivePerLevel = level * static_cast<double>(p.live.ProfileRms) /
                            (pretest ? control * std::pow(10.0, 0.05 * setup[PretestLevelDb]) : control);
  }
  // The soft start climbs from its first drive whatever the level asks (a
  // level factor or manual level raised while stopped): a jump to it would
  // throw the shaker at a level nothing has measured yet. Its first tick
  // writes at most what a start at the level factor 1 writes, each later
  // one at most kSoftStartRise times the drive before.
  const bool softStart = drive == RunDrive::Starting || drive == RunDrive::Climbing;
  double rise = kSoftStartRise;
  if (drive == RunDrive::Starting && run.TargetRms > 0) {
    rise = control < run.TargetRms ? 1 + 0.5 * (run.TargetRms - control) / run.TargetRms : 1;
  }
  const double climbTo = Rounded(rise * level);
  bool reached = true;
  const auto climb = [&] {
    if (softStart && level > climbTo) {
      level = climbTo;
      reached = false;
    }
  };
  if (manual) {
    level = Rounded(static_cast<double>(run.DriveScale) * kManualDrivePerScale * run.ManualLevel);
    climb();
  } else {
    // The target carries the level factor already: the level driven is the
    // level shown, at every stage.
    const float target = run.TargetRms;
    // Up relative to the target, down relative to the control level: each
    // step moves the drive by half the relative error.
    if (target > control) {
      level = Rounded((1 + 0.5 * (target - control) / run.TargetRms) * level);
    } else if (target < control) {
      level = Rounded((1 - 0.5 * (control - target) / control) * level);
    }
    climb();
    if (setup[FulltestTransitionDb] > 12) setup[FulltestTransitionDb] = 12;
    const float transition = setup[FulltestTransitionDb];
    // Only on readings of the running test: stopped, the last ones stay and
    // would switch the level, and restart the test clock, of no test.
    if (drive == RunDrive::Driven && run.LoopCount > 12 && !AtFullLevel(p) && transition >= 1 &&
        control > static_cast<float>(run.TargetRms / std::pow(10.0, transition / 20.0))) {
      p.card.DriveLevelCode = RoundToInt16(level);
      SetFulltestMode(p);
      level = p.card.DriveLevelCode;
    }
  }
  level = Limit(level, kDriveFloor, static_cast<double>(kDriveFullScale));
  if (!TestUnderWay(p)) level = 0;
  p.card.DriveLevelCode = RoundToInt16(level);

  p.card.DriveClipCode =
      RoundToInt16(Limit(Rounded(128 - static_cast<double>(setup[ClippingRatio]) * 25), kClipMin, 32767));

  // The inputs' range follows the level asked above the profile's: at the
  // profile's gain a shaker at twice its level clips the converters, and a
  // level read under what it is would be driven over it.
  const float range = InputRangeFor(p);
  p.card.InputRange = range;
  for (int c = 1; c <= 4; ++c) {
    double gain = Limit(Rounded(static_cast<double>(setup[kSensitivitySlot[c]]) * 1.2 * p.live.ProfileRms * range),
                        kGainMin, 1e9);
    // A monitor channel gets twice the code; its readings are scaled to match.
    if (setup[Ch1Control + c - 1] == kMonitorChannel) gain *= 2;
    p.card.InputGainWord[static_cast<std::size_t>(c)] = RoundToInt16(std::min(gain, kGainMax));
  }
  AdjustRun(p, DriveStarted{reached});
}

void ComputeReadouts(RandomProgram& p) {
  LiveReadings& live = p.live;
  if (live.ProfileRms < 0.01f) live.ProfileRms = 0.01f;
  const int shown = p.run.DisplayChannel;
  live.MeasuredAccel = (shown >= 2 && shown <= 4) ? live.ChannelAccel[static_cast<std::size_t>(shown)]
                                                  : live.ChannelAccel[1];
  if (live.MeasuredAccel < 0.01f) live.MeasuredAccel = 0.01f;
  live.MeasuredVel = std::min(live.MeasuredAccel * live.ReferenceVel / live.ProfileRms, kMaxVelocityReading);
  live.MeasuredDisp = std::min(live.MeasuredAccel * live.ReferenceDisp / live.ProfileRms, kMaxDisplacementReading);
  const int drive = p.card.DriveLevelCode;
  live.CompDb = drive <= 0 ? kMaxCompressionDb
                           : std::min(static_cast<float>(std::fabs(std::log(drive / 4095.0) * kDbPerNeper<double>)),
                                      kMaxCompressionDb);
}

}  // namespace qtx::random
