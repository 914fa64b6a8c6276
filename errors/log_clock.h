#pragma once
// The date and time of the log's date line.
#include <string>

namespace errors {

// Today's date in the process's current date format.
std::string log_date_text();
// The time of day as "hh:mm:ss".
std::string log_time_text();

}  // namespace errors
