#pragma once
// The letters the save kill test's helper stores and the test reads back, in
// the register's own table (mydata.dbf, with its memo file).
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/value.h"

namespace saved_letters {

using Fields = std::vector<std::pair<std::string, rt::Value>>;

// What a save of letter n sets before its box, in the order the register's
// save sets them (number, subject, party, dates, time, registration number,
// notes, type, reminder, actions, flags). Version 0 is the letter as
// registered; an edit of it to version v (v >= 1) sets the same fields but
// the registration number, and the department too, before its box.
Fields before_box(long n, long version);
// The department: a new letter's only field set after its box.
rt::Value department(long n, long version);

// A record's fields as comparable texts ("NAME=text"; texts without their
// trailing blanks), in the order given.
std::vector<std::string> shown(const Fields& fields);
// The current record's fields of those names, the same way.
std::vector<std::string> read_back(const Fields& names);

// The record edited by version v (from 1) of the edit loop over `count`
// letters: each letter in turn.
inline long edited_record(long version, long count) { return (version - 1) % count + 1; }

}  // namespace saved_letters
