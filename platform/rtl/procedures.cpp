/*
 * Makes the library's C++ functions callable by name with run-time values. Each wrapper checks and
 * converts its arguments, numbered from 1, calls the function that does the work and turns the
 * answer back into a Value. Number arguments pass through whole, whole_or and at_most, which
 * answer none instead of raising, so a wrapper tests everything in one condition and raises the
 * argument error once. What argument_error returns becomes the procedure's result.
 * register_procedures ties the names to the wrappers and has to run before a name can be found.
 */
#include "platform/rtl/procedures.h"

#include <algorithm>
#include <optional>

#include "platform/rtl/arrays.h"
#include "platform/rtl/dates.h"
#include "platform/rtl/files.h"
#include "platform/rtl/memo.h"
#include "platform/rtl/texts.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/limits.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/text.h"

namespace rtl {

namespace {

using rt::Args;
using rt::Value;

using rt::argument_error;

// Number arguments. Every one must be a whole number that a 32-bit integer
// holds (fractions cut toward zero): NaN, the infinities and numbers beyond
// the range raise the argument error like a value of the wrong kind. A width
// or count that sizes a result is bounded too (by rt::kTextLimit for texts,
// rt::kArrayLimit for arrays); counts that only pick within a text need not
// be, as a text is never longer than the limit.
using Whole = std::optional<long>;

// None covers both a value that is no number and a number out of range; the caller need not tell
// them apart.
Whole whole(const Value& v) {
  if (!v.is_number()) return std::nullopt;
  std::optional<int32_t> n = whole_number(v.number());
  if (!n) return std::nullopt;
  return *n;
}
// An optional number: the default when it is not passed or is empty.
Whole whole_or(const Value& v, long fallback) { return v.is_empty() ? Whole(fallback) : whole(v); }
// None as well when the number is above the limit.
Whole at_most(Whole n, size_t limit) {
  // Zero and negative numbers pass through, and each caller decides what they mean. The test for >
  // 0 comes before the cast, which would turn -1 into a huge unsigned number.
  if (n && *n > 0 && static_cast<unsigned long>(*n) > limit) return std::nullopt;
  return n;
}

// --- dates and times

Value DATE(Args&) { return today(); }
Value TIME(Args&) { return time_of_day(); }
Value SECONDS(Args&) { return seconds_since_midnight(); }

Value DTOC(Args& a) {
  if (!a[1].is_date()) return argument_error("DTOC", a);
  return date_to_text(a[1].date());
}
Value CTOD(Args& a) {
  if (!a[1].is_text()) return argument_error("CTOD", a);
  // A text that is no date gives the empty date; only a value that is no text raises the error.
  return text_to_date(a[1].text());
}
Value DTOS(Args& a) {
  if (!a[1].is_date()) return argument_error("DTOS", a);
  return date_to_yyyymmdd(a[1].date());
}
Value STOD(Args& a) {
  if (!a[1].is_text()) return argument_error("STOD", a);
  return yyyymmdd_to_date(a[1].text());
}

// --- numbers

Value STR(Args& a) {
  // 0 and -1 stand for a width and decimals that were not passed, so passing those numbers is the
  // same as leaving them out. Only the width is held to the text limit here.
  Whole width = at_most(whole_or(a[2], 0), rt::kTextLimit), decimals = whole_or(a[3], -1);
  if (!a[1].is_number() || !width || !decimals) return argument_error("STR", a);
  return number_to_text(a[1].number(), static_cast<int>(*width), static_cast<int>(*decimals));
}
Value VAL(Args& a) {
  if (!a[1].is_text()) return argument_error("VAL", a);
  return text_to_number(a[1].text());
}

// --- texts

Value LTRIM(Args& a) { return a[1].is_text() ? Value(trim_start(a[1].text())) : argument_error("LTRIM", a); }
Value RTRIM(Args& a) { return a[1].is_text() ? Value(trim_end(a[1].text())) : argument_error("RTRIM", a); }
// The same as RTRIM: only the end is trimmed. The error still carries the name the caller used.
Value TRIM(Args& a) { return a[1].is_text() ? Value(trim_end(a[1].text())) : argument_error("TRIM", a); }
Value ALLTRIM(Args& a) { return a[1].is_text() ? Value(trim_both(a[1].text())) : argument_error("ALLTRIM", a); }
Value UPPER(Args& a) { return a[1].is_text() ? Value(rt::upper(a[1].text())) : argument_error("UPPER", a); }
Value LOWER(Args& a) { return a[1].is_text() ? Value(rt::lower(a[1].text())) : argument_error("LOWER", a); }

Value SUBSTR(Args& a) {
  // The start is required, so an empty one raises the error. A missing count is passed on as -1,
  // which makes an explicit -1 equal to no count.
  Whole start = whole(a[2]), count = whole_or(a[3], -1);
  if (!a[1].is_text() || !start || !count) return argument_error("SUBSTR", a);
  return substring(a[1].text(), *start, *count);
}
Value LEFT(Args& a) {
  Whole count = whole(a[2]);
  if (!a[1].is_text() || !count) return argument_error("LEFT", a);
  return left(a[1].text(), *count);
}
Value RIGHT(Args& a) {
  Whole count = whole(a[2]);
  if (!a[1].is_text() || !count) return argument_error("RIGHT", a);
  return right(a[1].text(), *count);
}
Value AT(Args& a) {
  // The text to look for is the first argument and the text searched is the second.
  if (!a[1].is_text() || !a[2].is_text()) return argument_error("AT", a);
  return find_first(a[1].text(), a[2].text());
}
Value RAT(Args& a) {
  if (!a[1].is_text() || !a[2].is_text()) return argument_error("RAT", a);
  return find_last(a[1].text(), a[2].text());
}
Value STRTRAN(Args& a) {
  // By default replacing starts at the first match, with -1 standing for a count not given.
  Whole first = whole_or(a[4], 1), count = whole_or(a[5], -1);
  if (!a[1].is_text() || !a[2].is_text() || !(a[3].is_empty() || a[3].is_text()) || !first || !count)
    return argument_error("STRTRAN", a);
  std::optional<std::string> r = replace_all(a[1].text(), a[2].text(), a[3].text(), *first, *count);
  // No result from replace_all is reported as an argument error, as REPLICATE does with repeat.
  // The size of these results depends on the texts as well as the numbers, so at_most on a count
  // could not bound it.
  return r ? Value(std::move(*r)) : argument_error("STRTRAN", a);
}
Value REPLICATE(Args& a) {
  Whole times = whole(a[2]);
  if (!a[1].is_text() || !times) return argument_error("REPLICATE", a);
  std::optional<std::string> r = repeat(a[1].text(), *times);
  return r ? Value(std::move(*r)) : argument_error("REPLICATE", a);
}
Value SPACE(Args& a) {
  Whole count = at_most(whole(a[1]), rt::kTextLimit);
  return count ? Value(blanks(*count)) : argument_error("SPACE", a);
}
Value CHR(Args& a) {
  Whole code = whole(a[1]);
  if (!code) return argument_error("CHR", a);
  // Only the low 8 bits count: 321 is 256 + 65 and gives "A", and -1 gives the byte 255. Code 0
  // gives a text of one zero byte, not an empty text.
  return std::string(1, static_cast<char>(*code & 0xFF));
}
Value ASC(Args& a) {
  if (!a[1].is_text()) return argument_error("ASC", a);
  // The cast keeps bytes above 127 positive where char is signed: byte 0xE9 gives 233, not -23. An
  // empty text gives 0, the same as a text starting with a zero byte.
  return a[1].text().empty() ? 0 : static_cast<unsigned char>(a[1].text()[0]);
}

// --- any value

Value LEN(Args& a) {
  if (!a[1].is_text() && !a[1].is_array()) return argument_error("LEN", a);
  return length(a[1]);
}
Value EMPTY(Args& a) { return is_empty(a[1]); }
Value VALTYPE(Args& a) { return std::string(1, a[1].type_letter()); }

// --- memo lines

Value MLCOUNT(Args& a) {
  Whole width = at_most(whole_or(a[2], 79), rt::kTextLimit);
  if (!a[1].is_text() || !width) return argument_error("MLCOUNT", a);
  // A width of 0 or less becomes 1 before the cast to size_t, where a negative number would turn
  // huge. MEMOLINE does the same, so both cut a text at the same places.
  return memo_line_count(a[1].text(), static_cast<size_t>(std::max(1L, *width)));
}
Value MEMOLINE(Args& a) {
  // The width is bounded because memo_line pads the line it finds up to it, so a short text could
  // otherwise give an enormous result.
  Whole width = at_most(whole_or(a[2], 79), rt::kTextLimit), n = whole_or(a[3], 1);
  if (!a[1].is_text() || !width || !n) return argument_error("MEMOLINE", a);
  // Line numbers below 1 give "" like those past the end, and must be caught before the cast to
  // size_t.
  if (*n < 1) return std::string();
  return memo_line(a[1].text(), static_cast<size_t>(std::max(1L, *width)), static_cast<size_t>(*n));
}

// --- files

Value MEMOREAD(Args& a) { return a[1].is_text() ? Value(read_file(a[1].text())) : argument_error("MEMOREAD", a); }
Value FILE(Args& a) { return a[1].is_text() ? Value(file_exists(a[1].text())) : argument_error("FILE", a); }
Value FCREATE(Args& a) { return a[1].is_text() ? Value(file_create(a[1].text())) : argument_error("FCREATE", a); }
Value FOPEN(Args& a) {
  // The mode is not checked against the known ones; access_of and share_of pick out the bits they
  // use and have a default for the rest.
  Whole mode = whole_or(a[2], kRead);
  if (!a[1].is_text() || !mode) return argument_error("FOPEN", a);
  return file_open(a[1].text(), static_cast<int>(*mode));
}
Value FSEEK(Args& a) {
  Whole handle = whole(a[1]), offset = whole(a[2]), from = whole_or(a[3], kFromStart);
  if (!handle || !offset || !from) return argument_error("FSEEK", a);
  // Returned as a double because a position can pass the 32-bit range. The offset itself cannot,
  // so positions beyond 2147483647 are reached by further seeks from the current position or the
  // end. A failure gives -1.
  return static_cast<double>(file_seek(static_cast<int>(*handle), *offset, static_cast<int>(*from)));
}
Value FWRITE(Args& a) {
  Whole handle = whole(a[1]), count = whole_or(a[3], -1);
  if (!handle || !a[2].is_text() || !count) return argument_error("FWRITE", a);
  std::string_view data = a[2].text();
  // The count applies only when one was passed; the -1 default is never used as a length. For
  // "abc" a count of 2 writes "ab", 10 writes all three characters and a negative count writes
  // none.
  if (a[3].is_number()) data = data.substr(0, static_cast<size_t>(std::max(0L, *count)));
  return file_write(static_cast<int>(*handle), data);
}
Value FREADSTR(Args& a) {
  // file_read allocates the whole count before it reads, so the count is bounded even when the
  // file is short.
  Whole handle = whole(a[1]), count = at_most(whole(a[2]), rt::kTextLimit);
  if (!handle || !count) return argument_error("FREADSTR", a);
  return file_read(static_cast<int>(*handle), static_cast<size_t>(std::max(0L, *count)));
}
Value FCLOSE(Args& a) {
  Whole handle = whole(a[1]);
  // A whole number that names no open file is not an argument error: the result is false and
  // FERROR then gives 6.
  return handle ? Value(file_close(static_cast<int>(*handle))) : argument_error("FCLOSE", a);
}
Value FERROR(Args&) { return last_file_error(); }

// --- arrays

Value AADD(Args& a) {
  if (!a[1].is_array()) return argument_error("AADD", a);
  return array_add(a[1].array_ref(), a[2]);
}
Value ADEL(Args& a) {
  Whole n = whole(a[2]);
  if (!a[1].is_array() || !n) return argument_error("ADEL", a);
  // The change is made through the reference to the array, and the array passed in is also the
  // result. A negative position is turned into 0 before the cast.
  array_delete_keep_length(a[1].array_ref(), static_cast<size_t>(std::max(0L, *n)));
  return a[1];
}
Value ASIZE(Args& a) {
  // Bounded before resizing, since the number sets how many elements the array will have. A
  // negative size becomes 0 and empties the array.
  Whole n = at_most(whole(a[2]), rt::kArrayLimit);
  if (!a[1].is_array() || !n) return argument_error("ASIZE", a);
  array_resize(a[1].array_ref(), static_cast<size_t>(std::max(0L, *n)));
  return a[1];
}
Value ALEN(Args& a) { return a[1].is_array() ? Value(array_length(a[1].array_ref())) : argument_error("ALEN", a); }
Value ASCAN(Args& a) {
  // A start below 1 is raised to 1. A missing count and a negative one both reach array_scan as 0.
  Whole start = whole_or(a[3], 1), count = whole_or(a[4], 0);
  if (!a[1].is_array() || !start || !count) return argument_error("ASCAN", a);
  return array_scan(a[1].array_ref(), a[2], static_cast<size_t>(std::max(1L, *start)),
                    static_cast<size_t>(std::max(0L, *count)));
}
Value ACLONE(Args& a) { return a[1].is_array() ? Value(array_copy(a[1].array_ref())) : argument_error("ACLONE", a); }

}  // namespace

// A new procedure needs its wrapper and a row here; without the row it cannot be called by name.
// The name in the row should match the one the wrapper gives to argument_error, so that errors
// name the procedure that was called.
void register_procedures() {
  rt::register_procedures({
      {"DATE", rt::adapt<DATE>},
      {"TIME", rt::adapt<TIME>},
      {"SECONDS", rt::adapt<SECONDS>},
      {"DTOC", rt::adapt<DTOC>},
      {"CTOD", rt::adapt<CTOD>},
      {"DTOS", rt::adapt<DTOS>},
      {"STOD", rt::adapt<STOD>},
      {"STR", rt::adapt<STR>},
      {"VAL", rt::adapt<VAL>},
      {"LTRIM", rt::adapt<LTRIM>},
      {"RTRIM", rt::adapt<RTRIM>},
      {"TRIM", rt::adapt<TRIM>},
      {"ALLTRIM", rt::adapt<ALLTRIM>},
      {"UPPER", rt::adapt<UPPER>},
      {"LOWER", rt::adapt<LOWER>},
      {"SUBSTR", rt::adapt<SUBSTR>},
      {"LEFT", rt::adapt<LEFT>},
      {"RIGHT", rt::adapt<RIGHT>},
      {"AT", rt::adapt<AT>},
      {"RAT", rt::adapt<RAT>},
      {"STRTRAN", rt::adapt<STRTRAN>},
      {"REPLICATE", rt::adapt<REPLICATE>},
      {"SPACE", rt::adapt<SPACE>},
      {"CHR", rt::adapt<CHR>},
      {"ASC", rt::adapt<ASC>},
      {"LEN", rt::adapt<LEN>},
      {"EMPTY", rt::adapt<EMPTY>},
      {"VALTYPE", rt::adapt<VALTYPE>},
      {"MLCOUNT", rt::adapt<MLCOUNT>},
      {"MEMOLINE", rt::adapt<MEMOLINE>},
      {"MEMOREAD", rt::adapt<MEMOREAD>},
      {"FILE", rt::adapt<FILE>},
      {"FCREATE", rt::adapt<FCREATE>},
      {"FOPEN", rt::adapt<FOPEN>},
      {"FSEEK", rt::adapt<FSEEK>},
      {"FWRITE", rt::adapt<FWRITE>},
      {"FREADSTR", rt::adapt<FREADSTR>},
      {"FCLOSE", rt::adapt<FCLOSE>},
      {"FERROR", rt::adapt<FERROR>},
      {"AADD", rt::adapt<AADD>},
      {"ADEL", rt::adapt<ADEL>},
      {"ASIZE", rt::adapt<ASIZE>},
      {"ALEN", rt::adapt<ALEN>},
      {"ASCAN", rt::adapt<ASCAN>},
      {"ACLONE", rt::adapt<ACLONE>},
  });
}

}  // namespace rtl
