#pragma once
// The profile file of the three controller programs: 64 lines of a setting
// slot and a profile row (slot i, Frequency, Mode, Level, AbortDb, Spare,
// Comment of row i), then the test title, the accelerometer model and its
// serial number, one text a line. The last three lines may be missing, and
// whatever follows them is not read.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "shared/core/error_box.h"
#include "shared/core/list_text.h"
#include "shared/core/menu_marks.h"
#include "shared/core/profile_table.h"
#include "shared/setup/list_file.h"
#include "shared/setup/number_entry.h"
#include "shared/setup/profile_grid.h"

namespace qtx::setup {

inline constexpr int kProfileFileRows = 64;

// What a profile file holds. Slot 0 and row 0 are never in the file.
struct ProfileFileContent {
  TestSetupVector setup{};
  ProfileTable profile;
  std::optional<std::string> title;  // nothing: the file has no such line
  std::optional<std::string> model;
  std::optional<std::string> serial;
};

ListLines ProfileFileLines(const TestSetupVector& setup, const ProfileTable& profile,
                           const std::string& title, const std::string& model,
                           const std::string& serial);

// A read that failed, with the line of the layout (1 to 64) and the item in
// it (1 to 7) that it stopped at.
struct ProfileReadFailure {
  FileError error;
  int line = 0;
  int item = 0;
};

// Reads a whole profile from the reader: a short file or a damaged item gives
// the failure, never a part. Lines 65 to 67 are read when the file has them,
// as the programs always did; anything after them is ignored.
std::variant<ProfileFileContent, ProfileReadFailure> ReadProfileContent(ListTextReader& reader);

// A setting that a menu bounds: its slot, the name the operator knows it by
// and the entry box whose bounds it must meet (the box's own table row).
struct BoundedSlot {
  int slot = 0;
  std::string_view name;
  const NumberEntry* entry = nullptr;
  // The box in metric units when its bounds differ there (a profile's units
  // are its setting 22, as in every program).
  const NumberEntry* metricEntry = nullptr;
};

// A setting that a menu holds to the codes of its items (the units: 0
// English, 1 metric); a program has no meaning for any other code.
struct CodedSlot {
  int slot = 0;
  std::string_view name;
  std::vector<float> codes;
};

// The name the operator knows a setting by.
struct SlotName {
  int slot = 0;
  std::string_view name;
};

// The codes that a program's menu items store, slot by slot, from its check
// mark table: each radio item's code, a switch's two codes, every sum of a
// bit group's bits. Slot 0 is never in a file and is left out.
std::vector<CodedSlot> CodesOfMenus(MarkTable marks, const std::vector<SlotName>& names);

// Two settings of which the first must lie below the second (the sweep's
// lower and upper limits).
struct OrderedSlots {
  int low = 0;
  std::string_view lowName;
  int high = 0;
  std::string_view highName;
};

// What the boxes keep of the accelerometer's model and serial number: each
// prints after its caption in a status box of the report page, which holds
// about twelve digits or capitals beside it.
inline constexpr std::size_t kAccelTextLength = 12;

// What a profile must meet before it is applied, as the menus would have
// set it: each bounded setting within its box's bounds, each coded setting
// one of its items' codes, ordered settings in order, each point of the
// editor's rows 1 to 32 as the profile editor stores it (when the program
// has one). The title is cut to what the title box keeps (Latin-1
// characters), as the box would cut it.
struct ProfileChecks {
  std::vector<BoundedSlot> slots;
  std::size_t titleLength = 65;
  std::vector<CodedSlot> codes;
  std::vector<OrderedSlots> ordered = {};
  std::optional<PointLimits> points = std::nullopt;
  // Settings that the old boxes stored as 0 for "none" (a dwell time of 0:
  // no dwell) and today's boxes refuse: 0 is taken as it stands.
  std::vector<int> noneAtZero = {};
  // The program's curve and level both take the points in order up to the
  // first of frequency 0, which ends the profile (the editor's rule): a
  // point after it would be drawn or held by one of them only.
  bool zeroFrequencyEndsPoints = false;
  // A rule across settings that no single box keeps (a pulse's length
  // against its record at the sampling frequency), judged once every
  // setting has passed its own checks: why the profile is refused, or
  // nothing.
  std::optional<std::string> (*settingsRule)(const TestSetupVector& setup) = nullptr;
};

// The first point of the editor's rows that follows a point of frequency 0,
// in words ("the frequency 0 at point 3 and the frequency 500 at point 4
// after it; an empty cell or 0 ends the profile, ..."); nothing when the
// points in use all stand before the first 0. An opened profile and an
// editor's Update refuse such a profile with it.
std::optional<std::string> PointAfterTheEnd(const ProfileTable& profile);

// Why a profile may not be applied, naming the slot (of several bad
// settings the first in the file); nothing when it may.
std::optional<std::string> CheckProfileContent(const ProfileFileContent& content,
                                               const ProfileChecks& checks);

// Repairs a checked profile's settings as their boxes repair them before
// they open (an open-loop trip of 0 becomes 0.5, a count its whole steps).
void RepairProfileContent(ProfileFileContent& content, const ProfileChecks& checks);

// Cuts the texts a file brings to what the boxes keep: the title to the
// checks' length, the model and serial number to kAccelTextLength, each
// point's comment to kCommentLength (Latin-1 characters).
void CutProfileTexts(ProfileFileContent& content, const ProfileChecks& checks);

// Writes the profile file under the error box; false when the operator gave
// up (the old file, if any, is then untouched).
bool WriteProfileFile(OperatorDialogs& dialogs, const std::string& path,
                      const TestSetupVector& setup, const ProfileTable& profile,
                      const std::string& title, const std::string& model,
                      const std::string& serial);

// Reads the whole file under the error box (Retry reads it again from the
// start); the box names the file once and where reading stopped. Nothing
// when the operator gave up. A save of the file cut short is put to the
// operator first (cut_short_save.h).
std::optional<ProfileFileContent> ReadProfileFile(OperatorDialogs& dialogs,
                                                  const std::string& path);

// Puts every value as a save will write it and the next open read it back:
// each number to its seven digits (SingleAsListed: 1999.9999 becomes 2000),
// each text as the writer keeps it (a double quote becomes a single quote).
// A profile judged after this is judged as the file it saves to, so what
// opens saves and opens again with the same values.
void TakeAsSaved(ProfileFileContent& content);

// ReadProfileFile, TakeAsSaved, CutProfileTexts, then CheckProfileContent: a
// profile that fails the checks is refused with a message naming the file
// and the slot, and nothing is returned. The complete content of a save cut
// short is put back into the file only when it passes the same checks. Nothing of the program's state has
// changed by then. A profile that passes comes back repaired
// (RepairProfileContent).
std::optional<ProfileFileContent> OpenProfileFile(OperatorDialogs& dialogs,
                                                  const std::string& path,
                                                  const ProfileChecks& checks);

// Puts what was read into the program's state: slots 1 to 64, rows 1 to 64
// (all six columns) and the texts the file holds.
void ApplyProfileContent(const ProfileFileContent& content, TestSetupVector& setup,
                         ProfileTable& profile, std::string& title, std::string& model,
                         std::string& serial);

}  // namespace qtx::setup
