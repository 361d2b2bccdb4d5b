#pragma once
// The abort codes the three controller programs share: the reason an abort
// left in AbortCode (0 none). Each program has its own texts for them, and
// the random program one more code (spectral limits).
namespace qtx {

enum AbortCodeValue : int {
  kOpenLoop = 1,
  kAccelLimit = 2,
  kDispLimit = 3,
  kVelLimit = 4,
  kOverTest = 5,
  kUnderTest = 6,
  kLowGain = 7,
};

}  // namespace qtx
