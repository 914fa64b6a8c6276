#pragma once
// The dBASE III table file, as the engine reads and writes it.
//
// Header (32 bytes):
//   offset size  meaning
//   0      1     version: 0x03 plain table, 0x83 table with a memo file (.dbt)
//   1      3     date of the last update: year - 1900, month, day
//   4      4     number of records (little-endian)
//   8      2     header length in bytes: 32 + 32 * fields + 1 (a writer may add
//                bytes after the terminator; the length says where records start)
//   10     2     record length in bytes: 1 (deletion flag) + the field widths
//   12     2     reserved (zero)
//   14     1     incomplete-transaction flag: 1 while a pack is under way
//                (pack_journal.h), else 0
//   15     17    reserved (zero)
// Field descriptor (32 bytes each, from offset 32, ended by the byte 0x0D):
//   0      11    name, ASCII, zero-padded
//   11     1     type: C text, N and F number, L logical, D date, M memo
//   12     4     reserved
//   16     1     width in bytes
//   17     1     decimals (N, F)
//   18     14    reserved
// Records (from the header length on, record length bytes each):
//   0      1     ' ' live, '*' marked deleted
//   1..          the fields in descriptor order, each its width:
//                C  the text's bytes, padded with blanks
//                N  the number right-aligned with its decimals, blanks when empty
//                F  as N
//                L  'T' or 'F' ('Y', 'y', 't' also read as true), blank when empty
//                D  "yyyymmdd", blanks when empty
//                M  the memo's first block number in the .dbt, right-aligned,
//                   blanks when there is no memo
// After the last record: the end-of-file byte 0x1A.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/value.h"

namespace table::dbf {

inline constexpr uint8_t kVersionPlain = 0x03;
inline constexpr uint8_t kVersionMemo = 0x83;
inline constexpr size_t kPrefixSize = 32;
inline constexpr size_t kTransactionFlagOffset = 14;
inline constexpr size_t kDescriptorSize = 32;
inline constexpr uint8_t kTerminator = 0x0D;
inline constexpr char kEndOfFile = 0x1A;
inline constexpr char kLive = ' ';
inline constexpr char kDeleted = '*';
inline constexpr int kMemoWidth = 10;

struct Field {
  std::string name;  // as stored (upper case by convention)
  char type = 'C';
  int width = 0;
  int decimals = 0;
  int offset = 0;  // from the start of the record (the deletion flag is byte 0)
};

struct Header {
  uint8_t version = kVersionPlain;
  uint32_t record_count = 0;
  uint16_t header_length = 0;
  uint16_t record_length = 0;
  std::vector<Field> fields;
  bool has_memo_fields() const;
};

// Reads the 32-byte prefix and the descriptors from the first header_length
// bytes of a file (bytes holds what the file had, possibly less). False with a
// description of the fault when the header is not a sound dBASE III header.
bool parse_header(std::string_view bytes, Header& h, std::string& fault);

// The record area must fit in the file: false with the fault otherwise.
bool check_file_size(const Header& h, uint64_t file_size, std::string& fault);

// The header's date of the last update as it is stored.
struct UpdateDate {
  uint8_t year = 0;  // year - 1900
  uint8_t month = 0;
  uint8_t day = 0;
};
// Today's, by the local clock.
UpdateDate update_date_today();

// The date of the last update and the record count lie side by side in the
// header and are written together: these bytes, as put_update fills them.
inline constexpr size_t kUpdateOffset = 1;
inline constexpr size_t kUpdateSize = 7;
void put_update(char* bytes, UpdateDate date, uint32_t count);

// A header for these fields (offsets, lengths and version filled in).
// False with the fault when a field is not valid for the format.
bool make_header(const std::vector<Field>& fields, Header& h, std::string& fault);
// The header's bytes: prefix, descriptors and terminator.
std::string header_bytes(const Header& h, UpdateDate date);
void put_u32(char* p, uint32_t v);
uint32_t get_u32(const char* p);

// Field values. decode reads a non-memo field; encode writes a value of the
// field's kind into the field's bytes and is false for a value of another
// kind (nothing written).
rt::Value decode(const Field& f, const char* bytes);
bool encode(const Field& f, const rt::Value& v, char* bytes);

// Memo field: the block number it holds; 0 for none; -1 when the bytes are
// not a number.
long long memo_block(const char* bytes);
void put_memo_block(char* bytes, uint32_t block);

// Dates as day numbers (rt::Date): the proleptic Gregorian calendar.
rt::Date date_of(int year, int month, int day);
void civil_of(rt::Date d, int& year, int& month, int& day);

}  // namespace table::dbf
