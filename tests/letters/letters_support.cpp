/*
 * Writes a list of letters into a new mydata.dbf and reads back which records its filter lets
 * through. File names are relative, so a RegisterFolder must exist first; then the table is made,
 * opened and walked, in that order.
 */
#include "tests/letters/letters_support.h"

#include <stdexcept>

#include "platform/table/table.h"
#include "tools/mkdbf/table_fixtures.h"

namespace letters_test {

void make_letters_table(const std::vector<Letter>& letters) {
  std::string fault;
  if (!table_fixtures::create_register("", &fault)) throw std::runtime_error("mydata.dbf: " + fault);
  table::select_area(1);
  table::open("mydata.dbf", table::Share::Exclusive);
  for (const Letter& l : letters) {
    // Records are numbered in the order of appending, so letters[0] becomes record 1.
    table::append_blank();
    table::field_set("LETNUM", rt::Value(l.letnum));
    table::field_set("LETNAME", rt::Value(l.letname));
    table::field_set("LETREGION", rt::Value(l.letregion));
    table::field_set("LETDATE", rt::Value(l.letdate));
    table::field_set("RECDATE", rt::Value(l.recdate));
    table::field_set("LETREM", rt::Value(l.letrem));
    table::field_set("LETDEP", rt::Value(l.letdep));
    table::field_set("LETMAN", rt::Value(l.letman));
    table::field_set("LETTYPE", rt::Value(l.lettype));
    table::field_set("MOTNUM1", rt::Value(l.motnum1));
    table::field_set("MOTNUM2", rt::Value(l.motnum2));
    table::field_set("MOTNUM3", rt::Value(l.motnum3));
  }
  // The table was opened exclusively, so it is closed here before open_letters_table opens it
  // again.
  table::close();
}

void open_letters_table() {
  table::select_area(1);
  table::open("mydata", table::Share::Exclusive);
}

std::vector<long> passing_records() {
  std::vector<long> found;
  // go_top and skip pass over records the filter rejects. The walk leaves the table at its end, so
  // callers must move before reading a field.
  for (table::go_top(); !table::at_end(); table::skip()) found.push_back(table::record_number());
  return found;
}

}  // namespace letters_test
