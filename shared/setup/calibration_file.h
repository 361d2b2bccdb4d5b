#pragma once
// The calibration-factor file QTX16Cal.Dat that the three programs share:
// 64 lines, one factor each, in blocks of 16 (sine 1-16, random 17-32,
// shock 33-48). Each program owns one block and writes the whole file; where
// the other programs' blocks come from is the writer's parameter.
#include <array>
#include <string>

#include "shared/core/operator_dialogs.h"
#include "shared/core/profile_table.h"

namespace qtx::setup {

inline constexpr int kCalibrationLines = 64;

// Factors 1 to 64 as the file holds them now (element 0 unused); lines the
// file does not have, or that cannot be read, give 0.
std::array<float, CalibrationTable::kSize> ReadCalibrationLines(const std::string& path);

// Elements 1 to 64 to write: the block starting at ownBlockStart (16
// elements) from `table`, every other element from `onFile`.
std::array<float, CalibrationTable::kSize> MergeCalibrationBlocks(
    const std::array<float, CalibrationTable::kSize>& onFile, const CalibrationTable& table,
    int ownBlockStart);

// Where the blocks of the other programs come from.
enum class OtherBlocks {
  // As the file holds them now, so that saving one program's factors never
  // wipes another's (the random program, whose table holds only its own).
  AsOnFile,
  // From the writing program's table: the sine program reads the whole file
  // at start-up and writes back the blocks as it read them.
  FromTable,
};

// Writes the whole file with this program's block from `table` and the
// other blocks from `others`. Runs under the error box; false when the
// operator gave up, and the old file is then untouched.
bool WriteCalibrationFile(OperatorDialogs& dialogs, const std::string& path,
                          const CalibrationTable& table, int ownBlockStart,
                          OtherBlocks others = OtherBlocks::AsOnFile);

// The factor entry boxes accept 0.75 to 1.25, both included.
inline constexpr float kCalibrationLow = 0.75f;
inline constexpr float kCalibrationHigh = 1.25f;

}  // namespace qtx::setup
