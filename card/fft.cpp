/*
 * Runs the card library's complex transform with kiss_fft, using one forward and one inverse plan
 * for each power of two from 1 to 2048 points. All the plans are built together the first time
 * AllPlans is reached and are freed at program exit. CardTransform checks the size and direction,
 * copies elements 1..n into scratch arrays, runs the plan and writes the result back, dividing by
 * n for the inverse.
 */
#include "card/fft.h"

#include <kiss_fft.h>

#include <array>
#include <cstdlib>

namespace qtx {

namespace {

constexpr int kMaxLog2 = 11;
static_assert((1 << kMaxLog2) == kCardTransformMaxPoints);

// One plan per size and direction, made once; the library may be called from
// a timer tick, so nothing is allocated per call.
class Plans {
 public:
  Plans() {
    for (int b = 0; b <= kMaxLog2; ++b) {
      forward_[b] = kiss_fft_alloc(1 << b, 0, nullptr, nullptr);
      inverse_[b] = kiss_fft_alloc(1 << b, 1, nullptr, nullptr);
    }
  }
  ~Plans() {
    for (int b = 0; b <= kMaxLog2; ++b) {
      kiss_fft_free(forward_[b]);
      kiss_fft_free(inverse_[b]);
    }
  }
  Plans(const Plans&) = delete;
  Plans& operator=(const Plans&) = delete;

  kiss_fft_cfg Get(int log2n, bool inverse) const { return inverse ? inverse_[log2n] : forward_[log2n]; }

 private:
  std::array<kiss_fft_cfg, kMaxLog2 + 1> forward_{};
  std::array<kiss_fft_cfg, kMaxLog2 + 1> inverse_{};
};

const Plans& AllPlans() {
  static const Plans plans;
  return plans;
}

int Log2OfPowerOfTwo(std::int32_t n) {
  // A power of two has a single bit set, so n & (n - 1) is 0 only for those: 1024 gives b = 10,
  // while 1000 or 0 gives -1.
  if (n < 1 || n > kCardTransformMaxPoints || (n & (n - 1)) != 0) return -1;
  int b = 0;
  while ((1 << b) < n) ++b;
  return b;
}

}  // namespace

bool CardTransform(float* re, float* im, std::int32_t n, std::int32_t direction) {
  const int log2n = Log2OfPowerOfTwo(n);
  if (log2n < 0 || (direction != 1 && direction != -1) || re == nullptr || im == nullptr) return false;
  const kiss_fft_cfg cfg = AllPlans().Get(log2n, direction == -1);
  if (cfg == nullptr) return false;

  std::array<kiss_fft_cpx, kCardTransformMaxPoints> in;
  std::array<kiss_fft_cpx, kCardTransformMaxPoints> out;
  for (std::int32_t j = 0; j < n; ++j) {
    in[j].r = re[j + 1];
    in[j].i = im[j + 1];
  }
  kiss_fft(cfg, in.data(), out.data());
  // kiss_fft leaves its inverse unscaled, so dividing by n here is what makes forward then inverse
  // give the input back.
  const float scale = direction == -1 ? 1.0f / static_cast<float>(n) : 1.0f;
  for (std::int32_t k = 0; k < n; ++k) {
    re[k + 1] = out[k].r * scale;
    im[k + 1] = out[k].i * scale;
  }
  return true;
}

}  // namespace qtx
