#pragma once
// Numbers in the log and the messages: decimal, no blanks, a minus sign when
// negative, no fraction when there is none.
#include <string>

namespace errors {

std::string decimal(double n);

}  // namespace errors
