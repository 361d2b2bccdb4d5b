#pragma once
#include <array>
#include <span>
#include <string>

namespace qtx {

// One breakpoint or segment start of a profile.
struct ProfilePoint {
  float Frequency = 0;  // Hz; 0 ends the used rows
  float Mode = 0;       // segment mode where a program has one; carried through files elsewhere
  float Level = 0;
  float AbortDb = 0;
  float Spare = 0;
  std::string Comment;
};

// Rows 0 to 64; row 0 is never a breakpoint. The profile is the run of rows
// from 1 up to the row before the first zero frequency.
struct ProfileTable {
  static constexpr int kRows = 65;
  std::array<ProfilePoint, kRows> rows{};

  ProfilePoint& operator[](int i) { return rows[static_cast<std::size_t>(i)]; }
  const ProfilePoint& operator[](int i) const { return rows[static_cast<std::size_t>(i)]; }
};

// 65 gain factors, index 0 to 64, in blocks of 16 from index 1: each
// program owns one block (its description says which) and keeps the others
// as it read them.
struct CalibrationTable {
  static constexpr int kSize = 65;
  static constexpr int kBlockLength = 16;
  std::array<float, kSize> factors{};

  float& operator[](int i) { return factors[static_cast<std::size_t>(i)]; }
  float operator[](int i) const { return factors[static_cast<std::size_t>(i)]; }
};

// The setting vector of a program: 65 single-precision slots, index 0 to 64.
inline constexpr int kSetupSlots = 65;
using TestSetupVector = std::array<float, kSetupSlots>;

// A program's setting vector, profile and calibration, the slots named by
// the program's own Slot layout. A program without a profile editor only
// carries the profile rows through its files.
struct ProgramSetup {
  TestSetupVector TestSetup{};
  ProfileTable Profile;
  CalibrationTable Calibration;
  float& operator[](int slot) { return TestSetup[static_cast<std::size_t>(slot)]; }
  float operator[](int slot) const { return TestSetup[static_cast<std::size_t>(slot)]; }
};

// One slot of a program's power-on setting table.
struct SlotDefault {
  int slot;
  float value;
};

// The power-on settings: each listed slot set, the others left as they are,
// and the program's calibration block (from `calibrationBlock` on) without
// correction.
inline void SetPowerOnSetup(ProgramSetup& setup, std::span<const SlotDefault> slots, int calibrationBlock) {
  for (const SlotDefault& d : slots) setup[d.slot] = d.value;
  for (int i = calibrationBlock; i < calibrationBlock + CalibrationTable::kBlockLength; ++i) setup.Calibration[i] = 1.0f;
}

// One row of a program's default profile.
struct ProfileDefault {
  int row;
  float frequency;
  float mode;
  float level;
};

// The default profile's rows, and the abort limit `abortDb` on every row.
inline void SetDefaultProfile(ProfileTable& profile, std::span<const ProfileDefault> rows, float abortDb) {
  for (const ProfileDefault& d : rows) {
    profile[d.row].Frequency = d.frequency;
    profile[d.row].Mode = d.mode;
    profile[d.row].Level = d.level;
  }
  for (int row = 0; row < ProfileTable::kRows; ++row) profile[row].AbortDb = abortDb;
}

}  // namespace qtx
