/*
 * Supplies the log's date and time texts from the runtime library's clock.
 */
#include "errors/log_clock.h"

#include "platform/rtl/dates.h"

namespace errors {

std::string log_date_text() { return rtl::date_to_text(rtl::today()); }

std::string log_time_text() { return rtl::time_of_day(); }

}  // namespace errors
