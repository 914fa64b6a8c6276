#pragma once
// Text helpers shared by every layer. Texts are bytes in code page 1256.
#include <string>
#include <string_view>

namespace rt {

// Trimmed as the system means it: blanks, tabs, CR and LF removed at the
// start, blanks only at the end.
std::string trim(std::string_view s);
std::string trim_start(std::string_view s);  // blanks, tabs, CR, LF
std::string trim_end(std::string_view s);    // blanks only

// a-z become A-Z; every other byte stays.
std::string upper(std::string_view s);
std::string lower(std::string_view s);

// Case-insensitive (a-z only) comparison of whole texts.
bool same_name(std::string_view a, std::string_view b);

// Code page 1256 <-> UTF-16 and UTF-8. Bytes without a character in 1256
// (none: every byte maps) round-trip; UTF-16 characters outside 1256 become '?'.
std::u16string cp1256_to_utf16(std::string_view s);
std::string utf16_to_cp1256(std::u16string_view s);
std::string utf8_to_cp1256(std::string_view s);
std::string cp1256_to_utf8(std::string_view s);

// Source literals are UTF-8: ar(u8"...") gives the system's 1256 text.
std::string ar(std::u8string_view s);

}  // namespace rt
