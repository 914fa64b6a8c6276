#pragma once
// The register's date texts: "yyyy/mm/dd", four-digit year, "/" between the
// parts, 10 characters; texts of this form sort and compare in date order.
#include <string>
#include <string_view>

#include "platform/runtime/value.h"

namespace letters {

// The date in the process's date format, which DATESETTINGS fixes as
// "yyyy/mm/dd" before the first window.
std::string date_text(rt::Date d);

// The date a stored "yyyy/mm/dd" text names; the empty date for a blank text
// or one that names no day of the calendar.
rt::Date date_of_text(std::string_view text);

}  // namespace letters
