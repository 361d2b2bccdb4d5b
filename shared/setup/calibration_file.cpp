#include "shared/setup/calibration_file.h"

#include <cstddef>

#include "shared/core/list_text.h"
#include "shared/setup/list_file.h"

namespace qtx::setup {

std::array<float, CalibrationTable::kSize> ReadCalibrationLines(const std::string& path) {
  std::array<float, CalibrationTable::kSize> values{};
  ListTextReader reader;
  if (reader.Open(path)) return values;
  for (int k = 1; k <= kCalibrationLines; ++k) {
    float v = 0;
    if (reader.ReadSingle(v)) break;
    values[static_cast<std::size_t>(k)] = v;
  }
  return values;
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

bool WriteCalibrationFile(OperatorDialogs& dialogs, const std::string& path,
                          const CalibrationTable& table, int ownBlockStart, OtherBlocks others) {
  const auto merged = others == OtherBlocks::FromTable
                          ? table.factors
                          : MergeCalibrationBlocks(ReadCalibrationLines(path), table, ownBlockStart);
  ListLines lines;
  lines.reserve(kCalibrationLines);
  for (int k = 1; k <= kCalibrationLines; ++k)
    lines.push_back({merged[static_cast<std::size_t>(k)]});
  return WriteListFile(dialogs, path, lines);
}

}  // namespace qtx::setup
