/*
 * Converts between the bytes of a table file and the Header, Field and rt::Value forms the engine
 * works with; it opens no file and keeps no state between calls. A Header comes either from
 * parse_header, for bytes already stored, or from make_header, for a new table; both test each
 * field with width_fits and lay the fields out from offset 1, behind the deletion flag.
 * header_bytes turns a Header back into bytes. The resulting offsets and widths then guide decode
 * and encode, while memo fields go through memo_block and put_memo_block. Callers supply buffers
 * as long as the field or header part concerned.
 */
#include "platform/table/dbf_format.h"

#include "platform/rtl/clock.h"
#include "platform/rtl/dates.h"

#include <charconv>
#include <cstdio>
#include <cstring>

namespace table::dbf {

namespace {

// Each byte goes through uint8_t because char may be signed: the length 193, stored as C1 00,
// would otherwise come out as 0xFFC1.
uint16_t get_u16(const char* p) {
  return static_cast<uint16_t>(static_cast<uint8_t>(p[0]) | (static_cast<uint8_t>(p[1]) << 8));
}
void put_u16(char* p, uint16_t v) {
  p[0] = static_cast<char>(v & 0xFF);
  p[1] = static_cast<char>(v >> 8);
}

bool is_blank(const char* p, int n) {
  for (int i = 0; i < n; ++i)
    if (p[i] != ' ' && p[i] != '\0') return false;
  return true;
}

// The field widths the format allows for each type; false for an unknown type.
bool width_fits(char type, int width, int decimals, std::string& why) {
  // Decimals are tested for C, N and F only. N 10,2 passes, while N 2,2 fails because the decimals
  // must stay below the width.
  switch (type) {
    case 'C':
      if (width >= 1 && width <= 255 && decimals == 0) return true;
      break;
    case 'N':
    case 'F':
      if (width >= 1 && width <= 32 && decimals >= 0 && (decimals == 0 || decimals < width)) return true;
      break;
    case 'L':
      if (width == 1) return true;
      break;
    case 'D':
      if (width == 8) return true;
      break;
    case 'M':
      if (width == kMemoWidth) return true;
      break;
    default:
      // parse_header compares against this exact text to add the type byte to its message, so the
      // two must change together.
      why = "unknown field type";
      return false;
  }
  why = "width " + std::to_string(width) + "," + std::to_string(decimals) + " not valid for type " + type;
  return false;
}

// Blanks, control bytes and bytes from 0x7F up are shown in hex, so that a damaged descriptor
// still gives a readable message.
std::string printable_type(char t) {
  unsigned char c = static_cast<unsigned char>(t);
  if (c >= 0x21 && c < 0x7F) return std::string("'") + t + "'";
  char buf[8];
  std::snprintf(buf, sizeof buf, "0x%02X", c);
  return buf;
}

}  // namespace

bool Header::has_memo_fields() const {
  for (const Field& f : fields)
    if (f.type == 'M') return true;
  return false;
}

uint32_t get_u32(const char* p) {
  return static_cast<uint32_t>(static_cast<uint8_t>(p[0])) | (static_cast<uint32_t>(static_cast<uint8_t>(p[1])) << 8) |
         (static_cast<uint32_t>(static_cast<uint8_t>(p[2])) << 16) |
         (static_cast<uint32_t>(static_cast<uint8_t>(p[3])) << 24);
}
void put_u32(char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

bool parse_header(std::string_view bytes, Header& h, std::string& fault) {
  // The header is filled in step by step, so after a false return it may hold only some of the
  // fields and must not be used.
  h = Header{};
  if (bytes.size() < kPrefixSize) {
    fault = "file too short for a table header";
    return false;
  }
  const char* p = bytes.data();
  h.version = static_cast<uint8_t>(p[0]);
  if (h.version != kVersionPlain && h.version != kVersionMemo) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "unsupported table version 0x%02X", h.version);
    fault = buf;
    return false;
  }
  h.record_count = get_u32(p + 4);
  h.header_length = get_u16(p + 8);
  h.record_length = get_u16(p + 10);
  // The least a table can have is the prefix, one descriptor and the terminator: 32 + 32 + 1 = 65
  // bytes.
  if (h.header_length < kPrefixSize + kDescriptorSize + 1) {
    fault = "header length " + std::to_string(h.header_length) + " too small";
    return false;
  }
  // The loop below reads up to header_length without looking at the size of bytes again; this test
  // keeps it inside them.
  if (bytes.size() < h.header_length) {
    fault = "header length " + std::to_string(h.header_length) + " past the end of the file";
    return false;
  }
  size_t at = kPrefixSize;
  int offset = 1;
  bool ended = false;
  while (at < h.header_length) {
    if (static_cast<uint8_t>(p[at]) == kTerminator) {
      ended = true;
      break;
    }
    // A descriptor that would run past the header ends the loop with ended still false, which is
    // reported below.
    if (at + kDescriptorSize > h.header_length) break;
    const char* d = p + at;
    Field f;
    // A stored name may fill all 11 bytes with no zero after it, so the length is bounded as well
    // as ended by a zero.
    size_t len = 0;
    while (len < 11 && d[len] != '\0') ++len;
    f.name.assign(d, len);
    f.type = d[11];
    f.width = static_cast<uint8_t>(d[16]);
    f.decimals = static_cast<uint8_t>(d[17]);
    f.offset = offset;
    if (f.name.empty()) {
      fault = "field " + std::to_string(h.fields.size() + 1) + " has no name";
      return false;
    }
    std::string why;
    if (!width_fits(f.type, f.width, f.decimals, why)) {
      fault = why == "unknown field type" ? "unknown field type " + printable_type(f.type) + " of field " + f.name
                                          : "field " + f.name + ": " + why;
      return false;
    }
    offset += f.width;
    h.fields.push_back(std::move(f));
    at += kDescriptorSize;
  }
  if (!ended) {
    fault = "field descriptors not ended within the header";
    return false;
  }
  if (h.fields.empty()) {
    fault = "table has no fields";
    return false;
  }
  // The offset is now 1 plus all widths. Fields C 10 and N 8 need a record length of 19; any other
  // value would put every record after the first in the wrong place.
  if (offset != h.record_length) {
    fault = "record length " + std::to_string(h.record_length) + " does not match the fields (" +
            std::to_string(offset) + ")";
    return false;
  }
  return true;
}

