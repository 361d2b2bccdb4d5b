#include "shared/core/remote_control.h"

#include <cmath>
#include <cstddef>
#include <variant>

#include "shared/core/list_text.h"
#include "shared/core/numbers.h"

namespace qtx {

namespace {

constexpr int kFirstCommandLine = 5;
constexpr int kLines = 8;
constexpr int kRunCommandBits = 7;
constexpr int kRunCommands = 4;

// The file holds a few short lines; anything larger is not a request, and
// reading it at every tick would cost the loop its time.
constexpr std::size_t kMailboxMaxBytes = 4096;

// The items of the file as read: numbers the file does not reach are empty.
struct RemoteItems {
  std::int32_t command = 0;
  std::string key;
  std::vector<std::optional<float>> numbers;
};

std::optional<std::string> ReadMailbox(const std::string& path) {
  auto read = ReadRegularFile(path, kMailboxMaxBytes, /*followLinks=*/false);
  if (auto* text = std::get_if<std::string>(&read)) return std::move(*text);
  return std::nullopt;
}

std::optional<RemoteItems> ParseItems(std::string text, const RemoteLayout& layout) {
  ListTextReader reader;
  reader.OpenText(std::move(text));
  RemoteItems items;
  float command = 0;
  if (reader.ReadSingle(command)) return std::nullopt;
  // Where bits switch overrides, a word beyond 32 bits is no command word:
  // it would saturate into one with every override bit set.
  if (!layout.overrides.empty() && !(std::fabs(command) < 2147483648.0f)) return std::nullopt;
  items.command = RoundToInt32(command);
  if (!reader.AtEndOfFile() && reader.ReadText(items.key)) return std::nullopt;
  for (std::size_t i = 0; i < layout.numbers.size(); ++i) {
    items.numbers.emplace_back();
    if (reader.AtEndOfFile()) continue;
    float value = 0;
    if (reader.ReadSingle(value)) return std::nullopt;
    items.numbers.back() = value;
  }
  return items;
}

bool Accepted(const RemoteNumber& number, float value) { return !number.accept || number.accept(value); }

// The number a field takes from an item: unchanged when the file did not
// reach the item or the program refuses the value.
float NumberAfter(const RemoteNumber& number, const std::optional<float>& item) {
  return item && Accepted(number, *item) ? *item : *number.field;
}

std::vector<ListItem> AcknowledgementItems(const RemoteLayout& layout) {
  std::int32_t word = 0;
  for (const RemoteOverride& o : layout.overrides) {
    if (*o.flag) word |= o.bit;
  }
  std::vector<ListItem> items{ListItem(static_cast<std::int16_t>(word)), ListItem("")};
  for (const RemoteNumber& n : layout.numbers) items.emplace_back(*n.field);
  for (const float* r : layout.reports) items.emplace_back(*r);
  return items;
}

bool WriteAcknowledgement(const std::string& path, const RemoteLayout& layout) {
  ListTextWriter writer;
  if (writer.Open(path, WriteKind::Mailbox)) return false;
  for (const ListItem& item : AcknowledgementItems(layout)) {
    if (writer.WriteLine({item})) return false;
  }
  return !writer.Commit();
}

// The items as the acknowledgement would write them now.
RemoteItems StandingItems(const RemoteLayout& layout) {
  return ParseItems(RemoteAcknowledgement(layout), layout).value_or(RemoteItems{});
}

// A number as the file writes it: the file keeps seven digits, so a field
// that took more from a request reads back other than it holds.
std::string FileForm(float value) { return ListItemText(ListItem(value)); }

// Items that ask for nothing against `standing`: the same command word and
// numbers, no key (a report may differ, or the form: an omitted key,
// "0,""" ...). Such a file is the program's own acknowledgement, or one it
// may bring up to date.
// A number that the request would put in force and the program refuses
// asks for something, even with its override on already: to be refused.
bool AsksForNothing(const RemoteItems& items, const RemoteItems& standing, const RemoteLayout& layout) {
  if (items.command != standing.command || !items.key.empty()) return false;
  for (std::size_t i = 0; i < layout.numbers.size(); ++i) {
    const RemoteNumber& n = layout.numbers[i];
    const std::optional<float>& item = items.numbers[i];
    if (n.overrideBit != 0 && (items.command & n.overrideBit) != 0 && item && !Accepted(n, *item) &&
        FileForm(*item) != FileForm(*n.field)) {
      return false;
    }
    if (FileForm(NumberAfter(layout.numbers[i], items.numbers[i])) != FileForm(*layout.numbers[i].field)) return false;
  }
  return true;
}

// The number the request puts in force with a value the program refuses
// (the file's own, or the field's when the file does not reach the item).
std::optional<std::size_t> RefusedInForce(const RemoteItems& items, const RemoteLayout& layout) {
  for (std::size_t i = 0; i < layout.numbers.size(); ++i) {
    const RemoteNumber& n = layout.numbers[i];
    if (n.overrideBit == 0 || (items.command & n.overrideBit) == 0) continue;
    if (!Accepted(n, items.numbers[i] ? *items.numbers[i] : *n.field)) return i;
  }
  return std::nullopt;
}

// A refused request is answered as one not taken, so that it is not judged
// again at every tick and taken once the sweep has moved to where it would
// pass: the acknowledgement of the fields as they stand replaces it.
void AnswerRefused(const std::string& path, const RemoteLayout& layout, std::optional<std::size_t> number) {
  WriteAcknowledgement(path, layout);
  if (layout.refused) layout.refused(number);
}

// Writes the acknowledgement unless the file holds it already.
void Acknowledge(const std::string& path, const std::string& held, const RemoteLayout& layout) {
  if (held != RemoteAcknowledgement(layout)) WriteAcknowledgement(path, layout);
}

}  // namespace

int RemoteLineCommand(std::int16_t digitalInputWord) {
  int highest = 0;
  for (int line = 1; line <= kLines; ++line) {
    if ((digitalInputWord & (1 << (line - 1))) == 0) highest = line;
  }
  return highest >= kFirstCommandLine ? highest - kFirstCommandLine + 1 : 0;
}

int RemoteRequest::RunCommand() const {
  const int n = command & kRunCommandBits;
  return n <= kRunCommands ? n : 0;
}

std::string RemoteAcknowledgement(const RemoteLayout& layout) {
  std::string text;
  for (const ListItem& item : AcknowledgementItems(layout)) text += ListItemText(item) + "\r\n";
  return text;
}

std::optional<RemoteRequest> TakeRemoteRequest(const std::string& path, const RemoteLayout& layout) {
  const std::optional<std::string> held = ReadMailbox(path);
  if (!held || *held == RemoteAcknowledgement(layout)) return std::nullopt;
  const std::optional<RemoteItems> items = ParseItems(*held, layout);
  if (!items) return std::nullopt;
  if (AsksForNothing(*items, StandingItems(layout), layout)) {
    // Only a report or the form differs: brought up to date, nothing to run.
    Acknowledge(path, *held, layout);
    return std::nullopt;
  }
  if (const auto refused = RefusedInForce(*items, layout)) {
    AnswerRefused(path, layout, refused);
    return std::nullopt;
  }
  std::vector<float> after;
  for (std::size_t i = 0; i < layout.numbers.size(); ++i) after.push_back(NumberAfter(layout.numbers[i], items->numbers[i]));
  if (layout.acceptRequest && !layout.acceptRequest(items->command, after)) {
    AnswerRefused(path, layout, std::nullopt);
    return std::nullopt;
  }
  for (std::size_t i = 0; i < layout.numbers.size(); ++i) *layout.numbers[i].field = after[i];
  // A request that cannot be acknowledged is not run: it would run again at
  // every tick.
  if (!WriteAcknowledgement(path, layout)) return std::nullopt;
  return RemoteRequest{items->command, items->key};
}

void DispatchRemoteRequest(const std::string& path, const RemoteLayout& layout,
                           const RemoteRequest& request, const RemoteCommands& commands) {
  const RemoteItems before = StandingItems(layout);
  if (const int run = request.RunCommand(); run != 0 && commands.run) commands.run(run);
  for (const RemoteOverride& o : layout.overrides) *o.flag = (request.command & o.bit) != 0;
  if (!request.key.empty() && commands.key) {
    commands.key(static_cast<std::int16_t>(static_cast<unsigned char>(request.key[0])));
  }
  // A request posted since the take stays for the next poll; otherwise the
  // file (the take's acknowledgement, its reports perhaps brought up to date
  // since) gets the override state just set.
  const std::optional<std::string> held = ReadMailbox(path);
  if (!held) return;
  const std::optional<RemoteItems> items = ParseItems(*held, layout);
  if (items && AsksForNothing(*items, before, layout)) Acknowledge(path, *held, layout);
}

std::vector<OverrideInForce> OverridesInForce(const RemoteLayout& layout) {
  std::vector<OverrideInForce> held;
  for (const RemoteOverride& o : layout.overrides) {
    OverrideInForce h{o.flag && *o.flag, {}};
    for (const RemoteNumber& n : layout.numbers) {
      if (n.overrideBit == o.bit && n.field) h.numbers.push_back(*n.field);
    }
    held.push_back(std::move(h));
  }
  return held;
}

}  // namespace qtx
