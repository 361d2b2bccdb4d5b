#pragma once
// What a road into a test (a menu item, key, button, spin button, number
// item, remote-file command or remote line) does to a test under way,
// declared beside its command: it ends the test with a reason of the
// program's RunEnd, adjusts it with one kind of the program's RunChange, or
// needs nothing of it. The declaration is what carries the road out: the
// shared glue (test_run.h) takes the end and sends the adjustment, and the
// shared roads test checks every declaration against the stand-in card.
//
// A road is a Road<RunEnd, RunChange> of its program (each program names
// its own `Road` in its run header), made only by the declarations below,
// each of which names the program's own types: an end of another program,
// or a kind that is not one of the program's RunChange, does not compile.
// Road has no default, so a command cannot be registered without one.
#include <any>
#include <concepts>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace qtx {

enum class RoadEffect { EndsRun, AdjustsRun, NeedsNothing };

// When a road does so: at its click, before its handler runs (an end;
// an adjustment is sent once the handler has made its change); or once
// what it changes differs from what is in force: for a radio item, the item
// is not the one in force (read from the program's marks, before the
// handler); for a box (a number typed, a file chosen, an address entered),
// once it is answered with a change, before the change is made, so that a
// box cancelled, or answered with what is in force, leaves the test on. A
// command that acts on any answer has every answer for a change: Base
// Address sets the card up again, and so ends the test, even when cancelled.
enum class RoadMoment { AtClick, OnChange };

// With which values the run's own later effect of a road comes (RoadLater):
// any value, or only one raised or lowered from what is in force.
enum class RoadValue { Any, Raised, Lowered };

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

// A kind that carries no value: the glue sends it as it is.
template <class Change, class Kind>
Change Send() {
  return Change{Kind{}};
}
}  // namespace road_detail

// ---- the declarations, each naming the program's own types

template <class End>
  requires std::is_enum_v<End>
struct EndDeclaration {
  End reason;
  RoadMoment moment = RoadMoment::AtClick;
  std::optional<End> within{};
  bool answered = false;
  // The same end, taken once what the road changes differs from what is in
  // force (RoadMoment).
  constexpr EndDeclaration OnChange() const {
    EndDeclaration d = *this;
    d.moment = RoadMoment::OnChange;
    return d;
  }
  // The same end, taken once the command's handler finds the change it
  // makes (AnswerChanges), whether the command is a radio item or not: a
  // file read whole, a choice not refused, a stage in which there is a run
  // to end. The marks are not read.
  constexpr EndDeclaration OnAnswer() const {
    EndDeclaration d = OnChange();
    d.answered = true;
    return d;
  }
  // The same end, after which the command runs a run of the program's own
  // to its end before it returns (an equalisation at once, with no settling
  // wait), which ends for `done` when it finds what it looks for: the
  // window thread is the command's until then, so no road comes between.
  constexpr EndDeclaration ThenRunsWithin(End done) const {
    EndDeclaration d = *this;
    d.within = done;
    return d;
  }
};

template <class Change>
struct AdjustDeclaration {
  int kind;
  // Null for a kind with values, which the handler builds and hands back.
  Change (*send)();
  RoadMoment moment = RoadMoment::AtClick;
  // The same adjustment, sent only once what the road changes differs from
  // what is in force.
  constexpr AdjustDeclaration OnChange() const {
    AdjustDeclaration d = *this;
    d.moment = RoadMoment::OnChange;
    return d;
  }
};

struct NothingDeclaration {};

// Needs nothing at the road: the run reads what it changed as it goes and,
// in `stage` (the program's roads test's name of a stage of its run; null:
// any) and with a value as `value` says, itself ends or adjusts as `later`
// declares at its next step (the next tick, pass or pulse).
template <class Later>
struct LaterDeclaration {
  Later later;
  RoadValue value = RoadValue::Any;
  const char* stage = nullptr;
};

template <class End>
  requires std::is_enum_v<End>
constexpr EndDeclaration<End> EndsRun(End reason) {
  return {reason};
}
template <class End>
  requires std::is_enum_v<End>
