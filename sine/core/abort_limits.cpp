#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "shared/core/numbers.h"
#include "shared/core/units.h"
#include "sine/core/sine_core.h"

namespace qtx::sine {

namespace {

// Status texts, blanks as the status panel lays them out; code 7 and any
// unknown code read as the acceleration limit.
constexpr const char* kAbortTexts[] = {
    nullptr, " OPEN LOOP", " >D LIMIT  ", " >V LIMIT  ", " UNDER-TEST ", " OVER-TEST ", " LOW GAIN  ", " >A LIMIT ",
};
static_assert(std::size(kAbortTexts) == static_cast<std::size_t>(SineAbortCode::kAccelLimit) + 1,
              "a text for each code");

constexpr int kRowBeyondProfile = kSearchedRows + 1;
constexpr float kDefaultLowGainTrip = 20;
constexpr float kLowGainResponse = 0.25f;  // g
constexpr float kAbortDrive = 0.0001f;

// A gap row (level or frequency 0) has no band of its own, as it has no
// level: its segment is judged as beyond the profile, whose band the
// profile check holds in use or not.
int ToleranceRow(const SineProgram& p) {
  const ProfileTable& profile = p.setup.Profile;
  const float f = p.run.DriveFrequency;
  for (int i = 1; i <= kSearchedRows; ++i) {
    const ProfilePoint& row = profile[i];
    if (row.Frequency > 0 && row.Level > 0 && row.Frequency <= f && f < profile[i + 1].Frequency) return i;
  }
  return kRowBeyondProfile;
}

// The first condition found stops the test; the rest of the check would
// only look at the state the abort left and bury the real cause under a
// second box.
bool Abort(SineProgram& p, SineAbortCode code) {
  p.run.AbortCode = AbortCodeValue(code);
  AbortWithMessage(p);
  return true;
}

// The factors from the readouts' English units to the units the system
// limits are set in; nothing for a units code without a conversion.
struct LimitFactors {
  float accel = 1, disp = 1, vel = 1;
};

std::optional<LimitFactors> LimitFactorsOf(const SineSetup& s) {
  if (s[Units] == kEnglishUnits) return LimitFactors{};
  if (s[Units] != kMetricUnits) return std::nullopt;
  return LimitFactors{static_cast<float>(kToMetric.acceleration), static_cast<float>(kToMetric.displacement),
                      static_cast<float>(kToMetric.velocity)};
}

bool SystemLimitExceeded(SineProgram& p) {
  const SineSetup& s = p.setup;
  const LiveReadings& live = p.live;
  const std::optional<LimitFactors> factors = LimitFactorsOf(s);
  if (!factors) return false;
  const auto [accel, disp, vel] = *factors;
  // Every limit acts: the profile check keeps each above 0, and a units
  // switch may bring the acceleration limit below 1 G (metric 5 m/s^2).
  if (live.ControlValue * accel > s[MaxAcceleration]) return Abort(p, SineAbortCode::kAccelLimit);
  if (live.MeasuredDisp * disp > s[MaxDisplacement]) return Abort(p, SineAbortCode::kDispLimit);
  if (live.MeasuredVel * vel > s[MaxVelocity]) return Abort(p, SineAbortCode::kVelLimit);
  return false;
}

}  // namespace

double SinceServoStart(const SineProgram& p) {
  return p.io.clock ? p.run.SweepClock.SegmentSeconds(p.io.clock->MonotonicSeconds()) : 0.0;
}

namespace {

// The level (g peak) at each system limit: a constant for the acceleration,
// a level per hertz for the velocity and per hertz squared for the
// displacement, as the readouts the abort check compares give them (the
// velocity of a level at f, and the displacement of that velocity).
struct LimitSlopes {
  float accel, perHz, perHzSquared;
};

std::optional<LimitSlopes> LimitSlopesOf(const SineSetup& s) {
  const std::optional<LimitFactors> factors = LimitFactorsOf(s);
  if (!factors) return std::nullopt;
  return LimitSlopes{s[MaxAcceleration] / factors->accel, s[MaxVelocity] / factors->vel / kInchesPerSecondPerG,
                     s[MaxDisplacement] / factors->disp / kMilsPerInchPerSecond / kInchesPerSecondPerG};
}

struct LimitLevel {
  float level;
  SineAbortCode code;
};

// The lowest of the three levels at f, and the limit it is.
std::optional<LimitLevel> BindingLimit(const SineProgram& p, float f) {
  const std::optional<LimitSlopes> k = LimitSlopesOf(p.setup);
  if (!k) return std::nullopt;
  const float hz = std::max(f, kMinDriveFrequency);
  LimitLevel lowest{k->accel, SineAbortCode::kAccelLimit};
  if (k->perHz * hz < lowest.level) lowest = {k->perHz * hz, SineAbortCode::kVelLimit};
  if (k->perHzSquared * hz * hz < lowest.level) lowest = {k->perHzSquared * hz * hz, SineAbortCode::kDispLimit};
  return lowest;
}

// The frequencies the sweep will still pass: the band between the limits
// in force, and the drive frequency wherever it stands (a remote frequency
// let go returns into the band). A held sweep may be run again, and every
// sweep ends by coming down to the lower limit.
struct SweptBand {
  float low, high;
};
SweptBand BandOf(const SineProgram& p) {
  const float f = p.run.DriveFrequency;
  return {std::min(p.setup[LowerFreqLimit], f), std::max(p.setup[UpperFreqLimit], f)};
}

}  // namespace

float HighestLevelWithinSystemLimits(const SineProgram& p, float f) {
  const std::optional<LimitLevel> binding = BindingLimit(p, f);
  return binding ? binding->level : std::numeric_limits<float>::infinity();
}

float HighestBoundedLevel(const SineProgram& p, float f) {
  return kSystemLimitMargin * HighestLevelWithinSystemLimits(p, f);
}

float HighestLevelAcrossSweep(const SineProgram& p) {
  // Each limit's level rises with the frequency or stays: the lowest
  // frequency binds.
  return HighestBoundedLevel(p, BandOf(p).low);
}

float HighestLevelFactor(const SineProgram& p) { return ProfileLevelBound(p).factor; }

ProfileBound ProfileLevelBound(const SineProgram& p) {
  const SweptBand band = BandOf(p);
  // On each piece between a row's frequency and a corner of the limits,
  // the profile's level and the limits' are powers of the frequency: their
  // ratio is lowest at a piece's end. A row's own frequency and the one
  // just below it give the two segments that meet there.
  std::vector<float> ends{band.low, band.high, p.run.DriveFrequency};
  for (int i = 1; i <= kSearchedRows; ++i) {
    const float row = p.setup.Profile[i].Frequency;
    if (row > band.low && row <= band.high) {
      ends.push_back(row);
      ends.push_back(std::nextafter(row, 0.0f));
    }
  }
  if (const std::optional<LimitSlopes> k = LimitSlopesOf(p.setup); k && k->perHz > 0 && k->perHzSquared > 0) {
    for (const float corner : {k->accel / k->perHz, std::sqrt(k->accel / k->perHzSquared), k->perHz / k->perHzSquared}) {
      if (corner > band.low && corner < band.high) ends.push_back(corner);
    }
  }
  ProfileBound bound{std::numeric_limits<float>::infinity(), p.run.DriveFrequency};
  for (const float f : ends) {
    const std::optional<float> level = ProfileAccelAt(p, f);
    if (!level || !(*level > 0)) continue;
    const float factor = HighestBoundedLevel(p, f) / *level;
    if (factor < bound.factor) bound = {factor, f};
  }
  return bound;
}

namespace {

struct LimitName {
  SineAbortCode code;
  const char* name;
};
constexpr LimitName kLimitNames[] = {{SineAbortCode::kAccelLimit, "acceleration"},
                                     {SineAbortCode::kVelLimit, "velocity"},
                                     {SineAbortCode::kDispLimit, "displacement"}};

// The level the servo drives from its start, and the frequency it drives
// it at: the manual level, a remote level, or the profile's with the LEVEL
// factor; nothing where no row holds the frequency.
struct LevelToDrive {
  float level;
  float hz;
};
std::optional<LevelToDrive> LevelAboutToDrive(const SineProgram& p) {
  const RunState& run = p.run;
  const float hz = run.RemoteFreqOn ? run.RemoteFreq : run.DriveFrequency;
  if (p.setup[ControlMode] == kManualControl) return LevelToDrive{run.ReferenceLevel, hz};
  if (run.RemoteLevelOn) return LevelToDrive{run.RemoteLevel, hz};
  const std::optional<float> accel = ProfileAccelAt(p, hz);
  if (!accel) return std::nullopt;
  return LevelToDrive{run.LevelFactor * *accel, hz};
}

// A number as a person reads it: two decimals at most, and a 0 before the
// point.
std::string NumberWords(double value) {
  const std::string text = PlainNumber(std::round(value * 100) / 100);
  return text.front() == '.' ? "0" + text : text;
}

std::string LevelWords(const SineProgram& p, float g) {
  const bool metric = p.setup[Units] == kMetricUnits;
  return NumberWords(metric ? g * kMetresPerSecondSquaredPerG<double> : g) + (metric ? " M/S^2" : " G");
}

}  // namespace

std::optional<SineAbortCode> SystemLimitPassed(const SineProgram& p, float level, float f) {
  const std::optional<LimitLevel> binding = BindingLimit(p, f);
  if (!binding || !(level > kSystemLimitMargin * binding->level)) return std::nullopt;
  return binding->code;
}

std::string LevelPastLimitWords(const SineProgram& p, float level, float f) {
  const std::optional<LimitLevel> binding = BindingLimit(p, f);
  const char* name = "acceleration";
  for (const LimitName& limit : kLimitNames) {
    if (binding && limit.code == binding->code) name = limit.name;
  }
  return "The level of " + LevelWords(p, level) + " at " + NumberWords(f) + " Hz. would pass the system " + name +
         " limit";
}

std::string AbortTextFor(int abortCode) {
  return AbortTextOfCode(kAbortTexts, abortCode).value_or(kAbortTexts[std::size(kAbortTexts) - 1]);
}

void AbortWithMessage(SineProgram& p) {
  p.run.AbortText = AbortTextFor(p.run.AbortCode);
  // The drive drops on the card before the operator reads the message.
  p.run.DriveLevel = kAbortDrive;
  WriteCardRegisters(p);
  EndRun(p, RunEnd::AbortLimit);
  if (p.io.dialogs) p.io.dialogs->MessageBox(p.run.AbortText, MsgButtons::Ok);
}

void CheckAbortLimits(SineProgram& p) {
  if (p.run.AbortCode > 0) return;
  SineSetup& s = p.setup;
  const LiveReadings& live = p.live;

  if (live.CompDb < s[OpenLoopTrip]) {
    Abort(p, SineAbortCode::kOpenLoop);
    return;
  }
  if (SystemLimitExceeded(p)) return;

  const float tolerance = std::exp(static_cast<float>(kNepersPerDb) * s.Profile[ToleranceRow(p)].AbortDb);
  if (s[ControlMode] == kManualControl) return;
  const float reference = p.run.ReferenceLevel;
  if (reference / tolerance > live.ControlValue && SinceServoStart(p) > kServoSettlingSeconds) {
    Abort(p, SineAbortCode::kUnderTest);
    return;
  }
  if (reference * tolerance < live.ControlValue) {
    Abort(p, SineAbortCode::kOverTest);
    return;
  }
  if (s[LowGainTrip] < 1) s[LowGainTrip] = kDefaultLowGainTrip;
  if (live.CompDb < s[LowGainTrip] && live.ControlValue < kLowGainResponse) Abort(p, SineAbortCode::kLowGain);
}

bool RefuseServoStartWithoutLevel(SineProgram& p) {
  if (LevelAboutToDrive(p)) return false;
  const RunState& run = p.run;
  const float hz = run.RemoteFreqOn ? run.RemoteFreq : run.DriveFrequency;
  // A remote line held for Servo On gives it no more in this activation.
  RemoteServoEnded(p);
  const std::string words = "The profile holds no level at " + NumberWords(hz) + " Hz.: the servo was not started.";
  if (p.io.dialogs) p.io.dialogs->MessageBox(words, MsgButtons::Ok, MsgIcon::Warning);
  return true;
}

bool RefuseServoStartBeyondLimits(SineProgram& p) {
  const std::optional<LevelToDrive> drive = LevelAboutToDrive(p);
  if (!drive) return false;
  const std::optional<SineAbortCode> passed = SystemLimitPassed(p, drive->level, drive->hz);
  if (!passed) return false;
  RunState& run = p.run;
  if (run.ServoOn()) {
    // A start within a test (a jump): the test ends at rest, as the limit's
    // abort would end it a pass later, but before anything is driven there.
    run.AbortCode = AbortCodeValue(*passed);
    run.AbortText = AbortTextFor(run.AbortCode);
    run.DriveLevel = kAbortDrive;
    WriteCardRegisters(p);
    EndRun(p, RunEnd::AbortLimit);
  } else {
    // A remote line held for Servo On gives it no more in this activation.
    RemoteServoEnded(p);
  }
  const std::string words = LevelPastLimitWords(p, drive->level, drive->hz) + ": the servo was not started.";
  if (p.io.dialogs) p.io.dialogs->MessageBox(words, MsgButtons::Ok, MsgIcon::Warning);
  return true;
}

}  // namespace qtx::sine
