#include "sine/core/sine_core.h"

namespace qtx::sine {

namespace {

// Peak acceleration in g of a displacement (mils pk-pk, mm pk-pk) or a
// velocity (in/s, cm/s peak) at f.
constexpr float kMilsPerG = 19560.0f;
constexpr float kMmPerG = 496.0f;
constexpr float kCmPerSecondPerG = 156.0f;
constexpr float kTwoPi = 6.28f;

}  // namespace

std::optional<float> SegmentAccel(float mode, float level, float f, float units) {
  const bool english = units == kEnglishUnits;
  if (!english && units != kMetricUnits) return std::nullopt;
  if (mode == kAcceleration) return english ? level : level / kMetresPerSecondSquaredPerG<float>;
  if (mode == kDisplacement) return f * f * level / (english ? kMilsPerG : kMmPerG);
  if (mode == kVelocity) return f * level / (english ? kInchesPerSecondPerG : kCmPerSecondPerG);
  if (mode == kLevelPerRadian) {
    if (!(f > 0)) return std::nullopt;
    return english ? level / (f * kTwoPi) : level / (kTwoPi * kMetresPerSecondSquaredPerG<float> * f);
  }
  return std::nullopt;
}

namespace {

// The search of the profile at f: the first row that converts (its segment
// holds f, or it reaches the upper limit and f stands there, and it is no
// gap row), and the mode of the last segment met, gap rows included.
struct SegmentFound {
  const ProfilePoint* row = nullptr;
  std::optional<float> mode;
};

SegmentFound FindSegment(const SineProgram& p, float f) {
  const ProfileTable& profile = p.setup.Profile;
  const float upper = p.setup[UpperFreqLimit];
  SegmentFound found;
  for (int i = 1; i <= kSearchedRows; ++i) {
    const ProfilePoint& row = profile[i];
    const bool inSegment = row.Frequency <= f && f < profile[i + 1].Frequency;
    // The row that reaches the upper limit also covers a frequency at or
    // beyond it.
    const bool atTop = row.Frequency >= upper && f >= upper;
    if (inSegment || atTop) found.mode = row.Mode;
    if ((inSegment || atTop) && row.Frequency != 0 && row.Level != 0) {
      found.row = &row;
      return found;
    }
    if (row.Frequency >= upper) return found;
  }
  return found;
}

}  // namespace

std::optional<float> ProfileAccelAt(const SineProgram& p, float f) {
  const SegmentFound found = FindSegment(p, f);
  if (!found.row) return std::nullopt;
  return SegmentAccel(found.row->Mode, found.row->Level, f, p.setup[Units]);
}

void ComputeReferenceLevel(SineProgram& p) {
  // In Manual control the reference is the manual level, set by commands.
  if (p.setup[ControlMode] == kManualControl) return;
  const float f = p.run.DriveFrequency;
  const SegmentFound found = FindSegment(p, f);
  if (found.mode) p.run.CurrentSegmentMode = *found.mode;
  if (!found.row) return;
  const ProfilePoint& row = *found.row;
  if (const auto accel = SegmentAccel(row.Mode, row.Level, f, p.setup[Units])) p.live.ProfileAccel = *accel;
  p.run.ReferenceLevel = p.run.ServoOn() ? p.run.LevelFactor * p.live.ProfileAccel : kServoOffReference;
}

}  // namespace qtx::sine
