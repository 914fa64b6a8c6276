#pragma once
// The register's fixed settings: it reads no configuration file, registry
// value or environment variable.
#include <string>

namespace letters {

// The web address that ends the credit text of the main window's first
// status item.
inline constexpr const char* kWebAddress = "https://www.example.org";

// The credit text: "تم التطوير بإستخدام ZYRT", a blank and the web address.
std::string credit_text_utf8();
std::string credit_text();  // code page 1256

// Files of the current directory.
inline constexpr const char* kLettersTable = "mydata";    // the letters table (.dbf)
inline constexpr const char* kCounterFile = "syscode.txt";  // the last registration number

}  // namespace letters
