#pragma once
// Remote control shared by the three controller programs: the card's remote
// lines, and the remote-command file through which an outside program posts
// run commands and keys.
//
// The remote-command file is a mailbox the outside program shares with the
// controller, without locking. It is a list text file, one item a line:
//   1      the command word: a number, rounded half to even; And 7 is a run
//          command 1 to 4 (0, 5, 6, 7 run nothing); other bits switch a
//          program's overrides (RemoteOverride)
//   2      a text whose first character is handled as a key press
//   3...   the program's numbers (RemoteLayout::numbers), then numbers the
//          program only writes (RemoteLayout::reports)
// The controller writes back an acknowledgement in the same layout: the
// override bits as they stand, an empty key, the numbers as they stand and
// the reports.
//
// A poll is two steps, so that a command never runs inside the tick that read
// it (its boxes must not hold the control loop):
//   1. TakeRemoteRequest, in the tick: reads the file; when it holds a
//      request, stores its numbers, writes the acknowledgement and returns
//      the request (command word and key).
//   2. DispatchRemoteRequest, after the tick: runs the run command, sets the
//      override bits, presses the key, then acknowledges the new override
//      state - unless the outside program has posted a new request in the
//      meantime, which then stays in the file for the next poll.
// A request the program refuses (a number it puts in force refused, or the
// request refused whole by `acceptRequest`) runs nothing and is answered at
// once with the acknowledgement as things stand, as a request that was not
// taken: the outside program reads back the overrides and numbers in force,
// and the request is never taken later.
// Nothing is written while the file holds the acknowledgement as it stands,
// and the file is never synced to the disk: it is rewritten while a test
// runs. It is taken only when it is a regular file in the remote folder
// itself; a link, pipe, folder or device in its place is left alone. Any
// failure (no file, an empty or damaged file, a write refused) ends the step
// silently; the next tick tries again.
//
// A program's layout is one small table of its fields, e.g. a command word
// and a key alone (random's); a level put in force by bit 16, which adjusts
// a test under way at once (shock's); a level and a frequency, each with
// its bit and its check, which the run reads at its next pass, two reports,
// a request judged whole (a level by the frequency it would be driven at)
// and the words of a refusal (sine's):
//   RemoteLayout{}
//   RemoteLayout{.numbers = {{&run.RemoteLevel, AmplitudeInRange, 16}},
//                .overrides = {{16, &run.RemoteLevelOn, Road(kAdjusts<AmplitudeChange>)}}}
//   RemoteLayout{.numbers = {{&run.RemoteLevel, LevelInRange, 16}, {&run.RemoteFreq, inSweep, 32}},
//                .reports = {&live.MeasuredAccel, &run.DriveFrequency},
//                .overrides = {{16, &run.RemoteLevelOn, Road(ReadAsItGoes(kAdjusts<RemoteLevel>))},
//                              {32, &run.RemoteFreqOn, Road(ReadAsItGoes(kAdjusts<SweepMoved>))}},
//                .acceptRequest = LevelWithinSystemLimits,
//                .refused = SayRefused}
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "card/card_registers.h"
#include "shared/core/controller_program.h"
#include "shared/core/remote_lines.h"
#include "shared/core/run_roads.h"
#include "shared/core/taken_commands.h"

