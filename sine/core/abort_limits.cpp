#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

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

float HighestLevelWithinSystemLimits(const SineProgram& p, float f) {
  const SineSetup& s = p.setup;
  const std::optional<LimitFactors> factors = LimitFactorsOf(s);
  if (!factors) return std::numeric_limits<float>::infinity();
  const float hz = std::max(f, kMinDriveFrequency);
  // As the readouts the abort check compares: the velocity of a level at
  // hz, and the displacement of that velocity.
  const float byAccel = s[MaxAcceleration] / factors->accel;
  const float byVel = s[MaxVelocity] / factors->vel * hz / kInchesPerSecondPerG;
  const float byDisp = s[MaxDisplacement] / factors->disp * hz / kMilsPerInchPerSecond * hz / kInchesPerSecondPerG;
  return std::min({byAccel, byVel, byDisp});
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

}  // namespace qtx::sine
