#pragma once
// What a road into a test (a menu item, key, button, spin button, number
// item, remote-file command or remote line) does to a test under way,
// declared beside its command: it ends the test with a reason (a number
// item: when its value changes; see RoadMoment), adjusts it with one kind of
// the program's RunChange, or needs nothing of it. A command that ends the
// test may then run a run of the program's own to its end within itself
// (ThenRunsWithin). The shared glue applies an end before
// the command's handler runs; the shared roads test checks every
// declaration against the stand-in card. Road has no default, so a command
// cannot be registered without one.
#include <cstddef>
#include <type_traits>
#include <variant>

namespace qtx {

enum class RoadEffect { EndsRun, AdjustsRun, NeedsNothing };

// When a road that ends a test does so: at its click, before its handler
// runs; or once the box it opens is answered with a change (a number typed,
// a file chosen, an address entered), before the change is made, so that a
// box cancelled, or answered with what is in force, leaves the test on. A
// command that acts on any answer has every answer for a change: Base
// Address sets the card up again, and so ends the test, even when cancelled.
enum class RoadMoment { AtClick, OnChange };

class Road {
 public:
  RoadEffect effect;
  RoadMoment moment = RoadMoment::AtClick;
  int reason = 0;   // EndsRun: the program's RunEnd
  int change = -1;  // AdjustsRun: the kind's index in the program's RunChange
  int within = -1;  // EndsRun: the end of the run the command then runs within itself; -1: none

  template <class End>
    requires std::is_enum_v<End>
  End Reason() const {
    return static_cast<End>(reason);
  }
  bool Ends() const { return effect == RoadEffect::EndsRun; }
  bool RunsWithin() const { return Ends() && within >= 0; }
  template <class End>
    requires std::is_enum_v<End>
  End WithinEnd() const {
    return static_cast<End>(within);
  }
  bool EndsAtClick() const { return Ends() && moment == RoadMoment::AtClick; }
  bool operator==(const Road&) const = default;
  // The same road, taken once its box is answered with a change.
  constexpr Road OnChange() const {
    Road r = *this;
    r.moment = RoadMoment::OnChange;
    return r;
  }
  // The same end, after which the command runs a run of the program's own
  // to its end before it returns (an equalisation at once, with no settling
  // wait), which ends for `done` when it finds what it looks for: the
  // window thread is the command's until then, so no road comes between.
  template <class End>
    requires std::is_enum_v<End>
  constexpr Road ThenRunsWithin(End done) const {
    Road r = *this;
    r.within = static_cast<int>(done);
    return r;
  }

 private:
  // Made only by the declarations below; with no default, a command row
  // that leaves its road out does not compile.
  constexpr Road(RoadEffect e, RoadMoment m, int r, int c) : effect(e), moment(m), reason(r), change(c) {}
  template <class End>
    requires std::is_enum_v<End>
  friend constexpr Road EndsRun(End reason);
  template <class End>
    requires std::is_enum_v<End>
  friend constexpr Road EndsRunOnChange(End reason);
  template <class Change, class Kind>
  friend constexpr Road AdjustsRunWith();
  friend constexpr Road NeedsNothingOfRun();
};

template <class End>
  requires std::is_enum_v<End>
constexpr Road EndsRun(End reason) {
  return {RoadEffect::EndsRun, RoadMoment::AtClick, static_cast<int>(reason), -1};
}
template <class End>
  requires std::is_enum_v<End>
constexpr Road EndsRunOnChange(End reason) {
  return {RoadEffect::EndsRun, RoadMoment::OnChange, static_cast<int>(reason), -1};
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
  return {RoadEffect::AdjustsRun, RoadMoment::AtClick, 0, road_detail::KindIndex<Kind, Change>::value};
}

constexpr Road NeedsNothingOfRun() { return {RoadEffect::NeedsNothing, RoadMoment::AtClick, 0, -1}; }
// Reads no differently for a test under way: a view, a box that only
// shows, a setting that the running test reads as it goes.
inline constexpr Road kNeedsNothing = NeedsNothingOfRun();

}  // namespace qtx
