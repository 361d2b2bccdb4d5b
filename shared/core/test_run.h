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
//
// and names the three types in its program struct (`using RunEnd = ...`).
// Only BeginRun, EndRun and AdjustRun write the phase. Each program's core
// description checks `static_assert(ProgramWithRun<MyProgram>)`, so the three
// cannot drift apart.
#include <concepts>
#include <utility>
#include <variant>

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

// The end a road declares, for the program's procedure of that name
// (ProgramProcedures::EndRunForRoad), which the shared glue calls: before a
// command's handler for a road that ends at its click, and where its box's
// change is about to be made for one that ends on a change. True when a
// test under way was ended.
template <ProgramWithRun P>
bool EndRunForRoad(P& p, const Road& road) {
  return road.Ends() && EndRunFor(p, road.Reason<typename P::RunEnd>());
}

}  // namespace qtx
