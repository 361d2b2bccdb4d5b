#pragma once
// Switching a program between English and metric units (factors in
// shared/core/units.h).
#include <functional>

#include "shared/core/profile_table.h"
#include "shared/core/units.h"

namespace qtx::setup {

// Where a program keeps its units code and its three system limits.
struct UnitsLayout {
  int unitsSlot;
  int maxAccelerationSlot;
  int maxVelocitySlot;
  int maxDisplacementSlot;
};

// The factor for one profile row's level (every row's ASD alike, or by the
// row's segment mode; 1 leaves it).
using LevelFactor = std::function<double(const ProfilePoint& row, const UnitFactors& f)>;

// Switches the units code to `target` (English or metric) and converts the
// levels of rows 0 to 64 and the three system limits. False, with nothing
// changed, when the code already is `target`. `toEnglish` gives the factors
// of the way back (kExactToEnglish undoes kToMetric).
bool ChangeUnits(TestSetupVector& setup, ProfileTable& profile, const UnitsLayout& layout,
                 float target, const LevelFactor& levelFactor,
                 const UnitFactors& toEnglish = kToEnglish);

// The level factor of a profile of ASD levels: every row's ASD.
double AsdLevelFactor(const ProfilePoint& row, const UnitFactors& f);

// How a program converts its profile levels: what ChangeUnits is given, and
// what its profile editor converts the levels typed but not yet updated with.
struct LevelUnits {
  LevelFactor levelFactor;
  UnitFactors toEnglish = kToEnglish;
};

// The factors that take values into the units `target` (English or metric).
const UnitFactors& FactorsInto(float target, const UnitFactors& toEnglish);

}  // namespace qtx::setup
