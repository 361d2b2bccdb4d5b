#pragma once
// The one shape of a test run in every controller program. A program keeps
// its run in RunState::Run, a TestRun of its own phase and end reasons, and
// declares beside it, in its run header (<prog>/core/test_run.h):
//
//   enum class RunEnd { None, ... };            why a test ended; its status
//                                               texts in one table
//   using RunBegin = ...;                       what a begin is told
//   using RunChange = std::variant<...>;        the adjustments of a test
//   bool TestUnderWay(const Program&);          a test is under way
//   void ShowRunState(Program&);                marks, buttons, running image
//   void BeginRun(Program&, const RunBegin&);
//   void EndRun(Program&, RunEnd);              the drive at rest at once
//   bool EndRunFor(Program&, RunEnd);           ends a test under way; false
//                                               when none was
//   void AdjustRun(Program&, const RunChange&); through VisitRunChange
//   const char* RunEndText(RunEnd);             the status text of an end
//   using Road = qtx::Road<RunEnd, RunChange>;  its roads (run_roads.h)
//   template <class Kind> kAdjusts              AdjustsRunWith<RunChange, Kind>()
//
// with no program header included (the program is declared ahead), so that
// its state header includes the run header, and names the three types in
// its program struct (`using RunEnd = ...`).
// A test is under way from the BeginRun that starts it to the EndRun that
// ends it. No test under way means TestUnderWay is false and no test waits
// paused to be taken up again: random's Pause and FINISHED are ends that
// keep the test's time for Restart; sine's Servo Off is an adjustment, and
// its paused test stays under way; shock has no pause. With no test under
// way, EndRun and AdjustRun mean the same in every program: EndRun ends
// nothing, it confirms the rest (the drive at rest, the run's switches and
// timers off, the remote lines told) and keeps the last end and its words;
// AdjustRun takes the change up as the next test will begin from it (a
// level, a frequency, the sweep's switches; shock's key P fires its one
// pretest pulse), leaving alone what only a test under way holds (a servo,
// traces, averages). What a program must know of a press refused with no
// test under way it keeps apart from the run's ends (shock's RefusedRun).
//
// Only BeginRun, EndRun and AdjustRun write the phase. Each program's core
// description checks `static_assert(ProgramWithRun<MyProgram>)`, so the three
// cannot drift apart.
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "shared/core/menu_marks.h"
#include "shared/core/run_roads.h"

