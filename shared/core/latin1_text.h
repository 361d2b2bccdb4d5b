#pragma once
// The programs keep their texts as 8-bit Latin-1 characters, one byte each,
// as their files hold them; file paths are the system's own (UTF-8). These
// turn one into the other and cut texts by characters.
#include <cstddef>
#include <string>
#include <string_view>

namespace qtx {

// Upper case of the Latin-1 letters: a to z and the accented letters from
// 0xE0 to 0xFE (0xF7, the division sign, is no letter). Sharp s and y with
// diaeresis have no capital in Latin-1 and stay.
std::string UpperLatin1(std::string_view text);

// A path as Latin-1 text for a label or a file: each UTF-8 character becomes
// its Latin-1 byte, or "?" when Latin-1 has none; a byte that starts no
// valid UTF-8 character is taken as the Latin-1 character it already is.
std::string PathAsLatin1(std::string_view path);

// The last `count` characters of a path (all of it when shorter), as
// Latin-1 text: a status label shows the end of the profile's path.
std::string PathTail(std::string_view path, std::size_t count);

}  // namespace qtx
