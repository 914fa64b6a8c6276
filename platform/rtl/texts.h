#pragma once
// Numbers and texts of the run-time. Positions are 1-based, as the system's
// code counts them; 0 means "not found".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/value.h"

namespace rtl {

// The whole number of n, cut toward zero; none when no 32-bit integer holds
// it (NaN, infinities, beyond -2147483648 to 2147483647).
std::optional<int32_t> whole_number(double n);

// A number as text: right-aligned in width characters with that many
// decimals (rounded half away from zero; more than 15 count as 15). A width
// below 1 means the default: 10 for a whole number, else 10 digits before
// the point and 2 after. A number that does not fit, NaN and the infinities
// give width asterisks. The width is at most the text limit.
std::string number_to_text(double n, int width = 0, int decimals = -1);
// Leading blanks skipped, the leading number (sign, digits, decimals) read;
// anything else gives 0.
double text_to_number(std::string_view s);

// Trimming as the system means it (rt::trim and friends), under these names.
std::string trim_start(std::string_view s);  // blanks, tabs, CR, LF
std::string trim_end(std::string_view s);    // blanks only
std::string trim_both(std::string_view s);

// From position start (1-based; counted from the end when negative, 0 read as
// 1) at most count characters (the rest when count < 0).
std::string substring(std::string_view s, long start, long count = -1);
std::string left(std::string_view s, long count);
std::string right(std::string_view s, long count);
// Position of the first / last occurrence of needle; 0 when none or needle is empty.
size_t find_first(std::string_view needle, std::string_view s);
size_t find_last(std::string_view needle, std::string_view s);
// Every occurrence of find replaced (from occurrence `first`, at most count
// of them when count >= 0); none when the result would be longer than the
// text limit.
std::optional<std::string> replace_all(std::string_view s, std::string_view find, std::string_view with, long first = 1,
                                       long count = -1);
// s times over; none when that is longer than the text limit.
std::optional<std::string> repeat(std::string_view s, long times);
// count blanks (at most the text limit).
std::string blanks(long count);

// Empty: no value, 0, false, the empty date, an empty array, a text of only
// blanks, tabs, CR and LF. Blocks and objects are never empty.
bool is_empty(const rt::Value& v);
// Length of a text or an array; 0 for other values.
size_t length(const rt::Value& v);

}  // namespace rtl
