/*
 * Reads summed spectra at display lines; every index goes through At, so a negative or
 * past-the-end line reads as 0 instead of faulting.
 */
#include "random/core/plot_lines.h"

#include "shared/core/numbers.h"

namespace qtx::random {

namespace {

double At(std::span<const float> values, double index) {
  const std::int32_t i = RoundToInt32(index);
  return (i >= 0 && static_cast<std::size_t>(i) < values.size()) ? values[static_cast<std::size_t>(i)] : 0.0;
}

}  // namespace

bool OddDisplayLine(double k) { return (RoundToInt32(k) & 1) != 0; }

double ThreeLineSum(std::span<const float> sum, double k) { return At(sum, k - 1) + At(sum, k) + At(sum, k + 1); }

double DriveAtDisplayLine(std::span<const float> drive, double k, double evenWeight) {
  if (OddDisplayLine(k)) return At(drive, (k + 1) / 2) + At(drive, (k - 1) / 2);
  return evenWeight * (At(drive, k / 2 - 1) + At(drive, k / 2) + At(drive, k / 2 + 1));
}

}  // namespace qtx::random
