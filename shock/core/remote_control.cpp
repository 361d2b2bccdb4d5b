#include <cmath>
#include <optional>

#include "shock/core/shock_core.h"
#include "shared/core/list_text.h"
#include "shared/core/numbers.h"

namespace qtx::shock {

namespace {

using RunCommand = void (*)(ShockProgram&);

// Remote lines 5 to 8 (active low) and remote commands 1 to 4.
constexpr RunCommand kRunCommands[] = {StartEqualize, AbortTest, StartTest, StartPretest};
constexpr int kFirstRemoteLine = 5;
// Bit of the command word that turns the amplitude override on.
constexpr std::int32_t kLevelOverrideBit = 16;

struct RemoteMessage {
  float command = 0;
  std::optional<std::string> key;      // nothing when the file ends before it
  std::optional<std::string> level;    // as written; nothing when the file ends before it
};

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
  if (!reader.AtEndOfFile()) {
    std::string level;
    if (reader.ReadText(level)) return std::nullopt;
    m.level = std::move(level);
  }
  return m;
}

// A pulse amplitude to aim at: a number above 0. Anything else is ignored.
std::optional<float> UsableLevel(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const auto v = ParseNumber(*text);
  if (!v || !std::isfinite(*v) || !(*v > 0)) return std::nullopt;
  return static_cast<float>(*v);
}

void Store(ShockProgram& p, const RemoteMessage& m) {
  p.run.RemoteCommand = m.command;
  if (m.key) p.run.RemoteKey = *m.key;
  if (const auto level = UsableLevel(m.level)) p.run.RemoteLevel = *level;
}

std::int16_t AcknowledgedCommand(const ShockProgram& p) { return p.run.RemoteLevelOn == 1.0f ? 16 : 0; }

bool WriteAcknowledgement(const ShockProgram& p, const std::string& path) {
  ListTextWriter writer;
  if (writer.Open(path)) return false;
  if (writer.WriteLine({AcknowledgedCommand(p)})) return false;
  if (writer.WriteLine({""})) return false;
  if (writer.WriteLine({p.run.RemoteLevel})) return false;
  return !writer.Commit();
}

// The file still holds what this program last wrote there.
bool IsOwnAcknowledgement(const RemoteMessage& m, std::int16_t command, float level) {
  return m.command == command && m.key && m.key->empty() && UsableLevel(m.level).value_or(0) == level;
}

}  // namespace

void RunRemoteCommand(ShockProgram& p, std::int32_t command) {
  const int n = command & 7;
  if (n >= 1 && n <= 4) kRunCommands[n - 1](p);
}

void PollRemoteInputs(ShockProgram& p) {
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
// read, acknowledge, then look once more and acknowledge the new override
// state. The run command and key taken run after the tick
// (RunTakenRemoteCommand), since their boxes must not hold the timers; the
// override bit acts at once. Any failure ends the poll silently; the next
// tick tries again.
void PollRemoteControlFile(ShockProgram& p) {
  const std::string& path = p.io.paths.remoteCommandFile;
  const auto first = ReadMessage(path);
  if (!first) return;
  Store(p, *first);
  const std::int16_t written = AcknowledgedCommand(p);
  if (!WriteAcknowledgement(p, path)) return;

  const std::int32_t command = RoundToInt32(p.run.RemoteCommand);
  p.remoteTaken = TakenRemoteCommand{command, p.run.RemoteKey};
  p.run.RemoteLevelOn = (command & kLevelOverrideBit) != 0 ? 1.0f : 0.0f;

  // A command posted since the first read stays in the file for the next
  // poll instead of being overwritten unseen.
  const auto second = ReadMessage(path);
  if (!second || !IsOwnAcknowledgement(*second, written, p.run.RemoteLevel)) return;
  Store(p, *second);
  WriteAcknowledgement(p, path);
}

void RunTakenRemoteCommand(ShockProgram& p) {
  if (!p.remoteTaken) return;
  const TakenRemoteCommand taken = *p.remoteTaken;
  p.remoteTaken.reset();
  RunRemoteCommand(p, taken.command);
  if (!taken.key.empty()) {
    HandleKeyCommand(p, static_cast<std::int16_t>(static_cast<unsigned char>(taken.key[0])));
  }
  p.window.Touch();
}

}  // namespace qtx::shock
