#include <cmath>
#include <optional>

#include "shared/core/list_text.h"
#include "shared/core/numbers.h"
#include "sine/core/sine_core.h"

namespace qtx::sine {

namespace {

// Remote lines 5 to 8 (active low) and file commands 1 to 4.
constexpr void (*kRunCommands[])(SineProgram&) = {StartServo, AbortTest, RunSweep, HoldSweep};
constexpr int kFirstRemoteLine = 5;
constexpr int kLevelOverrideBit = 16;
constexpr int kFrequencyOverrideBit = 32;
// Larger commands cannot be a command word: the file is damaged.
constexpr double kLargestCommand = 2147483520.0;

// A number item of the file. Unlike other list text reads, an item that is
// no number, or a number a single cannot hold, is a read error here.
bool ReadNumber(ListTextReader& reader, float& target, double largest = 3.4e38) {
  std::string text;
  if (reader.ReadText(text)) return false;
  const auto value = ParseNumber(text);
  if (!value || !(std::fabs(*value) <= largest)) return false;
  target = static_cast<float>(*value);
  return true;
}

bool InDemo(const SineProgram& p) { return p.run.DemoMode == 1.0f; }

void RunRemoteCommand(SineProgram& p, std::int32_t command) {
  const int n = command & 7;
  if (n >= 1 && n <= 4) RunAsCommand(p, kRunCommands[n - 1]);
}

// Reads the file into the remote fields and rewrites it as acknowledged;
// gives the first line written. Nothing on any failure: the poll then ends
// without a word.
std::optional<std::int16_t> ReadAndAcknowledge(SineProgram& p, std::optional<std::int16_t> expectFirstLine) {
  const std::string& path = p.io.paths.remoteCommandFile;
  RunState& run = p.run;
  ListTextReader reader;
  if (reader.Open(path)) return std::nullopt;
  float command = 0;
  if (!ReadNumber(reader, command, kLargestCommand)) return std::nullopt;
  std::optional<std::string> key;
  float level = run.RemoteLevel;
  float frequency = run.RemoteFreq;
  if (!reader.AtEndOfFile()) {
    key.emplace();
    if (reader.ReadText(*key)) return std::nullopt;
  }
  if (!reader.AtEndOfFile() && !ReadNumber(reader, level)) return std::nullopt;
  if (!reader.AtEndOfFile() && !ReadNumber(reader, frequency)) return std::nullopt;
  reader.Close();

  // A command that an outside program posted since the first rewrite stays
  // in the file for the next poll instead of being overwritten unseen.
  if (expectFirstLine && (RoundToInt32(command) != *expectFirstLine || (key && !key->empty()))) return std::nullopt;
  run.RemoteCommand = command;
  if (key) run.RemoteKey = *key;
  run.RemoteLevel = level;
  run.RemoteFreq = frequency;

  ListTextWriter writer;
  const auto overrides = static_cast<std::int16_t>(kLevelOverrideBit * (run.RemoteLevelOn == 1.0f) +
                                                   kFrequencyOverrideBit * (run.RemoteFreqOn == 1.0f));
  if (writer.Open(path) || writer.WriteLine({overrides}) || writer.WriteLine({""}) ||
      writer.WriteLine({run.RemoteLevel}) || writer.WriteLine({run.RemoteFreq}) ||
      writer.WriteLine({p.live.MeasuredAccel}) || writer.WriteLine({run.DriveFrequency}) || writer.Commit()) {
    return std::nullopt;
  }
  return overrides;
}

}  // namespace

void PollRemoteInputs(SineProgram& p) {
  // The lines are not read in demo mode; a word left from the card would
  // keep repeating a command that nobody gives.
  if (InDemo(p)) return;
  int active = 0;
  for (int line = 1; line <= 8; ++line) {
    if ((p.card.DigitalInputWord & (1 << (line - 1))) == 0) active = line;
  }
  if (active >= kFirstRemoteLine) RunAsCommand(p, kRunCommands[active - kFirstRemoteLine]);
}

// The file is a mailbox shared with an outside program, without locking:
// read and acknowledge, dispatch, then read and acknowledge again so that
// the override bits just set are written back.
void PollRemoteControlFile(SineProgram& p) {
  const auto acknowledged = ReadAndAcknowledge(p, std::nullopt);
  if (!acknowledged) return;
  RunState& run = p.run;
  const std::int32_t n = RoundToInt32(run.RemoteCommand);
  RunRemoteCommand(p, n);
  run.RemoteLevelOn = (n & kLevelOverrideBit) ? 1.0f : 0.0f;
  run.RemoteFreqOn = (n & kFrequencyOverrideBit) ? 1.0f : 0.0f;
  if (!run.RemoteKey.empty()) {
    const auto code = static_cast<std::int16_t>(static_cast<unsigned char>(run.RemoteKey[0]));
    RunAsCommand(p, [code](SineProgram& q) { HandleKeyCommand(q, code); });
  }
  ReadAndAcknowledge(p, acknowledged);
}

}  // namespace qtx::sine
