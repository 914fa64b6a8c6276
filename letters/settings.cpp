/*
 * Builds the credit text in UTF-8 and converts it to code page 1256.
 */
#include "letters/settings.h"

#include "platform/runtime/text.h"

namespace letters {

std::string credit_text_utf8() { return std::string("تم التطوير بإستخدام ZYRT ") + kWebAddress; }

std::string credit_text() { return rt::utf8_to_cp1256(credit_text_utf8()); }

}  // namespace letters
