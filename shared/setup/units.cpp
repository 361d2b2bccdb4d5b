/*
 * Converts a program's setup values and profile levels between English and metric units.
 * ChangeUnits writes the new units code, gets the factors from FactorsInto, and rescales each
 * profile row's level. It also rescales the three limits held in the setup slots that the layout
 * names.
 */
#include "shared/setup/units.h"

#include <cstddef>

namespace qtx::setup {

bool ChangeUnits(TestSetupVector& setup, ProfileTable& profile, const UnitsLayout& layout,
                 float target, const LevelFactor& levelFactor, const UnitFactors& toEnglish) {
  auto slot = [&](int i) -> float& { return setup[static_cast<std::size_t>(i)]; };
  // The early return comes before any write, so a repeated switch never scales the values twice.
  if (slot(layout.unitsSlot) == target) return false;
  slot(layout.unitsSlot) = target;
  const UnitFactors& f = FactorsInto(target, toEnglish);
  for (ProfilePoint& row : profile.rows) row.Level = Scaled(row.Level, levelFactor(row, f));
  slot(layout.maxAccelerationSlot) = Scaled(slot(layout.maxAccelerationSlot), f.acceleration);
  slot(layout.maxVelocitySlot) = Scaled(slot(layout.maxVelocitySlot), f.velocity);
  slot(layout.maxDisplacementSlot) = Scaled(slot(layout.maxDisplacementSlot), f.displacement);
  return true;
}

const UnitFactors& FactorsInto(float target, const UnitFactors& toEnglish) {
  return target == kMetricUnits ? kToMetric : toEnglish;
}

double AsdLevelFactor(const ProfilePoint&, const UnitFactors& f) { return f.asd; }

}  // namespace qtx::setup
