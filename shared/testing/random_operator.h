#pragma once
// A random operator: sequences of acts drawn with a seed from every road a
// program declares (RoadCasesOf), with the fake clock's waits and the run's
// own steps between them, each sequence played from power-on against the
// stand-in card and judged at every tick, pass and pulse by named checks. A
// failing sequence is shrunk to the fewest acts that still fail, and printed
// with its seed and its acts, in a text that Parse reads back, so that a
// sequence found once stays a fixed case even when the declarations change.
//
// A program's test gives:
//   - the acts to draw from (OperatorActsOf with the program's own: an
//     Update of the profile editor with a row changed, a profile opened, the
//     run's steps);
//   - a session (OperatorSession): the program at power-on on the stand-in
//     card, that carries out an act, ticks, and judges every tick;
// and plays with PlayOperator, Shrink and RunOperator.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "shared/testing/run_roads.h"

namespace qtx::testing_support {

// One act of the operator, or of the clock.
struct OperatorAct {
  enum class Kind {
    Road,  // a declared road: `source` and `name` as RoadCasesOf gives them
    Wait,  // `amount` seconds of the fake clock, ticking
    Step,  // the run's own step `name` (the pretest's end, the next pulse ...)
    Own,   // a road of the program's own, beyond the declarations (an Update of the editor)
  };
  Kind kind = Kind::Wait;
  RoadSource source = RoadSource::Control;
  std::string name;
  // Road/Number: the value's place in the box: 0..1 inside its bounds, below
  // 0 under them, above 1 over them; NumberLowered: how far toward the
  // box's lower bound (0..1) the value in force is taken down; RemoteOverrideChanged: the factor on
  // the number in force; a spin button: the clicks of one press held (auto-
  // repeat, a tick apart); Own: the program's variant; Wait: seconds.
  double amount = 0;
  AnyRoad road = kNeedsNothing;

  // The text Parse reads back: "Click START", "Number Test>Pretest @0.25",
  // "Wait 3.5", "Step FullLevel", "Own Update @2".
  std::string Text() const {
    std::ostringstream o;
    switch (kind) {
      case Kind::Wait: o << "Wait " << amount; break;
      case Kind::Step: o << "Step " << name; break;
      case Kind::Own: o << "Own " << name << " @" << amount; break;
      case Kind::Road:
        o << SourceName(source) << " " << name;
        if (source == RoadSource::Number || source == RoadSource::NumberLowered ||
            source == RoadSource::RemoteOverrideChanged || amount > 1) {
          o << " @" << amount;
        }
        break;
    }
    return o.str();
  }
};

inline std::string ActsText(const std::vector<OperatorAct>& acts) {
  std::string text;
  for (const OperatorAct& a : acts) text += "  " + a.Text() + "\n";
  return text;
}

// An act's text back into an act, its road found among `menu` (the
// declarations as they stand); nothing for a text that names no act there.
inline std::optional<OperatorAct> ParseAct(const std::string& line, const std::vector<OperatorAct>& menu) {
  std::string text = line;
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.erase(text.begin());
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.pop_back();
  const auto space = text.find(' ');
  if (space == std::string::npos) return std::nullopt;
  const std::string head = text.substr(0, space);
  std::string rest = text.substr(space + 1);
  double amount = 0;
  if (const auto at = rest.rfind(" @"); at != std::string::npos) {
    amount = std::strtod(rest.c_str() + at + 2, nullptr);
    rest.erase(at);
  }
  OperatorAct act;
  if (head == "Wait") {
    act.kind = OperatorAct::Kind::Wait;
    act.amount = std::strtod(rest.c_str(), nullptr);
    return act;
  }
  for (const OperatorAct& m : menu) {
    const bool same = (head == "Step" && m.kind == OperatorAct::Kind::Step) ||
                      (head == "Own" && m.kind == OperatorAct::Kind::Own) ||
                      (m.kind == OperatorAct::Kind::Road && head == SourceName(m.source));
    if (same && m.name == rest) {
      act = m;
      act.amount = amount;
      return act;
    }
  }
  return std::nullopt;
}

// A sequence's text, an act a line (or separated by ';').
inline std::vector<OperatorAct> ParseActs(const std::string& text, const std::vector<OperatorAct>& menu) {
  std::vector<OperatorAct> acts;
  std::string line;
  for (const char ch : text + "\n") {
    if (ch != '\n' && ch != ';') {
      line += ch;
      continue;
    }
    if (line.find_first_not_of(" \t\r") != std::string::npos) {
      const std::optional<OperatorAct> act = ParseAct(line, menu);
      if (!act) {
        ADD_FAILURE() << "no act reads \"" << line << "\"";
      } else {
        acts.push_back(*act);
      }
    }
    line.clear();
  }
  return acts;
}

// Every declared road as an act: a control, a key, a number item, a remote
// run command by line and by file, an override (its number in force, and
// changed). `leftOut` names roads no operator sequence takes (Exit, which
// ends the process).
template <ControllerProgram Program>
std::vector<OperatorAct> OperatorActsOf(const CoreDescription<Program>& core, const SetupDescription<Program>& setup,
                                        const std::vector<std::string>& leftOut) {
  std::vector<OperatorAct> acts;
  for (const RoadCase& c : RoadCasesOf(core, setup, {"Any"})) {
    if (std::ranges::find(leftOut, c.name) != leftOut.end()) continue;
    // A number is drawn with a value anywhere, the one in force among them.
    if (c.source == RoadSource::SameNumber) continue;
    OperatorAct act;
    act.kind = OperatorAct::Kind::Road;
    act.source = c.source;
    act.name = c.name;
    act.road = c.road;
    acts.push_back(act);
  }
  return acts;
}

inline OperatorAct StepAct(const std::string& name) {
  OperatorAct act;
  act.kind = OperatorAct::Kind::Step;
  act.name = name;
  return act;
}
inline OperatorAct OwnAct(const std::string& name) {
  OperatorAct act;
  act.kind = OperatorAct::Kind::Own;
  act.name = name;
  return act;
}

// A check that failed: its name, what it saw, and the act after which.
struct OperatorFailure {
  std::string check;
  std::string message;
  std::size_t act = 0;
};

// The program as the operator drives it: made at power-on against the
// stand-in card with the logging card.
class OperatorSession {
 public:
  virtual ~OperatorSession() = default;

