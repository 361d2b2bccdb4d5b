#pragma once
// The activations of the card's remote lines 5 to 8 (run commands 1 to 4).
//
// A line is level sensitive: held active it asks for its command at every
// poll, and a command's `inEffect` (RemoteRunCommand) keeps a held line from
// giving it again while its run goes on. A run that ends by itself (a
// program's last pulse) is no longer in effect, though, and the line, still
// held, would start it over at once: a train of runs nobody asked for; so
// would a test an abort limit stopped. So a program reports the end of a run (RunEnded), and a line whose
// command has been given in its present activation and whose run has ended
// gives it again only once it has been released and raised again.
//
// Invariants: a line counts as given from the poll that takes its command,
// or that finds its command already in effect, until a poll finds it
// released; it is spent from the end of its run until then. A program that
// never reports an end keeps its lines as level sensitive as before.
#include <cstdint>

namespace qtx {

class RemoteLineActivations {
 public:
  // Forgets the lines that the digital input word (bit n - 1 is line n,
  // active when 0) shows released.
  void Read(std::int16_t digitalInputWord) {
    const auto active = static_cast<std::uint8_t>(~static_cast<std::uint16_t>(digitalInputWord) >> kFirstLineBit);
    given_ &= active;
    spent_ &= active;
  }
  // Run command `command` (1 to 4) given, or found in effect, by its line.
  void Give(int command) { given_ |= Bit(command); }
  // The run of command `command` has ended: its line, should it have given
  // it and still be held, gives nothing more in this activation.
  void RunEnded(int command) { spent_ |= static_cast<std::uint8_t>(given_ & Bit(command)); }
  bool Spent(int command) const { return (spent_ & Bit(command)) != 0; }

 private:
  static constexpr int kFirstLineBit = 4;  // line 5 is command 1
  static std::uint8_t Bit(int command) {
    return command >= 1 && command <= 4 ? static_cast<std::uint8_t>(1u << (command - 1)) : 0;
  }
  std::uint8_t given_ = 0;  // bit command - 1
  std::uint8_t spent_ = 0;
};

}  // namespace qtx
