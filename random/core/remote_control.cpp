#include <optional>

#include "random/core/random_core.h"
#include "shared/core/list_text.h"
#include "shared/core/numbers.h"

namespace qtx::random {

namespace {

using RunCommand = void (*)(RandomProgram&);

// Remote lines 5 to 8 (active low) and remote commands 1 to 4.
constexpr RunCommand kRunCommands[] = {StartTest, AbortTest, RestartTest, PauseTest};
constexpr int kFirstRemoteLine = 5;

struct RemoteMessage {
  float command = 0;
  std::optional<std::string> key;  // nothing when the file ends after item 1
};

bool IsAcknowledgement(const RemoteMessage& m) {
  return RoundToInt32(m.command) == 0 && (!m.key || m.key->empty());
}

std::optional<RemoteMessage> ReadMessage(const std::string& path) {
  ListTextReader reader;
  if (reader.Open(path)) return std::nullopt;
  RemoteMessage m;
  if (reader.ReadSingle(m.command)) return std::nullopt;
  if (!reader.AtEndOfFile()) {
    std::string key;
    if (reader.ReadText(key)) return std::nullopt;
    m.key = std::move(key);
  }
  return m;
}

bool WriteAcknowledgement(const std::string& path) {
  ListTextWriter writer;
  if (writer.Open(path)) return false;
  if (writer.WriteLine({std::int16_t{0}})) return false;
  if (writer.WriteLine({""})) return false;
  return !writer.Commit();
}

void Store(RandomProgram& p, const RemoteMessage& m) {
  p.run.RemoteCommand = m.command;
  if (m.key) p.run.RemoteKey = *m.key;
}

}  // namespace

void RunRemoteCommand(RandomProgram& p, std::int32_t command) {
  const int n = command & 7;
  if (n >= 1 && n <= 4) kRunCommands[n - 1](p);
}

void PollRemoteInputs(RandomProgram& p) {
  if (!p.io.card) return;
  std::int16_t sample = 0;
  p.io.card->NEWINPUT(p.card.CardBaseAddress, 4, sample, p.card.DigitalInputWord);
  int active = 0;
  for (int line = 1; line <= 8; ++line) {
    if ((p.card.DigitalInputWord & (1 << (line - 1))) == 0) active = line;
  }
  if (active >= kFirstRemoteLine) kRunCommands[active - kFirstRemoteLine](p);
}

// The file is a mailbox shared with an outside program, without locking:
// read, acknowledge, then look once more. The command taken runs after the
// tick (RunTakenRemoteCommand), since its boxes must not hold the control
// loop. Any failure ends the poll silently; the next tick tries again.
void PollRemoteControlFile(RandomProgram& p) {
  const std::string& path = p.io.paths.remoteCommandFile;
  const auto first = ReadMessage(path);
  if (!first) return;
  Store(p, *first);
  if (!WriteAcknowledgement(path)) return;

  p.remoteTaken = TakenRemoteCommand{RoundToInt32(p.run.RemoteCommand), p.run.RemoteKey};

  // A command posted since the first read stays in the file for the next
  // poll instead of being overwritten unseen.
  const auto second = ReadMessage(path);
  if (!second || !IsAcknowledgement(*second)) return;
  Store(p, *second);
  WriteAcknowledgement(path);
}

void RunTakenRemoteCommand(RandomProgram& p) {
  if (!p.remoteTaken) return;
  const TakenRemoteCommand taken = *p.remoteTaken;
  p.remoteTaken.reset();
  RunRemoteCommand(p, taken.command);
  if (!taken.key.empty()) {
    HandleKeyCommand(p, static_cast<std::int16_t>(static_cast<unsigned char>(taken.key[0])));
  }
}

}  // namespace qtx::random
