#pragma once
// State of the live plot (axes, zoom, cursor) kept between drawing passes.

namespace qtx::random {

struct PlotState {
  float SpectrumDisplayScale = 0;
  int YDecades = 0;
};

}  // namespace qtx::random