namespace qtx {

// ---- remote lines

// The run command (1 to 4) the card's remote lines ask for. Bit n - 1 of the
// digital input word is line n, active when 0; of the active lines only the
// highest counts, and lines 5 to 8 are commands 1 to 4. 0: no command (no
// line active, or the highest active line is below 5). The lines are level
// sensitive: a line held active asks again at every poll.
int RemoteLineCommand(std::int16_t digitalInputWord);

// A program's run command n (1 to 4), as remote line n + 4 and the file's
// command word n give it.
template <class Program>
struct RemoteRunCommand {
  void (*run)(Program&);
  // The command is in effect already (the test running, the servo on): a
  // line held active keeps it in effect and does not give it again, which
  // would start the test over at every poll.
  bool (*inEffect)(const Program&);
  // What the command does to a test under way (run_roads.h), from a line or
  // the file alike.
  RoadOf<Program> road;
};

// Runs a run command under its road (RunUnderRoad).
template <ControllerProgram Program>
void RunRemoteRunCommand(Program& p, const RemoteRunCommand<Program>& command) {
  RunUnderRoad(p, command.road, "remote run command", command.run);
}

// Takes the command of the highest active line of `digitalInputWord` for
// after the poll, unless it is in effect, its run has ended in the line's
// present activation (p.run.RemoteLines, remote_lines.h), or the line's last
// command still waits or runs (behind a box it opened). The line is the
// command's source.
template <ControllerProgram Program>
void TakeRemoteLineCommand(Program& p, TakenCommands<Program>& taken, std::int16_t digitalInputWord,
                           std::span<const RemoteRunCommand<Program>, 4> commands) {
  RemoteLineActivations& lines = p.run.RemoteLines;
  lines.Read(digitalInputWord);
  const int n = RemoteLineCommand(digitalInputWord);
  if (n == 0) return;
  const RemoteRunCommand<Program> command = commands[static_cast<std::size_t>(n - 1)];
  const int line = n + 4;
  if (taken.Busy(line) || lines.Spent(n)) return;
  // A run in effect when the line rises is the line's run: its end spends
  // the activation as the end of a run the line started would.
  lines.Give(n);
  if (command.inEffect(p)) return;
  // Judged again when it runs: a click may have given it in between.
  taken.Take({[command](Program& q) {
                if (!command.inEffect(q)) RunRemoteRunCommand(q, command);
              },
              false, line});
}

// ---- remote-command file

// A number item after the key: read into `field` and written back from it.
// A value that `accept` refuses (when given) leaves the field as it was; a
// request that sets `overrideBit`, the bit that puts the number in force,
// while the number it would be in force with is refused, is refused whole:
// nothing of it runs, and it is answered as not taken.
struct RemoteNumber {
  float* field;
  std::function<bool(float value)> accept = {};
  std::int32_t overrideBit = 0;
};

// A bit of the command word that switches `flag` on or off at each
// dispatch; the acknowledgement writes it back while the flag is on, so an
// override stays on until the outside program writes a word without it.
struct RemoteOverride {
  std::int32_t bit;
  bool* flag;
  // What switching it, or changing a number it holds in force, does to a
  // test under way (run_roads.h): the program's Road, which the glue takes
  // once the request has run.
  AnyRoad road;
};

struct RemoteLayout {
  std::vector<RemoteNumber> numbers;
  std::vector<const float*> reports;
  std::vector<RemoteOverride> overrides;
  // Where one number is judged by another (a level by the frequency it
  // would be driven at): the request's command word and its numbers as they
  // would stand after it, in the order of `numbers`. A request it refuses is
  // refused whole, as one whose number `accept` refuses while in force.
  std::function<bool(std::int32_t command, std::span<const float> numbers)> acceptRequest = {};
  // Told of a request refused, once it has been answered: the number in
  // force that its `accept` refused (its place in `numbers`), or nothing
  // where `acceptRequest` refused the request.
  std::function<void(std::optional<std::size_t> number)> refused = {};
};

// A request taken from the file.
struct RemoteRequest {
  std::int32_t command = 0;  // the command word as a whole number
  std::string key;           // empty when the file holds no key item
  // The run command 1 to 4, or 0 for none.
  int RunCommand() const;
};

// Step 1 (see above). Nothing when there is no request to take.
std::optional<RemoteRequest> TakeRemoteRequest(const std::string& path, const RemoteLayout& layout);

// What a program does with a request: its run commands 1 to 4, and a key
// press with the key's character code (0 to 255).
struct RemoteCommands {
  std::function<void(int runCommand)> run;
  std::function<void(std::int16_t keyCode)> key;
};

// Step 2 (see above): run command, override bits, key, in this order.
void DispatchRemoteRequest(const std::string& path, const RemoteLayout& layout,
                           const RemoteRequest& request, const RemoteCommands& commands);

// The acknowledgement as the layout's fields stand, as written to the file.
std::string RemoteAcknowledgement(const RemoteLayout& layout);

// ---- a program's remote glue

// What a program's remote control is made of: its run commands 1 to 4 (the
// lines 5 to 8 and the file's command word), its file layout, and what
// follows a request that has run (the fields set back to what the file now
// acknowledges, or what an override changes at once). `Program` has
// `run.RemoteCommand`, `run.RemoteKey`, `io.paths`, `taken` and a
// HandleKeyCommand(Program&, std::int16_t) of its own.
template <class Program>
struct RemoteProgram {
  std::span<const RemoteRunCommand<Program>, 4> runCommands;
  RemoteLayout (*layout)(Program&);
  void (*afterRequest)(Program&) = nullptr;
  // A request that runs as periodic work of the window's own (a key that
  // fires pulses); none when empty.
  bool (*periodic)(const RemoteRequest&) = nullptr;
};

// Runs run command `n` (1 to 4); another number does nothing.
template <ControllerProgram Program>
void RunRemoteCommandNumber(Program& p, std::span<const RemoteRunCommand<Program>, 4> commands, int n) {
  if (n >= 1 && n <= 4) RunRemoteRunCommand(p, commands[static_cast<std::size_t>(n - 1)]);
}

// Reads the card's digital input word and takes the command of its highest
// active line.
template <ProgramWithCardWords Program>
void PollRemoteLinesOnCard(Program& p, std::span<const RemoteRunCommand<Program>, 4> commands) {
  if (!p.io.card) return;
  std::int16_t sample = 0;
  p.io.card->NEWINPUT(p.card.CardBaseAddress, kBusCheckChannel, sample, p.card.DigitalInputWord);
  TakeRemoteLineCommand<Program>(p, p.taken, p.card.DigitalInputWord, commands);
}

// What an override holds in force: its flag and the numbers it puts in
// force, as they stand.
struct OverrideInForce {
  bool on = false;
  std::vector<float> numbers;
  bool operator==(const OverrideInForce&) const = default;
};
std::vector<OverrideInForce> OverridesInForce(const RemoteLayout& layout);

// The road of each override whose request changed what it holds in force
// (switched, or a number of it changed while it is on), taken as the
// change of a box is (AnswerChanges).
template <ControllerProgram Program>
void TakeOverrideRoads(Program& p, const RemoteLayout& layout, const std::vector<OverrideInForce>& before) {
  const std::vector<OverrideInForce> now = OverridesInForce(layout);
  for (std::size_t i = 0; i < layout.overrides.size() && i < before.size(); ++i) {
    const bool changed = now[i].on != before[i].on || (now[i].on && now[i].numbers != before[i].numbers);
    if (!changed) continue;
    const std::string name = "remote override " + std::to_string(layout.overrides[i].bit);
    RunUnderRoad(p, layout.overrides[i].road.template As<RoadOf<Program>>(), name,
                 [](Program& q) { AnswerChanges(q); });
  }
}

// Step 1 in a tick or pass: the request is taken into the program's fields
// and runs after it (step 2), as a command of its own, so that a box it
// opens holds no tick. The roads of the overrides it changed are taken
// once it has run, before what follows it. `remote` must outlive the taken
// command (the program's static table).
template <ControllerProgram Program>
void PollRemoteControlFile(Program& p, const RemoteProgram<Program>& remote) {
  const std::string path = p.io.paths.remoteCommandFile;
  const RemoteLayout layout = remote.layout(p);
  std::vector<OverrideInForce> before = OverridesInForce(layout);
  auto request = TakeRemoteRequest(path, layout);
  if (!request) return;
  p.run.RemoteCommand = request->command;
  p.run.RemoteKey = request->key;
  const bool periodic = remote.periodic && remote.periodic(*request);
  p.taken.Take({[path, request = *request, &remote, before = std::move(before)](Program& q) {
                  const RemoteLayout now = remote.layout(q);
                  DispatchRemoteRequest(path, now, request,
                                        {[&q, &remote](int n) { RunRemoteCommandNumber(q, remote.runCommands, n); },
                                         [&q](std::int16_t key) { q.Procedures().HandleKeyCommand(q, key); }});
                  TakeOverrideRoads(q, now, before);
                  if (remote.afterRequest) remote.afterRequest(q);
                },
                periodic});
}

}  // namespace qtx
