#include "platform/rtl/procedures.h"

#include <cmath>

#include "platform/rtl/arrays.h"
#include "platform/rtl/dates.h"
#include "platform/rtl/files.h"
#include "platform/rtl/memo.h"
#include "platform/rtl/texts.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/text.h"

namespace rtl {

namespace {

using rt::Args;
using rt::Value;

using rt::argument_error;

long whole(const Value& v) { return static_cast<long>(v.number()); }
// An optional number: the default when it is not passed or is empty.
long whole_or(const Args& a, size_t n, long fallback) { return a[n].is_number() ? whole(a[n]) : fallback; }
bool optional_number(const Args& a, size_t n) { return a[n].is_empty() || a[n].is_number(); }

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
  if (!a[1].is_number() || !optional_number(a, 2) || !optional_number(a, 3)) return argument_error("STR", a);
  return number_to_text(a[1].number(), static_cast<int>(whole_or(a, 2, 0)), static_cast<int>(whole_or(a, 3, -1)));
}
Value VAL(Args& a) {
  if (!a[1].is_text()) return argument_error("VAL", a);
  return text_to_number(a[1].text());
}

// --- texts

Value LTRIM(Args& a) { return a[1].is_text() ? Value(trim_start(a[1].text())) : argument_error("LTRIM", a); }
Value RTRIM(Args& a) { return a[1].is_text() ? Value(trim_end(a[1].text())) : argument_error("RTRIM", a); }
Value TRIM(Args& a) { return a[1].is_text() ? Value(trim_end(a[1].text())) : argument_error("TRIM", a); }
Value ALLTRIM(Args& a) { return a[1].is_text() ? Value(trim_both(a[1].text())) : argument_error("ALLTRIM", a); }
Value UPPER(Args& a) { return a[1].is_text() ? Value(rt::upper(a[1].text())) : argument_error("UPPER", a); }
Value LOWER(Args& a) { return a[1].is_text() ? Value(rt::lower(a[1].text())) : argument_error("LOWER", a); }

Value SUBSTR(Args& a) {
  if (!a[1].is_text() || !a[2].is_number() || !optional_number(a, 3)) return argument_error("SUBSTR", a);
  return substring(a[1].text(), whole(a[2]), whole_or(a, 3, -1));
}
Value LEFT(Args& a) {
  if (!a[1].is_text() || !a[2].is_number()) return argument_error("LEFT", a);
  return left(a[1].text(), whole(a[2]));
}
Value RIGHT(Args& a) {
  if (!a[1].is_text() || !a[2].is_number()) return argument_error("RIGHT", a);
  return right(a[1].text(), whole(a[2]));
}
Value AT(Args& a) {
  if (!a[1].is_text() || !a[2].is_text()) return argument_error("AT", a);
  return find_first(a[1].text(), a[2].text());
}
Value RAT(Args& a) {
  if (!a[1].is_text() || !a[2].is_text()) return argument_error("RAT", a);
  return find_last(a[1].text(), a[2].text());
}
Value STRTRAN(Args& a) {
  if (!a[1].is_text() || !a[2].is_text() || !(a[3].is_empty() || a[3].is_text()) || !optional_number(a, 4) ||
      !optional_number(a, 5))
    return argument_error("STRTRAN", a);
  return replace_all(a[1].text(), a[2].text(), a[3].text(), whole_or(a, 4, 1), whole_or(a, 5, -1));
}
Value REPLICATE(Args& a) {
  if (!a[1].is_text() || !a[2].is_number()) return argument_error("REPLICATE", a);
  return repeat(a[1].text(), whole(a[2]));
}
Value SPACE(Args& a) { return a[1].is_number() ? Value(blanks(whole(a[1]))) : argument_error("SPACE", a); }
Value CHR(Args& a) {
  if (!a[1].is_number()) return argument_error("CHR", a);
  return std::string(1, static_cast<char>(whole(a[1]) & 0xFF));
}
Value ASC(Args& a) {
  if (!a[1].is_text()) return argument_error("ASC", a);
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
  if (!a[1].is_text() || !optional_number(a, 2)) return argument_error("MLCOUNT", a);
  return memo_line_count(a[1].text(), static_cast<size_t>(std::max(1L, whole_or(a, 2, 79))));
}
Value MEMOLINE(Args& a) {
  if (!a[1].is_text() || !optional_number(a, 2) || !optional_number(a, 3)) return argument_error("MEMOLINE", a);
  long n = whole_or(a, 3, 1);
  if (n < 1) return std::string();
  return memo_line(a[1].text(), static_cast<size_t>(std::max(1L, whole_or(a, 2, 79))), static_cast<size_t>(n));
}

// --- files

Value MEMOREAD(Args& a) { return a[1].is_text() ? Value(read_file(a[1].text())) : argument_error("MEMOREAD", a); }
Value FILE(Args& a) { return a[1].is_text() ? Value(file_exists(a[1].text())) : argument_error("FILE", a); }
Value FCREATE(Args& a) { return a[1].is_text() ? Value(file_create(a[1].text())) : argument_error("FCREATE", a); }
Value FOPEN(Args& a) {
  if (!a[1].is_text() || !optional_number(a, 2)) return argument_error("FOPEN", a);
  return file_open(a[1].text(), static_cast<int>(whole_or(a, 2, kRead)));
}
Value FSEEK(Args& a) {
  if (!a[1].is_number() || !a[2].is_number() || !optional_number(a, 3)) return argument_error("FSEEK", a);
  return static_cast<double>(file_seek(static_cast<int>(whole(a[1])), static_cast<int64_t>(a[2].number()),
                                       static_cast<int>(whole_or(a, 3, kFromStart))));
}
Value FWRITE(Args& a) {
  if (!a[1].is_number() || !a[2].is_text() || !optional_number(a, 3)) return argument_error("FWRITE", a);
  std::string_view data = a[2].text();
  if (a[3].is_number()) data = data.substr(0, static_cast<size_t>(std::max(0L, whole(a[3]))));
  return file_write(static_cast<int>(whole(a[1])), data);
}
Value FREADSTR(Args& a) {
  if (!a[1].is_number() || !a[2].is_number()) return argument_error("FREADSTR", a);
  return file_read(static_cast<int>(whole(a[1])), static_cast<size_t>(std::max(0L, whole(a[2]))));
}
Value FCLOSE(Args& a) { return a[1].is_number() ? Value(file_close(static_cast<int>(whole(a[1])))) : argument_error("FCLOSE", a); }
Value FERROR(Args&) { return last_file_error(); }

// --- arrays

Value AADD(Args& a) {
  if (!a[1].is_array()) return argument_error("AADD", a);
  return array_add(a[1].array_ref(), a[2]);
}
Value ADEL(Args& a) {
  if (!a[1].is_array() || !a[2].is_number()) return argument_error("ADEL", a);
  array_delete_keep_length(a[1].array_ref(), static_cast<size_t>(std::max(0L, whole(a[2]))));
  return a[1];
}
Value ASIZE(Args& a) {
  if (!a[1].is_array() || !a[2].is_number()) return argument_error("ASIZE", a);
  array_resize(a[1].array_ref(), static_cast<size_t>(std::max(0L, whole(a[2]))));
  return a[1];
}
Value ALEN(Args& a) { return a[1].is_array() ? Value(array_length(a[1].array_ref())) : argument_error("ALEN", a); }
Value ASCAN(Args& a) {
  if (!a[1].is_array() || !optional_number(a, 3) || !optional_number(a, 4)) return argument_error("ASCAN", a);
  return array_scan(a[1].array_ref(), a[2], static_cast<size_t>(std::max(1L, whole_or(a, 3, 1))),
                    static_cast<size_t>(std::max(0L, whole_or(a, 4, 0))));
}
Value ACLONE(Args& a) { return a[1].is_array() ? Value(array_copy(a[1].array_ref())) : argument_error("ACLONE", a); }

}  // namespace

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
