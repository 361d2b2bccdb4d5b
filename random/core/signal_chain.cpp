/*
 * Keeps the channel averages and roles that acquisition and scaling read; channel 1's loop count
 * lives in the run state, so ClearSignalAverages also zeroes the counter the status panel shows.
 */
#include "random/core/signal_chain.h"

#include <algorithm>

namespace qtx::random {

// c runs 1 to 4; channels 2 to 4 index their array by channel number.
int& ChannelLoopCount(RandomProgram& p, int c) {
  return c == 1 ? p.run.LoopCount : p.signals.OtherChannelLoopCount[static_cast<std::size_t>(c)];
}

void ClearSignalAverages(RandomProgram& p) {
  RandomSignals& s = p.signals;
  for (int c = 1; c <= 4; ++c) {
    auto& sum = s.ResponseSum[static_cast<std::size_t>(c)];
    std::fill(sum.begin(), sum.begin() + 512, 0.0f);
    ChannelLoopCount(p, c) = 0;
    s.ChannelRmsTotal[static_cast<std::size_t>(c)] = 0;
  }
  std::fill(s.ErrorSpectrum.begin(), s.ErrorSpectrum.begin() + 200, 0.0f);
  s.Ch1MagnitudeTotal = 1;
  s.Ch1MeanMagnitude = 1;
}

int ChannelScaleSetting(const RandomSetup& setup, int c) {
  return setup[Ch1Control + c - 1] == kMonitorChannel ? 1 : 2;
}

int ControlChannels(const RandomSetup& setup, std::array<int, 4>& channels) {
  int n = 0;
  for (int c = 1; c <= 4; ++c) {
    if (setup[Ch1Control + c - 1] == kControlChannel) channels[static_cast<std::size_t>(n++)] = c;
  }
  // With no control channel, channel 1 controls.
  if (n == 0) channels[static_cast<std::size_t>(n++)] = 1;
  return n;
}

}  // namespace qtx::random
