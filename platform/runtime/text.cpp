/*
 * Trims, folds and compares byte texts, and converts them between code page 1256, UTF-16 and
 * UTF-8. The conversions share one table for the bytes from 0x80 up: decoding indexes it, encoding
 * searches it backwards, and bytes below 0x80 pass unchanged. UTF-8 input is decoded one character
 * at a time and then encoded; UTF-8 output goes through UTF-16 first. No conversion reports
 * failure: a character outside the code page becomes '?'.
 */
#include "platform/runtime/text.h"

#include <array>
#include <cstdint>

namespace rt {

namespace {

bool is_leading_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Upper half of code page 1256 (bytes 0x80-0xFF) as UTF-16.
constexpr std::array<char16_t, 128> kUpperHalf = {
    0x20AC, 0x067E, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0679, 0x2039, 0x0152, 0x0686, 0x0698, 0x0688,
    0x06AF, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x06A9, 0x2122, 0x0691, 0x203A, 0x0153, 0x200C, 0x200D, 0x06BA,
    0x00A0, 0x060C, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x06BE, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x00B9, 0x061B, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x061F,
    0x06C1, 0x0621, 0x0622, 0x0623, 0x0624, 0x0625, 0x0626, 0x0627,
    0x0628, 0x0629, 0x062A, 0x062B, 0x062C, 0x062D, 0x062E, 0x062F,
    0x0630, 0x0631, 0x0632, 0x0633, 0x0634, 0x0635, 0x0636, 0x00D7,
    0x0637, 0x0638, 0x0639, 0x063A, 0x0640, 0x0641, 0x0642, 0x0643,
    0x00E0, 0x0644, 0x00E2, 0x0645, 0x0646, 0x0647, 0x0648, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x0649, 0x064A, 0x00EE, 0x00EF,
    0x064B, 0x064C, 0x064D, 0x064E, 0x00F4, 0x064F, 0x0650, 0x00F7,
    0x0651, 0x00F9, 0x0652, 0x00FB, 0x00FC, 0x200E, 0x200F, 0x06D2,
};

// Searches the table for the character and turns its index into the byte: U+0627 stands at index
// 71, which gives 0x80 + 71 = 0xC7.
char from_utf16(char32_t c) {
  if (c < 0x80) return static_cast<char>(c);
  for (size_t i = 0; i < kUpperHalf.size(); ++i)
    if (kUpperHalf[i] == c) return static_cast<char>(0x80 + i);
  return '?';
}

// Splits the character into groups of six bits from the low end, with the length marked in the
// first byte: U+0627 becomes 0xD8 0xA7.
void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes one UTF-8 sequence at s[i]; a malformed byte stands for itself.
char32_t next_utf8(std::string_view s, size_t& i) {
  unsigned char b = static_cast<unsigned char>(s[i]);
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  // A stray continuation byte, or a sequence cut off by the end of the text, is taken as a single
  // byte; this also keeps the reads below inside s.
  if (extra == 0 || i + extra >= s.size()) {
    ++i;
    return b;
  }
  char32_t c = b & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char nb = static_cast<unsigned char>(s[i + k]);
    if ((nb & 0xC0) != 0x80) {
      // Only the lead byte is consumed, so the bytes after it are decoded afresh.
      ++i;
      return b;
    }
    c = (c << 6) | (nb & 0x3F);
  }
  i += extra + 1;
  return c;
}

}  // namespace

std::string trim_start(std::string_view s) {
  size_t b = 0;
  while (b < s.size() && is_leading_space(s[b])) ++b;
  return std::string(s.substr(b));
}

std::string trim_end(std::string_view s) {
  size_t e = s.size();
  while (e > 0 && s[e - 1] == ' ') --e;
  return std::string(s.substr(0, e));
}

// The two ends differ: "\t a \n" gives "a \n", because the line feed stops the trimming of blanks.
std::string trim(std::string_view s) { return trim_end(trim_start(s)); }

std::string upper(std::string_view s) {
  std::string out(s);
  // Only ASCII letters are touched, whatever the locale, so Arabic bytes survive.
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

std::u16string cp1256_to_utf16(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (char ch : s) {
    // Where char is signed, a byte from 0x80 up would be negative and index outside the table
    // without this cast.
    unsigned char b = static_cast<unsigned char>(ch);
    out += b < 0x80 ? static_cast<char16_t>(b) : kUpperHalf[b - 0x80];
  }
  return out;
}

std::string utf16_to_cp1256(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size()) {
      ++i;  // a surrogate pair is never in 1256
      // Any value missing from the table would do; the pair then yields one '?' instead of two.
      c = 0x10000;
    }
    out += from_utf16(c);
  }
  return out;
}

std::string utf8_to_cp1256(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) out += from_utf16(next_utf8(s, i));
  return out;
}

std::string cp1256_to_utf8(std::string_view s) {
  std::string out;
  out.reserve(s.size() * 2);
  // The table holds no surrogates, so each UTF-16 unit is a whole character here.
  for (char16_t c : cp1256_to_utf16(s)) append_utf8(out, c);
  return out;
}

std::string ar(std::u8string_view s) {
  return utf8_to_cp1256(std::string_view(reinterpret_cast<const char*>(s.data()), s.size()));
}

}  // namespace rt
