#pragma once
// What the live plot and the printed report read of the summed spectra at a
// display line k: the summed responses stand on display lines (1.25 x
// FreqScale Hz apart), the drive's analysis lines on every second one. A
// fractional k forms its indices rounded, halves to even; a line past either
// end of an array reads as 0.
#include <span>

namespace qtx::random {

bool OddDisplayLine(double k);
// Lines k - 1, k and k + 1 of a summed spectrum added: the three-line
// smoothing of every response curve.
double ThreeLineSum(std::span<const float> sum, double k);
// The drive's analysis lines around display line k: the two neighbours of
// an odd line added, the three around an even one added and weighted by
// `evenWeight` (the live plot and the report weigh them 0.67 for the drive
// curve and 0.33 for the transfer function's mean drive).
double DriveAtDisplayLine(std::span<const float> drive, double k, double evenWeight);

}  // namespace qtx::random
