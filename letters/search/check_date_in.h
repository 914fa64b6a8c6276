#pragma once
// CHECKDATEIN: an inclusive range test on date texts "yyyy/mm/dd". Each text
// is reduced to its year, month and day digits (each part trimmed) and the
// reduced texts are compared character by character, which for the
// register's dates is calendar order. A blank date reduces to "" and lies
// below every bound.
#include <string_view>

namespace letters {

bool check_date_in(std::string_view value, std::string_view from, std::string_view to);

}  // namespace letters
