#pragma once
// Profiles at the edges of what a program's profile checks accept: from a
// starting profile, one variant per setting at each end of its bounds (the
// largest single-precision value where a bound is open, a repaired value
// where the box repairs it), one per code of each coded setting, points at
// the ends of their limits, and one per setting and per field of the first
// points and of point 32 at each of kFieldValues. Only variants that the
// checks accept are kept: what a program accepts must then run, redraw,
// save and export, with every bounded setting as its box keeps it.
// Header-only: its users link the shared setup library.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "shared/setup/profile_file.h"

namespace qtx::testing_support {

struct EdgeProfile {
  std::string what;
  setup::ProfileFileContent content;
};

namespace detail {

// The value nearest the bound on its inside that the file's seven digits
// keep: an open bound is left by a hundred-thousandth of the value.
inline float Inside(const setup::Bound& bound, bool lower) {
  const double step = std::max(std::fabs(bound.value), 1.0) * 1e-5;
  if (bound.inclusive) return static_cast<float>(bound.value);
  return static_cast<float>(lower ? bound.value + step : bound.value - step);
}

inline std::vector<float> EdgesOf(const setup::NumberEntry& entry) {
  std::vector<float> edges;
  edges.push_back(entry.lower ? Inside(*entry.lower, true) : -FLT_MAX);
  edges.push_back(entry.upper ? Inside(*entry.upper, false) : FLT_MAX);
  if (entry.repair) {
    edges.push_back(entry.repair->when == setup::Repair::When::Equal ? entry.repair->threshold : -FLT_MAX);
  }
  return edges;
}

}  // namespace detail

// What a hand-made or damaged file may hold in any field: 0, a negative, the
// smallest and the largest single, a fraction and the most negative single.
inline constexpr float kFieldValues[] = {0, -5, 1e-45f, FLT_MAX, 1.5f, -FLT_MAX};

// The bounded settings of `setup` that an opened profile left other than
// their boxes keep them (out of bounds, or a repair still due): each one a
// protection that may not act.
inline std::vector<std::string> SettingsTheBoxesWouldNotKeep(const TestSetupVector& setup,
                                                             const setup::ProfileChecks& checks) {
  std::vector<std::string> bad;
  const bool metric = setup[22] == 1;
  for (const setup::BoundedSlot& bounded : checks.slots) {
    const setup::NumberEntry* entry = metric && bounded.metricEntry ? bounded.metricEntry : bounded.entry;
    const setup::NumberEntry bounds = setup::BoundsOnOpen(*entry, metric);
    const float value = setup[static_cast<std::size_t>(bounded.slot)];
    // A 0 that stands for "none" is kept as it stands.
    if (value == 0 && std::ranges::find(checks.noneAtZero, bounded.slot) != checks.noneAtZero.end()) continue;
    if (!setup::WithinBounds(bounds, value) || setup::RepairedValue(bounds, value) != value) {
      bad.push_back(std::string(bounded.name) + " " + std::to_string(value));
    }
  }
  return bad;
}

inline std::vector<EdgeProfile> EdgeProfiles(const setup::ProfileFileContent& start,
                                             const setup::ProfileChecks& checks) {
  std::vector<EdgeProfile> variants;
  const auto keep = [&](std::string what, setup::ProfileFileContent content) {
    if (!setup::CheckProfileContent(content, checks)) variants.push_back({std::move(what), std::move(content)});
  };
  for (const setup::BoundedSlot& bounded : checks.slots) {
    for (const setup::NumberEntry* entry : {bounded.entry, bounded.metricEntry}) {
      if (!entry) continue;
      for (const float edge : detail::EdgesOf(*entry)) {
        setup::ProfileFileContent c = start;
        c.setup[static_cast<std::size_t>(bounded.slot)] = edge;
        if (entry == bounded.metricEntry) c.setup[22] = 1;
        keep(std::string(bounded.name) + " " + std::to_string(edge), std::move(c));
      }
    }
  }
  for (const setup::CodedSlot& coded : checks.codes) {
    for (const float code : coded.codes) {
      setup::ProfileFileContent c = start;
      c.setup[static_cast<std::size_t>(coded.slot)] = code;
      keep(std::string(coded.name) + " " + std::to_string(code), std::move(c));
    }
  }
  for (const setup::OrderedSlots& pair : checks.ordered) {
    // The two as close together as they may be.
    setup::ProfileFileContent c = start;
    const float high = c.setup[static_cast<std::size_t>(pair.high)];
    c.setup[static_cast<std::size_t>(pair.low)] = high * (1 - 1e-5f);
    keep(std::string(pair.lowName) + " just below " + std::string(pair.highName), std::move(c));
  }
  if (checks.points) {
    const setup::PointLimits& limits = *checks.points;
    std::vector<float> modes = limits.modes;
    if (modes.empty()) modes.push_back(start.profile[1].Mode);
    for (const float mode : modes) {
      for (int row : {1, 2}) {
        setup::ProfileFileContent c = start;
        ProfilePoint& point = c.profile[row];
        point.Frequency = static_cast<float>(limits.highestFrequency);
        point.Level = static_cast<float>(limits.highestLevel);
        point.AbortDb = static_cast<float>(limits.highestAbortDb);
        point.Mode = mode;
        const std::string where = "point " + std::to_string(row) + " of mode " + std::to_string(mode);
        keep(where + " at its highest", c);
        point.Frequency = start.profile[row].Frequency;
        keep(where + " at its highest level", c);
        point.Level = FLT_MIN;
        point.AbortDb = FLT_MIN;
        keep(where + " at its lowest", std::move(c));
      }
    }
    for (const float mode : limits.modes) {
      setup::ProfileFileContent c = start;
      for (int row = 1; row < setup::ProfileGrid::kRows; ++row) c.profile[row].Mode = mode;
      keep("every point of mode " + std::to_string(mode), std::move(c));
    }
  }
  for (const float value : kFieldValues) {
    for (int slot = 1; slot < static_cast<int>(start.setup.size()); ++slot) {
      setup::ProfileFileContent c = start;
      c.setup[static_cast<std::size_t>(slot)] = value;
      keep("setting " + std::to_string(slot) + " at " + std::to_string(value), std::move(c));
    }
    for (const int row : {1, 2, 32}) {
      const std::pair<const char*, float ProfilePoint::*> fields[] = {{"frequency", &ProfilePoint::Frequency},
                                                                      {"mode", &ProfilePoint::Mode},
                                                                      {"level", &ProfilePoint::Level},
                                                                      {"abort band", &ProfilePoint::AbortDb},
                                                                      {"spare", &ProfilePoint::Spare}};
      for (const auto& [name, field] : fields) {
        setup::ProfileFileContent c = start;
        c.profile[row].*field = value;
        keep(std::string(name) + " of point " + std::to_string(row) + " at " + std::to_string(value), std::move(c));
      }
    }
  }
  return variants;
}

}  // namespace qtx::testing_support
