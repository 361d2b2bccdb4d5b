/*
 * Builds a RandomProgram on the shared fakes with a fixed start: zooms of 3, units 0, background
 * code 0, manual step 0.1, control mode 2, a four-row profile, 6 dB abort bands and three View
 * items checked. Tests then draw and count lines by the colours below.
 */
#pragma once
// A random program on the core test fakes, with the plot-related power-on
// settings and the default profile.
#include <cmath>

#include "random/core/live_plot.h"
#include "random/core/random_program.h"
#include "random/core/window_names.h"
#include "shared/testing/program_fakes.h"

namespace qtx::random {

struct PlotProgram : ProgramFakes {
  RandomProgram p;

  PlotProgram() {
    ConnectFakes(p.io);
    p.setup[XZoom] = 3;
    p.setup[YZoom] = 3;
    p.setup[Units] = 0;
    p.setup[PlotBackground] = 0;
    p.setup[ManualStep] = 0.1f;
    p.setup[ControlMode] = 2;
    p.setup[Ch1View] = 2;
    const float hz[] = {10, 100, 500, 2000};
    const float level[] = {0.001f, 0.1f, 0.1f, 0.001f};
    // Profile rows are numbered from 1, so rows 1 to 4 take the four points at 10, 100, 500 and
    // 2000 Hz.
    for (int i = 1; i <= 4; ++i) {
      p.setup.Profile[i].Frequency = hz[i - 1];
      p.setup.Profile[i].Level = level[i - 1];
    }
    for (auto& row : p.setup.Profile.rows) row.AbortDb = 6;
    p.run.LevelFactor = 1;
    p.run.ManualLevel = 1;
    p.run.DisplayChannel = 1;
    p.window.Check(names::kViewResponse[0], true);
    p.window.Check(names::kViewAbort, true);
    p.window.Check(names::kViewTransferInDrive, true);
  }
};

inline const Rgb kGrid = PaletteColor(3);
inline const Rgb kWhite{255, 255, 255};
inline const Rgb kBlack{0, 0, 0};
inline const Rgb kYellow{255, 255, 0};

// Used wherever bad profile values could push a line's ends to infinity or NaN.
inline bool Finite(const DrawRecord& r) {
  return std::isfinite(r.x1) && std::isfinite(r.y1) && std::isfinite(r.x2) && std::isfinite(r.y2);
}

}  // namespace qtx::random
