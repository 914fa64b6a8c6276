#pragma once
// The run-time library's procedures that code texts and expressions call by
// name. A wrong kind of argument raises the argument error (code 1, the
// operation is the procedure's name) and the handler's answer is the result;
// so do a number that no 32-bit integer holds (NaN, the infinities, beyond
// the range) and a width or count that would make a text or an array longer
// than the run-time's limits (platform/runtime/limits.h).
//
//   Dates and times  DATE() TIME() SECONDS() DTOC(d) CTOD(c) DTOS(d) STOD(c)
//   Numbers          STR(n [, width [, decimals]]) VAL(c)
//   Texts            LTRIM(c) RTRIM(c) TRIM(c) ALLTRIM(c) UPPER(c) LOWER(c)
//                    SUBSTR(c, start [, count]) LEFT(c, n) RIGHT(c, n)
//                    AT(find, c) RAT(find, c)
//                    STRTRAN(c, find [, with [, first [, count]]])
//                    REPLICATE(c, n) SPACE(n) CHR(n) ASC(c)
//   Any value        LEN(c | a) EMPTY(v) VALTYPE(v)
//   Memo lines       MLCOUNT(c [, width]) MEMOLINE(c [, width [, n]])   (width 79, n 1)
//   Files            MEMOREAD(path) FILE(path) FCREATE(path [, attr])
//                    FOPEN(path [, mode]) FSEEK(h, offset [, from])
//                    FWRITE(h, c [, count]) FREADSTR(h, count) FCLOSE(h) FERROR()
//   Arrays           AADD(a, v) ADEL(a, n) ASIZE(a, n) ALEN(a)
//                    ASCAN(a, v | block [, start [, count]]) ACLONE(a)
//
// ADEL keeps the length (the last element becomes empty), as the language
// has it; rtl::array_delete removes and shrinks. The expression layer adds
// EVAL(block [, args...]) and TYPE(text) (expr::register_library).

namespace rtl {

void register_procedures();

}  // namespace rtl