  // ---- what a program's session says
  // Carries out a road or the program's own act (the box it opens
  // answered), or starts a step.
  virtual void Do(const OperatorAct& act) = 0;
  // One tick, pass or pulse poll of the window's timers.
  virtual void Tick() = 0;
  virtual double TickSeconds() const = 0;
  // Whether the step asked for has come (the run's own progress).
  virtual bool StepDone(const OperatorAct& step) = 0;
  // How long a step is waited for at most, in seconds.
  virtual double StepSeconds() const { return 20; }
  // Every check, on the state after a tick or an act.
  virtual void Judge() = 0;
  // Called once before the first act, after power-on.
  virtual void Begin() {}

  // ---- the player's
  // A named check; the first that fails is the sequence's.
  bool Check(bool ok, const char* name, const std::string& message) {
    if (!ok && !failure) {
      std::ostringstream o;
      o << "after act " << actIndex + 1 << " (" << actText << "), " << secondsSinceAct << " s on (t = " << seconds
        << " s): " << message;
      failure = OperatorFailure{name, o.str(), actIndex};
    }
    return ok;
  }

  std::optional<OperatorFailure> failure;
  std::size_t actIndex = 0;
  std::string actText = "power-on";
  double secondsSinceAct = 0;  // the fake clock since the last act or step came
  double seconds = 0;          // since power-on
  bool justActed = false;      // Judge called straight after an act, before any tick
  long ticks = 0;              // ticks since power-on
};

using SessionFactory = std::function<std::unique_ptr<OperatorSession>()>;

// Plays `acts` from power-on; the first failing check, if any.
inline std::optional<OperatorFailure> PlayOperator(const SessionFactory& make, const std::vector<OperatorAct>& acts) {
  std::unique_ptr<OperatorSession> s = make();
  if (!s) return OperatorFailure{"power-on", "the session did not start", 0};
  s->Begin();
  const auto tick = [&s] {
    s->Tick();
    ++s->ticks;
    s->seconds += s->TickSeconds();
    s->secondsSinceAct += s->TickSeconds();
    s->justActed = false;
    s->Judge();
  };
  for (std::size_t i = 0; i < acts.size() && !s->failure; ++i) {
    const OperatorAct& act = acts[i];
    s->actIndex = i;
    s->actText = act.Text();
    switch (act.kind) {
      case OperatorAct::Kind::Wait: {
        const int ticks = static_cast<int>(std::lround(act.amount / s->TickSeconds()));
        for (int t = 0; t < ticks && !s->failure; ++t) tick();
        break;
      }
      case OperatorAct::Kind::Step: {
        s->Do(act);
        s->secondsSinceAct = 0;
        const int ticks = static_cast<int>(std::lround(s->StepSeconds() / s->TickSeconds()));
        for (int t = 0; t < ticks && !s->failure && !s->StepDone(act); ++t) tick();
        // The step's moment is the last act's: the run moved on.
        s->secondsSinceAct = 0;
        break;
      }
      case OperatorAct::Kind::Road:
      case OperatorAct::Kind::Own:
        // The ticks within an act (a remote request's poll, a spin held)
        // count from it.
        s->secondsSinceAct = 0;
        s->Do(act);
        s->secondsSinceAct = 0;
        s->justActed = true;
        s->Judge();
        break;
    }
  }
  // The sequence's last state settles, judged.
  if (!s->failure) {
    s->actText += ", then 12 s";
    const int ticks = static_cast<int>(std::lround(12 / s->TickSeconds()));
    for (int t = 0; t < ticks && !s->failure; ++t) tick();
  }
  return s->failure;
}

// A spin button's half, held down: its clicks repeat.
inline bool IsSpin(const std::string& name) {
  return name.find("Spin") != std::string::npos || name.find("spin") != std::string::npos;
}

// A sequence of `seed`: 8 to 24 acts, most of them roads (a program weighs
// its acts by `weight`: a Start more often than a view), waits of 0 to 20 s
// and the run's steps between.
inline std::vector<OperatorAct> DrawOperatorActs(const std::vector<OperatorAct>& menu, std::uint64_t seed,
                                                 const std::function<double(const OperatorAct&)>& weight) {
  std::mt19937_64 rng(seed);
  // A lowered number's amount comes from a generator of its own, so that a
  // seed draws the same acts as it did before lowered numbers took one.
  std::mt19937_64 lowering(seed ^ 0x9e3779b97f4a7c15ULL);
  std::vector<double> weights;
  for (const OperatorAct& a : menu) weights.push_back(weight ? weight(a) : 1.0);
  std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
  std::uniform_real_distribution<double> unit(0, 1);
  const int length = std::uniform_int_distribution<int>(8, 24)(rng);
  std::vector<OperatorAct> acts;
  for (int i = 0; i < length; ++i) {
    const double kind = unit(rng);
    if (kind < 0.3) {
      OperatorAct wait;
      wait.kind = OperatorAct::Kind::Wait;
      // Often short (a click after a click), at times long (the level
      // settled, the sweep moved on).
      const double u = unit(rng);
      wait.amount = std::round((u < 0.5 ? u * 2 : 20 * unit(rng)) * 10) / 10;
      acts.push_back(wait);
      continue;
    }
    OperatorAct act = menu[pick(rng)];
    if (act.kind == OperatorAct::Kind::Road && act.source == RoadSource::Number) {
      // Mostly inside the box's bounds; now and then under or over them.
      const double u = unit(rng);
      act.amount = u < 0.15 ? -0.5 : u < 0.3 ? 1.5 : std::round(unit(rng) * 100) / 100;
    } else if (act.kind == OperatorAct::Kind::Road && act.source == RoadSource::NumberLowered) {
      act.amount = std::round(unit(lowering) * 100) / 100;
    } else if (act.kind == OperatorAct::Kind::Road && act.source == RoadSource::RemoteOverrideChanged) {
      // A level or frequency from a third to three times the one in force.
      act.amount = std::round(std::exp(std::log(3.0) * (2 * unit(rng) - 1)) * 100) / 100;
    } else if (act.kind == OperatorAct::Kind::Road && act.source == RoadSource::Control && IsSpin(act.name)) {
      act.amount = 1 + std::floor(unit(rng) * 12);
    } else if (act.kind == OperatorAct::Kind::Own) {
      act.amount = std::floor(unit(rng) * 4);
    }
    acts.push_back(act);
  }
  return acts;
}

// The fewest acts of `acts` that still fail (a check of the same name):
// chunks taken out, halves first, then single acts, then waits shortened,
// while the failure stays.
inline std::vector<OperatorAct> ShrinkOperatorActs(const SessionFactory& make, std::vector<OperatorAct> acts,
                                                   OperatorFailure& failure) {
  const auto stillFails = [&](const std::vector<OperatorAct>& candidate) {
    const std::optional<OperatorFailure> f = PlayOperator(make, candidate);
    if (f && f->check == failure.check) {
      failure = *f;
      return true;
    }
    return false;
  };
  // Nothing after the act the failure came in matters.
  if (failure.act + 1 < acts.size()) acts.resize(failure.act + 1);
  for (std::size_t chunk = std::max<std::size_t>(acts.size() / 2, 1); chunk >= 1; chunk /= 2) {
    bool removed = true;
    while (removed) {
      removed = false;
      for (std::size_t from = 0; from + chunk <= acts.size();) {
        std::vector<OperatorAct> candidate = acts;
        candidate.erase(candidate.begin() + static_cast<std::ptrdiff_t>(from),
                        candidate.begin() + static_cast<std::ptrdiff_t>(from + chunk));
        if (!candidate.empty() && stillFails(candidate)) {
          acts = candidate;
          removed = true;
        } else {
          from += chunk;
        }
      }
    }
    if (chunk == 1) break;
  }
  for (OperatorAct& a : acts) {
    if (a.kind != OperatorAct::Kind::Wait || a.amount < 1) continue;
    const double was = a.amount;
    a.amount = std::round(was / 2 * 10) / 10;
    std::vector<OperatorAct> candidate = acts;
    if (!stillFails(candidate)) a.amount = was;
  }
  if (const auto f = PlayOperator(make, acts)) failure = *f;
  return acts;
}

// A failure as printed: the seed, the check, what it saw, the acts.
inline std::string FailureReport(const std::string& program, std::uint64_t seed, const OperatorFailure& f,
                                 const std::vector<OperatorAct>& acts) {
  std::ostringstream o;
  o << "operator " << program << " seed " << seed << ": check " << f.check << " failed " << f.message << "\n"
    << "  replay: scripts/operator.sh " << program << " " << seed << "\n"
    << "  acts (" << acts.size() << "):\n"
    << ActsText(acts);
  return o.str();
}

// A seed played, shrunk where it fails: the report, or nothing.
inline std::optional<std::string> PlaySeed(const std::string& program, const SessionFactory& make,
                                           const std::vector<OperatorAct>& menu,
                                           const std::function<double(const OperatorAct&)>& weight,
                                           std::uint64_t seed, std::size_t* roads = nullptr) {
  const std::vector<OperatorAct> acts = DrawOperatorActs(menu, seed, weight);
  if (roads) {
    *roads += static_cast<std::size_t>(std::ranges::count_if(
        acts, [](const OperatorAct& a) { return a.kind == OperatorAct::Kind::Road || a.kind == OperatorAct::Kind::Own; }));
  }
  std::optional<OperatorFailure> failure = PlayOperator(make, acts);
  if (!failure) return std::nullopt;
  const std::vector<OperatorAct> shrunk = ShrinkOperatorActs(make, acts, *failure);
  return FailureReport(program, seed, *failure, shrunk);
}

// A sequence a seed found failing once, kept as a fixed case by its acts
// (shrunk), which stay what they are when the declarations, and so the
// sequences the seeds draw, change.
struct FixedOperatorCase {
  const char* name;    // the fault it found
  std::uint64_t seed;  // the seed that found it, 0 for a sequence written by hand
  const char* acts;    // as ParseActs reads them
  // Whether the program's mend is in: a fault still there keeps its case
  // disabled (DISABLED_), listed and run by hand, not failing CI.
  bool mended = true;
};

inline std::string FixedOperatorCaseName(const ::testing::TestParamInfo<FixedOperatorCase>& info) {
  return std::string(info.param.mended ? "" : "DISABLED_") + info.param.name;
}
inline void PrintTo(const FixedOperatorCase& c, std::ostream* os) { *os << c.name << " (seed " << c.seed << ")"; }

// Plays a fixed case: no check fails.
inline void ExpectFixedCase(const SessionFactory& make, const std::vector<OperatorAct>& menu,
                            const FixedOperatorCase& c) {
  const std::vector<OperatorAct> acts = ParseActs(c.acts, menu);
  ASSERT_FALSE(acts.empty());
  const std::optional<OperatorFailure> failure = PlayOperator(make, acts);
  EXPECT_FALSE(failure) << "check " << failure->check << " failed " << failure->message << "\n" << ActsText(acts);
}

// What scripts/operator.sh asks of a program's test: one sequence's acts
// (QTX_OPERATOR_ACTS, as ParseActs reads them), one seed
// (QTX_OPERATOR_SEED), or seeds one after another for
// QTX_OPERATOR_MINUTES minutes from QTX_OPERATOR_FIRST (default: the time
// of day), printing the count of sequences and roads and every failing
// seed. Nothing when neither is set.
inline void RunOperatorFromEnvironment(const std::string& program, const SessionFactory& make,
                                       const std::vector<OperatorAct>& menu,
                                       const std::function<double(const OperatorAct&)>& weight) {
  const char* seedText = std::getenv("QTX_OPERATOR_SEED");
  const char* minutesText = std::getenv("QTX_OPERATOR_MINUTES");
  const char* actsText = std::getenv("QTX_OPERATOR_ACTS");
  if (actsText && *actsText) {
    const std::vector<OperatorAct> acts = ParseActs(actsText, menu);
    std::cout << "operator " << program << " acts:\n" << ActsText(acts);
    const std::optional<OperatorFailure> failure = PlayOperator(make, acts);
    if (failure) ADD_FAILURE() << "check " << failure->check << " failed " << failure->message;
    std::cout << (failure ? "FAILED\n" : "passed\n");
    return;
  }
  if (seedText && *seedText) {
    const std::uint64_t seed = std::strtoull(seedText, nullptr, 10);
    std::cout << "operator " << program << " seed " << seed << ":\n"
              << ActsText(DrawOperatorActs(menu, seed, weight));
    const std::optional<std::string> report = PlaySeed(program, make, menu, weight, seed);
    if (report) ADD_FAILURE() << *report;
    std::cout << (report ? "FAILED\n" : "passed\n");
    return;
  }
  if (!minutesText || !*minutesText) GTEST_SKIP() << "QTX_OPERATOR_SEED or QTX_OPERATOR_MINUTES not set";
  const double minutes = std::strtod(minutesText, nullptr);
  const char* firstText = std::getenv("QTX_OPERATOR_FIRST");
  std::uint64_t seed = firstText && *firstText
                           ? std::strtoull(firstText, nullptr, 10)
                           : static_cast<std::uint64_t>(
                                 std::chrono::system_clock::now().time_since_epoch() / std::chrono::seconds(1)) %
                                 1000000000;
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(minutes * 60);
  std::size_t sequences = 0;
  std::size_t roads = 0;
  std::vector<std::uint64_t> failing;
  const std::uint64_t first = seed;
  while (std::chrono::steady_clock::now() < end) {
    const std::optional<std::string> report = PlaySeed(program, make, menu, weight, seed, &roads);
    ++sequences;
    if (report) {
      failing.push_back(seed);
      std::cout << *report << std::flush;
    }
    ++seed;
  }
  std::cout << "operator " << program << ": " << sequences << " sequences (seeds " << first << " to " << seed - 1
            << "), " << roads << " roads taken in " << minutes << " min; " << failing.size() << " failing";
  for (const std::uint64_t f : failing) std::cout << " " << f;
  std::cout << "\n";
  if (!failing.empty()) ADD_FAILURE() << failing.size() << " failing seeds";
}

}  // namespace qtx::testing_support
