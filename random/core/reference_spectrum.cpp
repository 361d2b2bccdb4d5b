// Reference spectrum, start drive and profile rms: the profile's breakpoints
// turned into 200 analysis lines, the drive's starting shape, and the warnings
// for a profile outside the analysis range or the shaker system's limits.
#include <cmath>

#include "random/core/random_core.h"
#include "random/core/signal_chain.h"

namespace qtx::random {
namespace {

constexpr int kProfileRowsRead = 32;
constexpr float kReferenceFloor = 0.0001f;

void Warn(RandomProgram& p, const char* text) {
  if (p.io.dialogs != nullptr) p.io.dialogs->MessageBox(text);
}

}  // namespace

// Example: rows 1 to 3 filled and row 4 at 0 Hz give 3, whatever rows 5 on hold.
int UsedProfileRows(const ProfileTable& profile) {
  // A row with no positive frequency or level has no logarithm: like the
  // plot, the reference ends the profile there.
  int n = 0;
  while (n < kProfileRowsRead && profile[n + 1].Frequency > 0 && profile[n + 1].Level > 0) ++n;
  return n;
}

void BuildReferenceSpectrum(RandomProgram& p) {
  RandomSignals& s = p.signals;
  const ProfileTable& profile = p.setup.Profile;
  s.FreqScale = static_cast<float>(std::pow(2.0, p.setup[FrequencyRange] - 1.0));
  s.ReferenceSum = 0;
  s.ReferenceSpectrum[0] = kReferenceFloor;
  const int rows = UsedProfileRows(profile);
  const bool metric = p.setup[Units] == kMetricUnits;

  for (int i = 1; i <= 255; ++i) {
    float line = kReferenceFloor;
    const float f = static_cast<float>(i) * 2.5f * s.FreqScale;
    // Neighbouring rows form half-open segments. With fewer than two rows, no line is set, and
    // where segments overlap, the last matching one wins.
    for (int j = 1; j + 1 <= rows; ++j) {
      const ProfilePoint& from = profile[j];
      const ProfilePoint& to = profile[j + 1];
      if (from.Frequency <= f && f < to.Frequency) {
        const float slope = static_cast<float>(std::log(static_cast<double>(to.Level) / from.Level) /
                                               std::log(static_cast<double>(to.Frequency) / from.Frequency));
        // 0.434, not 1 / ln 10: the line sits a hair below straight log-log.
        const float x = static_cast<float>(0.434 * std::log(static_cast<double>(f) / from.Frequency));
        // The level follows a power law from the segment's lower row, and the line holds 100 times
        // the level's square root, so a flat 0.04 gives 20.
        line = static_cast<float>(100.0 * std::sqrt(std::pow(10.0, static_cast<double>(slope) * x) * from.Level));
      }
    }
    if (i > 199) line = kReferenceFloor;
    if (metric) line = static_cast<float>(line * 0.102);
    s.ReferenceSpectrum[static_cast<std::size_t>(i)] = line;
    s.ReferenceSum += line;
  }
  // A first line above 3.16 is cut by 0.7: 10 becomes 7.
  if (s.ReferenceSpectrum[1] > 3.16f) s.ReferenceSpectrum[1] = static_cast<float>(s.ReferenceSpectrum[1] * 0.7);
  ResetDriveSpectrum(p);
}

void ResetDriveSpectrum(RandomProgram& p) {
  RandomSignals& s = p.signals;
  s.DriveSpectrum[0] = 0;
  // The tilt raises the start drive towards the top of the band, where the
  // shaker's response usually falls.
  for (int i = 1; i <= 199; ++i) {
    float d = s.ReferenceSpectrum[static_cast<std::size_t>(i)];
    if (i == 1) d = static_cast<float>(d * 0.9);
    if (i >= 20) d = static_cast<float>(d * (1 + 0.006 * (i - 20)));
    if (i >= 60 && s.FreqScale != 1) d = static_cast<float>(d * (1 + 0.004 * (i - 60)));
    s.DriveSpectrum[static_cast<std::size_t>(i)] = d;
  }
}

void ComputeProfileRms(RandomProgram& p) {
  const RandomSignals& s = p.signals;
  const float scale = s.FreqScale;
  float accel = 0, vel = 0, disp = 0;
  for (int i = 1; i <= 199; ++i) {
    const double r = s.ReferenceSpectrum[static_cast<std::size_t>(i)];
    const double f = static_cast<double>(i) * 2.5 * scale;
    const double amplitude = std::sqrt(r * r * scale);
    // r² × 0.00025 is 2.5 × level, so each line adds its level × its width 2.5 × scale: a flat
    // 0.01 over 199 lines at scale 1 gives √4.975 ≈ 2.23.
    accel = static_cast<float>(accel + r * r * scale * 0.00025);
    const double v = 0.97091 * amplitude / f;
    vel = static_cast<float>(vel + v * v);
    // Dividing by f and by f² makes the lowest lines weigh most in velocity and displacement; both
    // readouts are three times the root sum of squares.
    const double d = 309.048 * amplitude / (f * f);
    disp = static_cast<float>(disp + d * d);
  }
  p.live.ProfileRms = std::sqrt(accel);
  p.live.ReferenceVel = 3 * std::sqrt(vel);
  p.live.ReferenceDisp = 3 * std::sqrt(disp);
}

// Compares the readouts ComputeProfileRms left, which carry no level factor, so it must run after
// that.
void CheckProfileLimits(RandomProgram& p) {
  UpdateStatusPanel(p);
  const float scale = p.signals.FreqScale;
  const float lowest = 2.5f * scale;
  const float highest = 500.0f * scale;
  for (int i = 1; i <= kProfileRowsRead; ++i) {
    const float f = p.setup.Profile[i].Frequency;
    // All 32 rows are checked, not only the used ones, and each row out of range warns on its own.
    if (!(f > 0)) continue;
    if (f < lowest) Warn(p, "Illegal Frequency- Too Low");
    if (f > highest) Warn(p, "Illegal Frequency- Too High");
  }
  float disp = p.live.ReferenceDisp, vel = p.live.ReferenceVel, accel = p.live.ProfileRms;
  if (p.setup[Units] == kMetricUnits) {
    disp = Scaled(disp, kToMetric.displacement);
    vel = Scaled(vel, kToMetric.velocity);
    accel = Scaled(accel, kToMetric.acceleration);
  } else if (p.setup[Units] != kEnglishUnits) {
    // Units of neither kind skip the system limit checks.
    return;
  }
  if (disp > p.setup[MaxDisplacement]) Warn(p, " D > System D Limit ");
  if (vel > p.setup[MaxVelocity]) Warn(p, " V > System V Limit ");
  if (accel > p.setup[MaxAcceleration]) Warn(p, " A > System A Limit ");
}

}  // namespace qtx::random
