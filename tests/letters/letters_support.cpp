/*
 * Gives the tests a temporary working folder, an error recorder and a letters table. A test makes
 * its TempDir first, because the table functions name their file relative to the current
 * directory. make_letters_table creates, fills and closes the table in work area 1,
 * open_letters_table opens it again there, and passing_records walks whatever filter is then set.
 * The recorder copies the call stack as each error arrives, and line_in searches the copy of the
 * first one later.
 */
#include "letters_support.h"

#include <atomic>
#include <chrono>
#include <stdexcept>

#include "platform/runtime/callstack.h"
#include "platform/table/table.h"
#include "tools/mkdbf/table_fixtures.h"

namespace letters_test {

// The installed block captures this object's address, so the recorder must stay where it is until
// its destructor takes the handler out.
RecordingHandler::RecordingHandler() {
  rt::set_error_handler(rt::Value(rt::native_block([this](const rt::ValueList& args) {
    auto e = std::dynamic_pointer_cast<rt::ErrorObject>(args[0].object());
    Recorded r{e->gencode, e->operation, e->description.text(), {}};
    // The levels are copied now because the frames are gone once the failing call has unwound.
    for (size_t level = 0; level < rt::call_depth(); ++level)
      r.levels.push_back({rt::frame_name(level), rt::frame_line(level)});
    errors.push_back(std::move(r));
    return rt::Value(false);
  })));
}

RecordingHandler::~RecordingHandler() { rt::set_error_handler(rt::Value()); }

// Gives -1 both when nothing was recorded and when the first error has no frame of that name. Of
// several frames with the name, the innermost wins.
int RecordingHandler::line_in(const std::string& name) const {
  if (errors.empty()) return -1;
  for (const Level& l : errors.front().levels)
    if (l.name == name) return l.line;
  return -1;
}

TempDir::TempDir() : m_previous(std::filesystem::current_path()) {
  static std::atomic<int> counter{0};
  // The counter keeps two folders apart when the clock gives the same tick twice.
  m_path = std::filesystem::temp_directory_path() /
           ("letters_test_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "_" +
            std::to_string(counter++));
  std::filesystem::remove_all(m_path);
  std::filesystem::create_directories(m_path);
  std::filesystem::current_path(m_path);
}

TempDir::~TempDir() {
  // Tables close before the folder goes, since some platforms refuse to delete an open file or the
  // current directory.
  table::close_all();
  std::filesystem::current_path(m_previous);
  std::error_code ignored;
  std::filesystem::remove_all(m_path, ignored);
}

void make_letters_table(const std::vector<Letter>& letters) {
  std::string fault;
  if (!table_fixtures::create_register("", &fault)) throw std::runtime_error("mydata.dbf: " + fault);
  table::select_area(1);
  table::open("mydata.dbf", table::Share::Exclusive);
  for (const Letter& l : letters) {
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
  // Both opens are exclusive, so this one must end before open_letters_table can succeed.
  table::close();
}

void open_letters_table() {
  table::select_area(1);
  table::open("mydata", table::Share::Exclusive);
}

std::vector<long> passing_records() {
  std::vector<long> found;
  // The walk leaves the table at its end, so a caller that needs a record must position again.
  for (table::go_top(); !table::at_end(); table::skip()) found.push_back(table::record_number());
  return found;
}

}  // namespace letters_test
