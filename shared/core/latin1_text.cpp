/*
 * Converts UTF-8 paths to one-byte Latin-1 text and upper-cases Latin-1 text. DecodePath splits a
 * path into code points and keeps each byte that begins no valid sequence as its own character.
 * ToLatin1 writes each code point as one byte, or '?' above 0xFF. PathAsLatin1 and PathTail join
 * the two, PathTail after keeping only the last characters.
 */
#include "shared/core/latin1_text.h"

#include <vector>

namespace qtx {
namespace {

// The characters of a UTF-8 text; a byte that starts no valid sequence (an
// old Latin-1 name) stands for itself.
std::vector<char32_t> DecodePath(std::string_view text) {
  std::vector<char32_t> chars;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // Bytes 0xC0 and 0xC1 could only start overlong forms and bytes above 0xF4 would exceed
    // U+10FFFF, so they count as single bytes.
    const int length = lead >= 0xF0 && lead <= 0xF4   ? 4
                       : lead >= 0xE0 && lead <= 0xEF ? 3
                       : lead >= 0xC2 && lead <= 0xDF ? 2
                                                      : 1;
    char32_t c = length == 1   ? lead
                 : length == 2 ? lead & 0x1F
                 : length == 3 ? lead & 0x0F
                               : lead & 0x07;
    // A sequence cut off by the end of the text is invalid. For example, 0xC3 0xA9 gives (0x03 <<
    // 6) | 0x29 = 0xE9, one character, while 0xC3 alone at the end stays the byte 0xC3.
    bool valid = lead < 0x80 || (length > 1 && i + static_cast<std::size_t>(length) <= text.size());
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      valid = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    // Overlong and out-of-range forms are no characters either.
    if (valid && ((length == 3 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))) ||
                  (length == 4 && (c < 0x10000 || c > 0x10FFFF)))) {
      valid = false;
    }
    if (!valid) {
      chars.push_back(lead);
      ++i;
    } else {
      chars.push_back(c);
      i += static_cast<std::size_t>(length);
    }
  }
  return chars;
}

std::string ToLatin1(const char32_t* begin, const char32_t* end) {
  std::string text;
  for (const char32_t* c = begin; c != end; ++c) text += *c <= 0xFF ? static_cast<char>(*c) : '?';
  return text;
}

}  // namespace

std::string UpperLatin1(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'a' && byte <= 'z') || (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7)) {
      c = static_cast<char>(byte - 0x20);
    }
  }
  return out;
}

std::string PathAsLatin1(std::string_view path) {
  const std::vector<char32_t> chars = DecodePath(path);
  return ToLatin1(chars.data(), chars.data() + chars.size());
}

std::string PathTail(std::string_view path, std::size_t count) {
  const std::vector<char32_t> chars = DecodePath(path);
  const std::size_t start = chars.size() > count ? chars.size() - count : 0;
  return ToLatin1(chars.data() + start, chars.data() + chars.size());
}

}  // namespace qtx