constexpr EndDeclaration<End> EndsRunOnChange(End reason) {
  return EndsRun(reason).OnChange();
}

// A program names its own: `template <class Kind> inline constexpr auto
// kAdjusts = AdjustsRunWith<RunChange, Kind>();`
template <class Change, class Kind>
constexpr AdjustDeclaration<Change> AdjustsRunWith() {
  Change (*send)() = nullptr;
  if constexpr (std::is_empty_v<Kind>) send = road_detail::Send<Change, Kind>;
  return {road_detail::KindIndex<Kind, Change>::value, send};
}

constexpr NothingDeclaration NeedsNothingOfRun() { return {}; }
// Reads no differently for a test under way: a view, a box that only
// shows, a setting that the running test reads as it goes.
inline constexpr NothingDeclaration kNeedsNothing = NeedsNothingOfRun();

template <class End>
constexpr LaterDeclaration<EndDeclaration<End>> ReadAsItGoes(EndDeclaration<End> later,
                                                             RoadValue value = RoadValue::Any,
                                                             const char* stage = nullptr) {
  return {later, value, stage};
}
template <class Change>
constexpr LaterDeclaration<AdjustDeclaration<Change>> ReadAsItGoes(AdjustDeclaration<Change> later,
                                                                   RoadValue value = RoadValue::Any,
                                                                   const char* stage = nullptr) {
  return {later, value, stage};
}

// What the run itself does later with what a road that needs nothing
// changed (ReadAsItGoes); NeedsNothing when nothing.
template <class End, class Change>
struct RoadLater {
  RoadEffect effect = RoadEffect::NeedsNothing;
  End reason{};
  int kind = -1;
  RoadValue value = RoadValue::Any;
  const char* stage = nullptr;
  bool operator==(const RoadLater&) const = default;
};

// ---- a program's road

template <class End, class Change>
  requires std::is_enum_v<End>
class Road {
 public:
  using RunEnd = End;
  using RunChange = Change;

  RoadEffect effect;
  RoadMoment moment = RoadMoment::AtClick;
  End reason{};                // EndsRun
  std::optional<End> within{};  // EndsRun: the end of the run the command then runs within itself
  // OnChange: the change is the one the handler finds (OnAnswer), not
  // read from the marks.
  bool answered = false;
  int kind = -1;                // AdjustsRun: the kind's index in RunChange
  Change (*send)() = nullptr;   // AdjustsRun with a kind that carries no value
  RoadLater<End, Change> later{};

  constexpr Road(EndDeclaration<End> d)  // NOLINT(google-explicit-constructor)
      : effect(RoadEffect::EndsRun), moment(d.moment), reason(d.reason), within(d.within), answered(d.answered) {}
  constexpr Road(AdjustDeclaration<Change> d)  // NOLINT(google-explicit-constructor)
      : effect(RoadEffect::AdjustsRun), moment(d.moment), kind(d.kind), send(d.send) {}
  constexpr Road(NothingDeclaration)  // NOLINT(google-explicit-constructor)
      : effect(RoadEffect::NeedsNothing) {}
  constexpr Road(LaterDeclaration<EndDeclaration<End>> d)  // NOLINT(google-explicit-constructor)
      : effect(RoadEffect::NeedsNothing),
        later{RoadEffect::EndsRun, d.later.reason, -1, d.value, d.stage} {}
  constexpr Road(LaterDeclaration<AdjustDeclaration<Change>> d)  // NOLINT(google-explicit-constructor)
      : effect(RoadEffect::NeedsNothing),
        later{RoadEffect::AdjustsRun, End{}, d.later.kind, d.value, d.stage} {}

