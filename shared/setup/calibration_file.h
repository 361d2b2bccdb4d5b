#pragma once
// The calibration-factor file QTX16Cal.Dat that the three programs share:
// 64 lines, one factor each, in blocks of 16 (lines 1-16, 17-32, 33-48,
// 49-64). Each program owns one block, named in its description, and writes
// the whole file; where the other blocks come from is the writer's parameter.
#include <array>
#include <string>
#include <vector>

#include "shared/core/operator_dialogs.h"
#include "shared/core/profile_table.h"

namespace qtx::setup {

inline constexpr int kCalibrationLines = 64;

// Factors 1 to 64 as the file holds them now (element 0 unused), and the
// lines that could not be read: a damaged item, or a line the file does not
// have. Each readable line is kept whatever its neighbours hold; an
// unreadable one gives 0, which a program reading the file takes as no
// correction.
struct CalibrationLines {
  std::array<float, CalibrationTable::kSize> values{};
  std::vector<int> unreadable;  // line numbers, when the file was there
  bool found = false;           // false: no file to read (nothing unreadable)
};
CalibrationLines ReadCalibrationLines(const std::string& path);

// Elements 1 to 64 to write: the block starting at ownBlockStart (16
// elements) from `table`, every other element from `onFile`.
std::array<float, CalibrationTable::kSize> MergeCalibrationBlocks(
    const std::array<float, CalibrationTable::kSize>& onFile, const CalibrationTable& table,
    int ownBlockStart);

// Writes the whole file with this program's block from `table` and the
// other programs' blocks as the file holds them now - read again at the
// moment of writing, so that saving one program's factors never reverts
// what another saved since. Lines of another block that could not be read
// are written as 0 and the operator is told which blocks they were. Runs
// under the error box; false when the operator gave up, and the old file is
// then untouched.
bool WriteCalibrationFile(OperatorDialogs& dialogs, const std::string& path,
                          const CalibrationTable& table, int ownBlockStart);

// The factor entry boxes accept 0.75 to 1.25, both included.
inline constexpr float kCalibrationLow = 0.75f;
inline constexpr float kCalibrationHigh = 1.25f;

}  // namespace qtx::setup
