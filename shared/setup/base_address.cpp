/*
 * These functions let the operator set the card's base address and show the address recorded in a
 * configuration file. An answer counts only as three or four hex digits, and the stored float is
 * shown back in upper-case hex. AutoDetectBaseAddress reads twelve text items in order under the
 * retry box, adding the file's path to any error. It shows the last four items with instructions,
 * and reaches that message only when every read succeeded.
 */
#include "shared/setup/base_address.h"

#include <cstdio>

#include "shared/core/error_box.h"
#include "shared/core/list_text.h"
#include "shared/core/numbers.h"

namespace qtx::setup {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
}  // namespace

std::optional<std::int32_t> ParseBaseAddressAnswer(std::string_view answer) {
  // Only 3 or 4 characters are accepted, so the largest value is 0xFFFF = 65535 and the int32
  // cannot overflow. An empty answer is rejected.
  if (answer.size() != 3 && answer.size() != 4) return std::nullopt;
  std::int32_t value = 0;
  for (char c : answer) {
    const int digit = HexDigit(c);
    if (digit < 0) return std::nullopt;
    value = value * 16 + digit;
  }
  return value;
}

std::string BaseAddressText(float baseAddress) {
  char text[16];
  // The float is rounded, then printed as unsigned upper-case hex. 6200 hex, stored as 25088,
  // prints back as "6200".
  std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(RoundToInt32(baseAddress)));
  return text;
}

bool AskBaseAddress(OperatorDialogs& dialogs, std::string_view title, float& baseAddressSetting) {
  // A cancelled box and an invalid answer both return false and leave the setting unchanged.
  const auto answer = dialogs.InputBox(kBaseAddressPrompt, std::string(title), BaseAddressText(baseAddressSetting));
  if (!answer) return false;
  const auto address = ParseBaseAddressAnswer(*answer);
  if (!address) return false;
  baseAddressSetting = static_cast<float>(*address);
  return true;
}

std::string AutoDetectText(const std::string items[4], std::string_view defaultProfileName) {
  std::string shown;
  for (int i = 0; i < 4; ++i) shown += "   " + items[i];
  return shown + "\r\nEnter this address as the Base Address in the System menu.\r\n" +
         "Remember to save the changes in the " + std::string(defaultProfileName) +
         " default profile.";
}

void AutoDetectBaseAddress(OperatorDialogs& dialogs, const std::string& instaCalFile,
                           std::string_view defaultProfileName) {
  // The path is added to the description of any error from the open or the reads, so the retry box
  // shows where the file was looked for.
  const auto lookedFor = [&](std::optional<FileError> error) -> std::optional<FileError> {
    if (error) {
      error->description += "\r\nInstaCal's configuration file was looked for at " + instaCalFile;
    }
    return error;
  };
  ListTextReader reader;
  if (!RunWithRetry(
          dialogs, [&] { return lookedFor(reader.Open(instaCalFile)); }, kAutoDetectErrorPrefix)) {
    return;
  }
  // All twelve items must be read in order to reach the last four. A Cancel on any read ends the
  // command before the message.
  std::string items[12];
  for (std::string& item : items) {
    if (!RunWithRetry(
            dialogs, [&] { return lookedFor(reader.ReadText(item)); }, kAutoDetectErrorPrefix)) {
      return;
    }
  }
  reader.Close();
  // items + 8 passes the 9th to 12th items as the four shown.
  dialogs.MessageBox(AutoDetectText(items + 8, defaultProfileName), MsgButtons::Ok,
                     MsgIcon::Information, kAutoDetectTitle);
}

}  // namespace qtx::setup