bool check_file_size(const Header& h, uint64_t file_size, std::string& fault) {
  // Computed in 64 bits, as count times length can exceed 32. With header 65, record length 19 and
  // 10 records, 255 bytes are needed; a file of 200 holds (200 - 65) / 19 = 7 whole records. A
  // longer file passes, so an uncounted tail or the end-of-file byte does no harm.
  uint64_t need = static_cast<uint64_t>(h.header_length) + static_cast<uint64_t>(h.record_count) * h.record_length;
  if (file_size < need) {
    uint64_t whole = file_size > h.header_length ? (file_size - h.header_length) / h.record_length : 0;
    fault = "record area truncated: header counts " + std::to_string(h.record_count) + " records, file holds " +
            std::to_string(whole);
    return false;
  }
  return true;
}

bool make_header(const std::vector<Field>& fields, Header& h, std::string& fault) {
  h = Header{};
  if (fields.empty() || fields.size() > 255) {
    fault = "a table needs 1 to 255 fields";
    return false;
  }
  int offset = 1;
  for (const Field& in : fields) {
    Field f = in;
    // Ten characters leave at least one zero byte in the 11-byte name slot.
    if (f.name.empty() || f.name.size() > 10) {
      fault = "field name '" + f.name + "' must have 1 to 10 characters";
      return false;
    }
    std::string why;
    if (!width_fits(f.type, f.width, f.decimals, why)) {
      fault = "field " + f.name + ": " + why;
      return false;
    }
    // Whatever offset the caller passed in is replaced here.
    f.offset = offset;
    offset += f.width;
    h.fields.push_back(std::move(f));
  }
  if (offset > 0xFFFF) {
    fault = "record too long";
    return false;
  }
  h.version = h.has_memo_fields() ? kVersionMemo : kVersionPlain;
  h.header_length = static_cast<uint16_t>(kPrefixSize + kDescriptorSize * h.fields.size() + 1);
  h.record_length = static_cast<uint16_t>(offset);
  return true;
}

UpdateDate update_date_today() {
  rtl::LocalTime now = rtl::local_now();
  // The year is kept in one byte: 2024 is stored as 124, and 2156 would wrap to 0.
  return {static_cast<uint8_t>((now.year - 1900) & 0xFF), static_cast<uint8_t>(now.month),
          static_cast<uint8_t>(now.day)};
}

// bytes points at kUpdateOffset, not at the start of the header, so the count written at 3 lands
// at header offset 4, where parse_header reads it.
void put_update(char* bytes, UpdateDate date, uint32_t count) {
  bytes[0] = static_cast<char>(date.year);
  bytes[1] = static_cast<char>(date.month);
  bytes[2] = static_cast<char>(date.day);
  put_u32(bytes + 3, count);
}

std::string header_bytes(const Header& h, UpdateDate date) {
  // The zero fill supplies the name padding, the reserved bytes and a cleared transaction flag.
  // header_length must cover all descriptors and the terminator, as make_header sets it.
  std::string out(h.header_length, '\0');
  char* p = out.data();
  p[0] = static_cast<char>(h.version);
  put_update(p + kUpdateOffset, date, h.record_count);
  put_u16(p + 8, h.header_length);
  put_u16(p + 10, h.record_length);
  size_t at = kPrefixSize;
  for (const Field& f : h.fields) {
    char* d = p + at;
    std::memcpy(d, f.name.data(), f.name.size() < 11 ? f.name.size() : 11);
    d[11] = f.type;
    d[16] = static_cast<char>(f.width);
    d[17] = static_cast<char>(f.decimals);
    at += kDescriptorSize;
  }
  p[at] = static_cast<char>(kTerminator);
  return out;
}

