#pragma once
// The signal arrays of the random controller's chain (acquisition, reference,
// equalisation, drive filter), allocated once with the program.
#include <array>
#include <cstdint>

namespace qtx::random {

struct RandomSignals {
  // Filled in by the signal chain.
};

}  // namespace qtx::random
