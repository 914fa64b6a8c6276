#pragma once
// Reading a shared table back as a test sees it: every row with its fields
// as stored (blanks included) and its deletion mark.
#include <map>
#include <string>
#include <vector>

namespace msg_test {

struct Row {
  std::map<std::string, std::string> fields;
  bool deleted = false;
  const std::string& operator[](const std::string& f) const { return fields.at(f); }
};

// Opens the table shared in a work area of its own, reads it and closes it;
// the current work area is selected again.
std::vector<Row> read_rows(const std::string& path);

// The text trimmed of trailing blanks.
std::string rtrim(const std::string& s);

}  // namespace msg_test
