#include "shared/setup/calibration_file.h"

#include <algorithm>
#include <cstddef>

#include "shared/core/list_text.h"
#include "shared/core/recovery_store.h"
#include "shared/core/whole_file.h"
#include "shared/setup/list_file.h"

namespace qtx::setup {

CalibrationLines ReadCalibrationLines(const std::string& path) {
  CalibrationLines lines;
  ListTextReader reader;
  if (reader.Open(path)) return lines;
  lines.found = true;
  for (int k = 1; k <= kCalibrationLines; ++k) {
    float v = 0;
    if (!reader.ReadSingle(v)) {
      lines.values[static_cast<std::size_t>(k)] = v;
      continue;
    }
    lines.unreadable.push_back(k);
    // Past the damaged item to the next line's.
    std::string item;
    if (reader.ReadText(item)) {
      for (int rest = k + 1; rest <= kCalibrationLines; ++rest) lines.unreadable.push_back(rest);
      break;
    }
  }
  return lines;
}

std::array<float, CalibrationTable::kSize> MergeCalibrationBlocks(
    const std::array<float, CalibrationTable::kSize>& onFile, const CalibrationTable& table,
    int ownBlockStart) {
  std::array<float, CalibrationTable::kSize> merged = onFile;
  merged[0] = 0;
  for (int k = ownBlockStart; k < ownBlockStart + CalibrationTable::kBlockLength; ++k) {
    if (k >= 1 && k <= kCalibrationLines) merged[static_cast<std::size_t>(k)] = table[k];
  }
  return merged;
}

namespace {

// Which other programs' blocks had lines that could not be read, in words.
// The blocks are told by their lines: which program owns which block is
// each program's own, and the file's last block may have no owner.
std::string UnreadBlocks(const std::vector<int>& unreadable, int ownBlockStart) {
  std::string text;
  for (int first = 1; first <= kCalibrationLines; first += CalibrationTable::kBlockLength) {
    if (first == ownBlockStart) continue;
    const int last = first + CalibrationTable::kBlockLength - 1;
    const bool hit = std::any_of(unreadable.begin(), unreadable.end(),
                                 [&](int line) { return line >= first && line <= last; });
    if (!hit) continue;
    text += (text.empty() ? "" : ", ") + std::string("the block of lines ") + std::to_string(first) + " to " +
            std::to_string(last);
  }
  return text;
}

}  // namespace

bool WriteCalibrationFile(OperatorDialogs& dialogs, const std::string& path,
                          const CalibrationTable& table, int ownBlockStart) {
  // A save cut short kept the complete factors beside the file, which may
  // hold part of them; the question whether to save over both comes with
  // the write.
  CalibrationLines onFile;
  if (const auto kept = KeptContentOf(path)) onFile = ReadCalibrationLines(*kept);
  if (!onFile.found) onFile = ReadCalibrationLines(path);
  const auto merged = MergeCalibrationBlocks(onFile.values, table, ownBlockStart);
  ListLines lines;
  lines.reserve(kCalibrationLines);
  for (int k = 1; k <= kCalibrationLines; ++k)
    lines.push_back({merged[static_cast<std::size_t>(k)]});
  if (!WriteListFile(dialogs, path, lines)) return false;
  const std::string unread = UnreadBlocks(onFile.unreadable, ownBlockStart);
  if (!unread.empty()) {
    dialogs.MessageBox("Some factors of the calibration file " + path + " could not be read: " + unread +
                           ". Their unreadable lines were written as 0, which stands for no correction; "
                           "the lines that could be read were kept.",
                       MsgButtons::Ok, MsgIcon::Warning);
  }
  return true;
}

}  // namespace qtx::setup
