#pragma once
// What a road into a test (a menu item, key, button, spin button, number
// item, remote-file command or remote line) does to a test under way,
// declared beside its command: it ends the test with a reason (a number
// item: when its value changes), adjusts it with one kind of the program's
// RunChange, or needs nothing of it. The shared glue applies an end before
// the command's handler runs; the shared roads test checks every
// declaration against the stand-in card. Road has no default, so a command
// cannot be registered without one.
#include <cstddef>
#include <type_traits>
#include <variant>

namespace qtx {

enum class RoadEffect { EndsRun, AdjustsRun, NeedsNothing };

struct Road {
  RoadEffect effect;
  int reason = 0;   // EndsRun: the program's RunEnd
  int change = -1;  // AdjustsRun: the kind's index in the program's RunChange

  template <class End>
    requires std::is_enum_v<End>
  End Reason() const {
    return static_cast<End>(reason);
  }
  bool operator==(const Road&) const = default;
};

template <class End>
  requires std::is_enum_v<End>
constexpr Road EndsRun(End reason) {
  return {RoadEffect::EndsRun, static_cast<int>(reason), -1};
}

namespace road_detail {
template <class Kind, class Variant>
struct KindIndex;
template <class Kind, class... Kinds>
struct KindIndex<Kind, std::variant<Kinds...>> {
  static constexpr int Find() {
    constexpr bool is[] = {std::is_same_v<Kind, Kinds>...};
    for (std::size_t i = 0; i < sizeof...(Kinds); ++i) {
      if (is[i]) return static_cast<int>(i);
    }
    return -1;
  }
  static constexpr int value = Find();
  static_assert(value >= 0, "not a kind of this RunChange");
};
}  // namespace road_detail

// A program names its own: `template <class Kind> inline constexpr Road
// kAdjusts = AdjustsRunWith<RunChange, Kind>();`
template <class Change, class Kind>
constexpr Road AdjustsRunWith() {
  return {RoadEffect::AdjustsRun, 0, road_detail::KindIndex<Kind, Change>::value};
}

inline constexpr Road kNeedsNothing{RoadEffect::NeedsNothing, 0, -1};

}  // namespace qtx
