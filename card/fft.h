#pragma once
#include <cstdint>

namespace qtx {

// The card library's transform, shared by the stand-in library and the
// recording card so that both answer alike.
//
// Works in place on elements 1..n of `re` and `im` (the callers keep their
// arrays with an unused element 0, which is never touched). `direction` 1 is
// the forward transform, unscaled: X[k] = sum_j x[j] exp(-2 pi i j k / n).
// `direction` -1 is the inverse divided by n, so forward then inverse gives
// the input back. n must be a power of two from 1 to kCardTransformMaxPoints;
// any other n or direction leaves the arrays as they are and returns false.
inline constexpr std::int32_t kCardTransformMaxPoints = 2048;

bool CardTransform(float* re, float* im, std::int32_t n, std::int32_t direction);

}  // namespace qtx
