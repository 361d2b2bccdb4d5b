#pragma once
// The card's base address as the System menu of every program takes it: a
// hexadecimal input box, and the look-up of the address that the card
// maker's configuration program (InstaCal) recorded.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "shared/core/operator_dialogs.h"

namespace qtx::setup {

inline constexpr const char* kBaseAddressPrompt =
    "Enter the card address in Hex; for ISA cards the range is 300-340 and 6200 is the default "
    "for PCI cards.\r\nThe QTX-4 default is 6200.";

// The address of a three- or four-character answer of hexadecimal digits
// (either case). Any other length, or a character that is no hexadecimal
// digit, gives nothing: a typing slip must not move the card to an address
// the operator never meant.
std::optional<std::int32_t> ParseBaseAddressAnswer(std::string_view answer);

// The setting in hexadecimal, upper-case digits, no prefix (6200).
std::string BaseAddressText(float baseAddress);

// Shows the box, titled `title` (the program's own), preset with the current
// address and stores a valid answer in the setting. True when stored. The caller then sets the card up whatever
// the answer was.
bool AskBaseAddress(OperatorDialogs& dialogs, std::string_view title, float& baseAddressSetting);

// The text shown by AutoDetect Address: items 9 to 12 of the InstaCal file,
// each after three blanks, then the two instruction lines.
std::string AutoDetectText(const std::string items[4], std::string_view defaultProfileName);

// AutoDetect Address: reads twelve items of the InstaCal file and shows
// items 9 to 12. Errors show the box with its own title and the file's path;
// Retry repeats the failing step, Cancel ends the command without the
// address box.
void AutoDetectBaseAddress(OperatorDialogs& dialogs, const std::string& instaCalFile,
                           std::string_view defaultProfileName);

inline constexpr const char* kAutoDetectTitle = "AUTODETECT BASE ADDRESS";
// The error box's title starts so; its text names the file looked for, which
// the system paths place (no fixed folder), and fits a title on one line.
inline constexpr const char* kAutoDetectErrorPrefix =
    "Instacal must be installed for this feature to operate: ";

}  // namespace qtx::setup
