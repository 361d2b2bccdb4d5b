// Drive filter synthesis: the drive spectrum turned by a 512-point inverse
// transform, a taper and a scaling into the 256 taps the card's drive filter
// takes (one half of a symmetric, zero-phase filter), on a schedule that thins
// out as the averages grow.
#include <algorithm>
#include <cmath>

#include "card/card_registers.h"
#include "random/core/random_core.h"
#include "random/core/signal_chain.h"
#include "shared/core/numbers.h"

namespace qtx::random {
namespace {

constexpr int kFilterPoints = 512;
constexpr float kTapLimit = 24000.0f;

void SynthesizeFilterTaps(RandomProgram& p) {
  RandomSignals& s = p.signals;
  float* re = s.FftReal.data();
  float* im = s.FftImag.data();
  // The drive lines as a one-sided, zero-phase spectrum on points 0..255.
  re[0] = 0;
  for (int i = 0; i < kFilterPoints; ++i) {
    re[i + 1] = i < kAnalysisLines ? s.DriveSpectrum[static_cast<std::size_t>(i)] : 0.0f;
    im[i + 1] = 0;
  }
  p.io.card->TBFFTDLL(re, im, kFilterPoints, -1);
  std::copy(re + 1, re + kFilterPoints + 1, re);
  std::copy(im + 1, im + kFilterPoints + 1, im);

  // The taper quietens the points around the filter's far end (255, 256),
  // where the half filter is cut.
  float peak = 0, sum = 0;
  for (int i = 0; i < kFilterPoints; ++i) {
    float x = re[i];
    if (i >= 156 && i <= 255) x = static_cast<float>(x * (std::sin((256 - i) / 70.0) + 0.05));
    if (i >= 256 && i <= 355) x = static_cast<float>(x * (std::sin((i - 255) / 70.0) + 0.05));
    re[i] = x;
    peak = std::max(peak, std::fabs(x));
    sum += std::fabs(x);
  }
  // A spread-out response gets smaller taps, so the filtered noise keeps its
  // headroom in the card's arithmetic.
  float scale = peak > 0 ? static_cast<float>(0.25 * std::pow(static_cast<double>(sum) / peak, 0.8)) : 1.0f;
  if (scale < 1) scale = 1;
  const float divisor = scale * peak;
  for (int i = 0; i < kFilterTaps; ++i) {
    double tap = 0;
    if (peak > 0) {
      const float quotient = re[i] * kTapLimit / divisor;
      tap = std::clamp(IntFloor(quotient), -double{kTapLimit}, double{kTapLimit});
    }
    s.DriveFilterCoefficients[static_cast<std::size_t>(i)] = RoundToInt16(tap);
  }
}

}  // namespace

bool FilterRebuildDue(int loopCount) {
  return (loopCount <= 1 || loopCount % 8 == 7) && (loopCount <= 100 || loopCount % 16 == 15) &&
         (loopCount <= 200 || loopCount % 32 == 31);
}

void UpdateDriveFilter(RandomProgram& p) {
  if (!p.run.EqualizeOn && TestUnderWay(p)) return;  // Hold: the card keeps its filter
  const bool equalizing = p.run.EqualizeOn;
  if (equalizing && !FilterRebuildDue(p.run.LoopCount)) return;
  if (equalizing && p.run.LoopCount > 1) {
    ComputeControlSpectrum(p);
    EqualizeDriveSpectrum(p);
  }
  if (p.io.card == nullptr) return;
  SynthesizeFilterTaps(p);
  const std::int32_t registers = RegisterAddress(p.card.CardBaseAddress);
  p.io.card->LOADFILTER(registers, p.signals.DriveFilterCoefficients.data(), kFilterLoadCount);
  WriteRegister(*p.io.card, registers, CardRegister::SampleClock, p.card.SampleClockCode);
}

}  // namespace qtx::random