namespace qtx {

// A program's run: its phase (what it needs beyond idle and running is in
// the phase) and the reason the last test ended.
template <class Phase, class End>
struct TestRun {
  Phase phase{};
  End lastEnd{};
};

// One branch per kind of change, each taking its kind by type: a kind added
// to a RunChange without a branch has no call to match and does not
// compile. No branch may take `auto`, which would swallow the new kind.
template <class... Branch>
struct Overloaded : Branch... {
  using Branch::operator()...;
};
template <class Variant, class... Branch>
decltype(auto) VisitRunChange(const Variant& change, Branch&&... branch) {
  return std::visit(Overloaded<std::decay_t<Branch>...>{std::forward<Branch>(branch)...}, change);
}

template <class P>
concept ProgramWithRun = requires(P& p, const P& cp, typename P::RunEnd reason, const typename P::RunBegin& begin,
                                  const typename P::RunChange& change) {
  requires std::same_as<decltype(cp.run.Run.lastEnd), typename P::RunEnd>;
  requires std::variant_size_v<typename P::RunChange> > 0;
  { TestUnderWay(cp) } -> std::same_as<bool>;
  { ShowRunState(p) } -> std::same_as<void>;
  { BeginRun(p, begin) } -> std::same_as<void>;
  { EndRun(p, reason) } -> std::same_as<void>;
  { EndRunFor(p, reason) } -> std::same_as<bool>;
  { AdjustRun(p, change) } -> std::same_as<void>;
  { RunEndText(reason) } -> std::same_as<const char*>;
};

// ---- the shared glue that carries a road out
//
// Every command with a road runs through RunUnderRoad (a click, a key, a
// remote run command; the number items, Open Profile and Base Address are
// boxes of the glue's own). A handler never ends or adjusts a run for what
// its road declares: the glue takes the declared end (at the click, or once
// what the road changes differs from what is in force) and sends the
// declared adjustment (a kind with no value itself, once the handler has
// made its change; a kind with values as the handler builds it and hands
// it back through HandBack, which checks it is the declared kind). What a
// run reads as it goes (a tick's own steps) stays the run's.

namespace road_glue {

template <class P>
const RoadOf<P>& RoadOfHeld(const HeldRoad& held) {
  return *static_cast<const RoadOf<P>*>(held.road);
}

template <class P>
void Send(P& p, const typename P::RunChange& change) {
  AdjustRun(p, change);
  ++p.run.roadChanges.sent;
  p.run.roadChanges.lastKind = static_cast<int>(change.index());
}

template <class P>
void TakeEnd(P& p, HeldRoad& held) {
  held.changed = true;
  const RoadOf<P>& road = RoadOfHeld<P>(held);
  if (road.Ends()) held.ended = EndRunFor(p, road.reason) || held.ended;
}

// The item of a radio group (or a switch) that the marks show in force; a
// control that is no mark item is a box, whose answer says.
template <class P>
std::optional<bool> ItemInForce(const P& p, std::string_view control) {
  const MarkTable marks = P::Core().marks();
  for (const MarkRow& row : marks) {
    if (row.menu && control == row.menu) return MarkedBySlot(marks, control, p.setup.TestSetup);
  }
  return std::nullopt;
}

}  // namespace road_glue

// Runs `handler` as the command `control`, whose road is `road`.
template <ProgramWithRun P, class Handler>
void RunUnderRoad(P& p, const RoadOf<P>& road, std::string_view control, Handler&& handler) {
  HeldRoad held{&road, control, false, false, false, p.roadInHand};
  if (road.moment == RoadMoment::AtClick) {
    if (road.Ends()) road_glue::TakeEnd<P>(p, held);
  } else if (road.effect != RoadEffect::NeedsNothing && !road.answered) {
    const std::optional<bool> inForce = road_glue::ItemInForce(p, control);
    if (inForce && !*inForce) road_glue::TakeEnd<P>(p, held);
  }
  p.roadInHand = &held;
  struct Release {
    P& p;
    HeldRoad& held;
    ~Release() { p.roadInHand = held.outer; }
  } release{p, held};
  handler(p);
  if (!road.Adjusts() || held.handedBack) return;
  if (road.moment == RoadMoment::OnChange && !held.changed) return;
  if (road.SentByGlue()) {
    road_glue::Send(p, road.send());
  } else if (held.changed) {
    throw RoadMismatch(std::string(control) + ": its road declares RunChange kind " + std::to_string(road.kind) +
                       ", which carries values, and its handler made its change without handing one back");
  }
}

// A box of the command in hand answered with a change (or a choice about to
// be made that differs from what is in force): the end its road declares,
// before the change is made; its adjustment follows the handler. Nothing
// outside a command (a handler called on its own).
template <ProgramWithRun P>
void AnswerChanges(P& p) {
  if (!p.roadInHand || p.roadInHand->changed) return;
  road_glue::TakeEnd<P>(p, *p.roadInHand);
}

// The change of the command in hand made (a box's value stored): its road's
// kind with no value sent now, before what follows the change, rather than
// once the handler has returned.
template <ProgramWithRun P>
void ChangeMade(P& p) {
  if (!p.roadInHand) return;
  HeldRoad& held = *p.roadInHand;
  const RoadOf<P>& road = road_glue::RoadOfHeld<P>(held);
  held.changed = true;
  if (!road.SentByGlue() || held.handedBack) return;
  held.handedBack = true;
  road_glue::Send(p, road.send());
}

// Whether the road of the command in hand has ended a test under way.
template <ProgramWithRun P>
bool RoadEndedRun(const P& p) {
  return p.roadInHand && p.roadInHand->ended;
}

// The adjustment a handler builds, handed back to the road of its command,
// which sends it when it is the kind the road declares; another kind, or
// none declared, is a fault of the declaration or the handler. Outside a
// command (a handler called on its own) it is sent as it is.
template <ProgramWithRun P, class Kind>
void HandBack(P& p, const Kind& kind) {
  if (!p.roadInHand) {
    road_glue::Send(p, typename P::RunChange{kind});
    return;
  }
  HeldRoad& held = *p.roadInHand;
  const RoadOf<P>& road = road_glue::RoadOfHeld<P>(held);
  if (!road.template AdjustsWith<Kind>()) {
    throw RoadMismatch(std::string(held.control) + ": handed back RunChange kind " +
                       std::to_string(RoadOf<P>::template KindOf<Kind>()) + ", its road declares " +
                       (road.Adjusts() ? "kind " + std::to_string(road.kind) : std::string("no adjustment")));
  }
  held.changed = true;
  held.handedBack = true;
  road_glue::Send(p, typename P::RunChange{kind});
}

}  // namespace qtx
