#pragma once
// Commands that a program's periodic work takes for later: a control tick,
// a run loop's pass or a poll takes what the remote lines and the remote-command file ask for, and a redraw takes the
// limit warnings it finds.
//
// A window timer does not fire again while its own handler waits in a box,
// so a command run inside the tick that read it would hold that timer, and
// with it the card, the aborts and the remote polling, behind any box the
// command opens. Nor may a box open inside a resize or a paint. The work
// therefore only takes the command; the window runs what was taken from its
// event loop once the event that took it has returned
// (WindowDispatcher::RunTaken), each command once, in the order taken, as a
// command of its own.
//
// A command may name the source it answers (a remote line, a warning): while
// a command of that source waits or runs, the source is busy and takes no
// second one. A line held active asks again at every poll; a box its command
// opened must not be followed by the same box, inside it, at every tick.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

#include "shared/core/command_table.h"

namespace qtx {

template <class Program>
class TakenCommands {
 public:
  struct Taken {
    Command<Program> run;
    // Run as periodic work of the window's own, so that no tick starts inside
    // it or behind its boxes (a key that fires pulses).
    bool periodic = false;
    // The source it answers, 0 for none (see Busy).
    int source = 0;
  };

  void Take(Taken taken) { waiting_.push_back(std::move(taken)); }
  void Take(Command<Program> run) { Take(Taken{std::move(run)}); }
  bool Empty() const { return waiting_.empty(); }

  // A command of `source` (not 0) waits or runs.
  bool Busy(int source) const {
    const auto of = [source](const Taken& t) { return t.source == source; };
    return std::any_of(waiting_.begin(), waiting_.end(), of) ||
           std::find(running_.begin(), running_.end(), source) != running_.end();
  }

  // Runs what was taken so far, each once in the order taken, through
  // `runOne`, which answers false when it cannot run the command now: that
  // command and the ones after it wait for the next call. Commands taken
  // meanwhile also wait for the next call. False when something waits.
  bool RunBatch(const std::function<bool(const Taken&)>& runOne) {
    std::vector<Taken> batch = std::move(waiting_);
    waiting_.clear();
    for (std::size_t i = 0; i < batch.size(); ++i) {
      running_.push_back(batch[i].source);
      bool ran = false;
      try {
        ran = runOne(batch[i]);
      } catch (...) {
        Finished(batch[i].source);
        throw;
      }
      Finished(batch[i].source);
      if (!ran) {
        waiting_.insert(waiting_.begin(), std::make_move_iterator(batch.begin() + static_cast<std::ptrdiff_t>(i)),
                        std::make_move_iterator(batch.end()));
        break;
      }
    }
    return waiting_.empty();
  }

  // Runs everything taken, also what the commands take meanwhile, straight
  // away: how a test runs the program between events, without a window.
  void RunAll(Program& program) {
    while (!Empty()) {
      RunBatch([&program](const Taken& t) {
        t.run(program);
        return true;
      });
    }
  }

 private:
  void Finished(int source) {
    const auto at = std::find(running_.begin(), running_.end(), source);
    if (at != running_.end()) running_.erase(at);
  }

  std::vector<Taken> waiting_;
  std::vector<int> running_;  // sources of the commands running, nested in boxes
};

}  // namespace qtx
