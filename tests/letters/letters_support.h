#pragma once
// What the register's tests share: a letters table made in the current
// directory (a RegisterFolder), opened, and the records its filter passes.
#include <string>
#include <vector>

namespace letters_test {

// One letter as the tests write it; fields left alone stay blank.
struct Letter {
  std::string letnum{}, letname{}, letregion{}, letdate{}, recdate{}, letrem{}, letdep{}, letman{};
  int lettype = 1;
  bool motnum1 = false, motnum2 = false, motnum3 = false;
};

// Creates "mydata.dbf" (the register's fixture) in the current directory and appends the letters; the table is left closed.
void make_letters_table(const std::vector<Letter>& letters);

// Opens "mydata" in the current work area, exclusively, as the main window does.
void open_letters_table();

// The record numbers that pass the table's filter, in order.
std::vector<long> passing_records();

}  // namespace letters_test