// There is no failure result: bytes that do not fit the type give 0, false or a default date. Text
// keeps its padding blanks.
rt::Value decode(const Field& f, const char* bytes) {
  switch (f.type) {
    case 'C': return rt::Value(std::string(bytes, static_cast<size_t>(f.width)));
    case 'N':
    case 'F': {
      // std::from_chars skips no blanks and takes no plus sign, so both are passed over first.
      // When it finds no number v stays 0, which is how a blank field and one full of '*' read.
      const char* b = bytes;
      const char* e = bytes + f.width;
      while (b < e && *b == ' ') ++b;
      if (b < e && *b == '+') ++b;
      double v = 0;
      std::from_chars(b, e, v);
      return rt::Value(v);
    }
    case 'L': {
      char c = bytes[0];
      return rt::Value(c == 'T' || c == 't' || c == 'Y' || c == 'y');
    }
    case 'D': {
      int ymd[3] = {0, 0, 0};
      const int widths[3] = {4, 2, 2};
      const char* q = bytes;
      for (int part = 0; part < 3; ++part) {
        for (int i = 0; i < widths[part]; ++i, ++q) {
          if (*q < '0' || *q > '9') return rt::Value(rt::Date{});
          ymd[part] = ymd[part] * 10 + (*q - '0');
        }
      }
      // This test also catches "00000000", whose digits are fine but whose month is 0.
      if (ymd[1] < 1 || ymd[1] > 12 || ymd[2] < 1 || ymd[2] > 31) return rt::Value(rt::Date{});
      return rt::Value(date_of(ymd[0], ymd[1], ymd[2]));
    }
    default: return rt::Value(std::string());
  }
}

bool encode(const Field& f, const rt::Value& v, char* bytes) {
  switch (f.type) {
    case 'C': {
      if (!v.is_text()) return false;
      const std::string& s = v.text();
      // Longer text is cut without an error: in a width of 4, "abcdef" is stored as "abcd" and
      // "ab" as "ab" with two blanks.
      size_t n = s.size() < static_cast<size_t>(f.width) ? s.size() : static_cast<size_t>(f.width);
      std::memcpy(bytes, s.data(), n);
      std::memset(bytes + n, ' ', static_cast<size_t>(f.width) - n);
      return true;
    }
    case 'N':
    case 'F': {
      if (!v.is_number()) return false;
      char buf[400];
      // snprintf pads on the left and returns the length the whole number needs. For N 5,2 the
      // value 3.14159 gives " 3.14", while 1234.5 needs 7 characters and becomes "*****"; that
      // still returns true, and decode later reads it as 0.
      int n = std::snprintf(buf, sizeof buf, "%*.*f", f.width, f.decimals, v.number());
      if (n < 0 || n > f.width) {
        std::memset(bytes, '*', static_cast<size_t>(f.width));  // does not fit: the format's overflow mark
      } else {
        std::memcpy(bytes, buf, static_cast<size_t>(f.width));
      }
      return true;
    }
    case 'L':
      if (!v.is_logical()) return false;
      bytes[0] = v.logical() ? 'T' : 'F';
      return true;
    case 'D': {
      if (!v.is_date()) return false;
      if (v.date().empty()) {
        std::memset(bytes, ' ', 8);
        return true;
      }
      int y, m, d;
      civil_of(v.date(), y, m, d);
      // A year outside four digits would not fit the eight bytes, so it is refused before anything
      // is written.
      if (y < 0 || y > 9999) return false;
      char buf[40];
      std::snprintf(buf, sizeof buf, "%04d%02d%02d", y, m, d);
      std::memcpy(bytes, buf, 8);
      return true;
    }
    // Memo fields end here too: their text has to be stored first and its block number written
    // with put_memo_block.
    default: return false;
  }
}

long long memo_block(const char* bytes) {
  if (is_blank(bytes, kMemoWidth)) return 0;
  long long n = 0;
  int i = 0;
  while (i < kMemoWidth && bytes[i] == ' ') ++i;
  int digits = 0;
  // Ten digits can exceed 32 bits, hence long long; the caller checks the range. "        12"
  // gives 12, but "1 2" gives -1, as only blanks or zero bytes may follow the digits.
  for (; i < kMemoWidth && bytes[i] >= '0' && bytes[i] <= '9'; ++i, ++digits) n = n * 10 + (bytes[i] - '0');
  for (; i < kMemoWidth; ++i)
    if (bytes[i] != ' ' && bytes[i] != '\0') return -1;
  return digits == 0 ? -1 : n;
}

void put_memo_block(char* bytes, uint32_t block) {
  // Block 0 stands for no memo and is written as blanks, which memo_block reads back as 0.
  if (block == 0) {
    std::memset(bytes, ' ', kMemoWidth);
    return;
  }
  char buf[16];
  // The largest uint32_t, 4294967295, has exactly ten digits, so every block number fits
  // kMemoWidth.
  std::snprintf(buf, sizeof buf, "%10u", block);
  std::memcpy(bytes, buf, kMemoWidth);
}

rt::Date date_of(int year, int month, int day) { return rtl::date_from_ymd(year, month, day); }

void civil_of(rt::Date d, int& year, int& month, int& day) {
  rtl::Ymd ymd = rtl::ymd_of(d);
  year = ymd.year;
  month = ymd.month;
  day = ymd.day;
}

}  // namespace table::dbf