  bool Ends() const { return effect == RoadEffect::EndsRun; }
  bool Adjusts() const { return effect == RoadEffect::AdjustsRun; }
  bool EndsAtClick() const { return Ends() && moment == RoadMoment::AtClick; }
  bool RunsWithin() const { return Ends() && within.has_value(); }
  // A kind that carries no value, which the glue sends itself.
  bool SentByGlue() const { return Adjusts() && send != nullptr; }
  // The run itself ends or adjusts later (ReadAsItGoes).
  bool ActsLater() const { return later.effect != RoadEffect::NeedsNothing; }
  template <class E = End>
    requires std::same_as<E, End>
  End Reason() const {
    return reason;
  }
  template <class E = End>
    requires std::same_as<E, End>
  End WithinEnd() const {
    return within.value_or(End{});
  }
  template <class Kind>
  static constexpr int KindOf() {
    return road_detail::KindIndex<Kind, Change>::value;
  }
  template <class Kind>
  bool AdjustsWith() const {
    return Adjusts() && kind == KindOf<Kind>();
  }
  // The same road, taken once what it changes differs from what is in force.
  constexpr Road OnChange() const {
    Road r = *this;
    r.moment = RoadMoment::OnChange;
    return r;
  }
  // The same end, then a run of the command's own (EndDeclaration).
  constexpr Road ThenRunsWithin(End done) const {
    Road r = *this;
    r.within = done;
    return r;
  }
  bool operator==(const Road&) const = default;
};

// The road of a program, by its run types.
template <class Program>
using RoadOf = Road<typename Program::RunEnd, typename Program::RunChange>;

// A road kept where the program is not known by type (a remote layout's
// override, a roads test's case): the program's road, read back by its
// types, and its effect and moment as any program's.
class AnyRoad {
 public:
  template <class End, class Change>
  AnyRoad(const Road<End, Change>& road)  // NOLINT(google-explicit-constructor)
      : effect(road.effect), moment(road.moment), laterEffect(road.later.effect), road_(road), reason_(road.reason) {
    if (road.within) within_ = *road.within;
  }
  // Needs nothing, in whichever program reads it.
  AnyRoad(NothingDeclaration)  // NOLINT(google-explicit-constructor)
      : effect(RoadEffect::NeedsNothing), moment(RoadMoment::AtClick), nothing_(true) {}

  RoadEffect effect;
  RoadMoment moment;
  // What the run itself does later (ReadAsItGoes).
  RoadEffect laterEffect = RoadEffect::NeedsNothing;

  // The program's road; a road of another program is a fault of the caller.
  template <class R>
  const R& As() const {
    if (nothing_) {
      static const R kNothing{kNeedsNothing};
      return kNothing;
    }
    const R* road = std::any_cast<R>(&road_);
    if (!road) throw std::logic_error("a road read as another program's");
    return *road;
  }
  bool Ends() const { return effect == RoadEffect::EndsRun; }
  // Adjusts the run, at the road or as the run reads it at its next step.
  bool AdjustsNowOrLater() const {
    return effect == RoadEffect::AdjustsRun || laterEffect == RoadEffect::AdjustsRun;
  }
  bool RunsWithin() const { return within_.has_value(); }
  template <class End>
  End Reason() const {
    return std::any_cast<End>(reason_);
  }
  template <class End>
  End WithinEnd() const {
    return within_.has_value() ? std::any_cast<End>(within_) : End{};
  }
  template <class End, class Change>
  bool operator==(const Road<End, Change>& road) const {
    if (nothing_) return road == Road<End, Change>(kNeedsNothing);
    const auto* held = std::any_cast<Road<End, Change>>(&road_);
    return held && *held == road;
  }

 private:
  std::any road_;
  std::any reason_;
  std::any within_;
  bool nothing_ = false;
};

// The road of the command the shared glue runs, held while its handler
// runs (test_run.h): whether what it changes differs from what was in
// force, whether the road ended a test, and whether a kind was handed back.
// Roads run within a command's handler (a command that clicks another)
// are held on top of it.
struct HeldRoad {
  const void* road = nullptr;  // the program's Road
  std::string_view control;
  bool changed = false;
  bool ended = false;
  bool handedBack = false;
  HeldRoad* outer = nullptr;
};

// A programming fault in a road's declaration or its handler: a kind handed
// back that the road does not declare, or a kind with values declared where
// the handler hands none back.
class RoadMismatch : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace qtx
