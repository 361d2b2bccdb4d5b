#pragma once
// English and metric units. The factors are the ones the programs have
// always used; they are not exact inverses (0.0104 x 96.16 = 1.000064,
// 0.102 x 9.807 = 1.000314), and stored profiles were converted with them,
// so they stay as they are.
#include <functional>

#include "shared/core/profile_table.h"

namespace qtx::setup {

struct UnitFactors {
  double asd;           // g^2/Hz <-> (m/s^2)^2/Hz
  double acceleration;  // g <-> m/s^2
  double velocity;      // in/s <-> cm/s
  double displacement;  // mils <-> mm
};

inline constexpr UnitFactors kToMetric{96.16, 9.807, 2.54, 0.0254};
inline constexpr UnitFactors kToEnglish{0.0104, 0.102, 0.3937, 39.37};

// Units codes of the Units slot.
inline constexpr float kEnglishUnits = 0;
inline constexpr float kMetricUnits = 1;

// Where a program keeps its units code and its three system limits.
struct UnitsLayout {
  int unitsSlot;
  int maxAccelerationSlot;
  int maxVelocitySlot;
  int maxDisplacementSlot;
};

// The factor for one profile row's level (the random program scales every
// row's ASD, the sine program by the row's segment mode; 1 leaves it).
using LevelFactor = std::function<double(const ProfilePoint& row, const UnitFactors& f)>;

// The product of a single-precision setting and a factor, stored back as a
// single, as the old programs did.
inline float Scaled(float value, double factor) { return static_cast<float>(value * factor); }

// Switches the units code to `target` (English or metric) and converts the
// levels of rows 0 to 64 and the three system limits. False, with nothing
// changed, when the code already is `target`.
bool ChangeUnits(TestSetupVector& setup, ProfileTable& profile, const UnitsLayout& layout,
                 float target, const LevelFactor& levelFactor);

// The random program's level factor: every row's ASD.
double AsdLevelFactor(const ProfilePoint& row, const UnitFactors& f);

}  // namespace qtx::setup
