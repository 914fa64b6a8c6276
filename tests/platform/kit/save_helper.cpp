// A second process for the save kill test: saves letters in the register's
// table the way its new-letter and edit windows do, each save one event run
// through the window kit's own entry (run_event) and confirmed through its
// message box, until it is killed.
//   save_helper new FOLDER          registers letters 1, 2, 3 ... in FOLDER/mydata.dbf
//   save_helper edit FOLDER COUNT   edits the letters 1..COUNT in turn to versions 1, 2, 3 ...
// It appends "box N" to FOLDER/saves.log when the box of save N shows (N the
// letter, or the edit's version) and "done N" once that save's handler has
// returned to the loop; FOLDER/ready appears with the first box.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/kit/kit_model.h"
#include "platform/kit/kit_system.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/object.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/text.h"
#include "platform/table/table.h"
#include "tests/platform/kit/saved_letters.h"

namespace {

using rt::Value;

class Log {
 public:
  explicit Log(const std::string& path) : m_file(std::fopen(path.c_str(), "ab")) {}
  ~Log() {
    if (m_file) std::fclose(m_file);
  }
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;
  // One line, handed to the system at once: a kill keeps it or loses it whole.
  void line(const char* what, long n) {
    std::fprintf(m_file, "%s %ld\n", what, n);
    std::fflush(m_file);
  }

 private:
  std::FILE* m_file;
};

void set_fields(const saved_letters::Fields& fields) {
  for (const auto& [name, value] : fields) table::field_set(name, value);
}

// The box as a user meets it: it shows, is read and is closed a moment later.
void confirmations(Log& log, const std::string& ready, long& current) {
  kit::set_box_handler([&log, ready, &current](kit::BoxKind, const std::string&, const std::string&) {
    log.line("box", current);
    if (!std::filesystem::exists(ready)) std::fclose(std::fopen(ready.c_str(), "wb"));
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  });
}

// The loop between two events: the program sits there.
void idle() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

[[noreturn]] void new_letters(Log& log, const std::string& ready) {
  long n = 0;
  confirmations(log, ready, n);
  // As the register's save: a blank record, the fields, the box, the
  // department after it.
  rt::register_procedure("LETSAVE", [&n](rt::Args&) {
    table::append_blank();
    set_fields(saved_letters::before_box(n, 0));
    kit::message_box(kit::BoxKind::Info, rt::ar(u8"تم تسجيل الخطاب"), rt::ar(u8"الحمد لله"));
    table::field_set("LETDEP", saved_letters::department(n, 0));
    return Value();
  });
  for (n = 1;; ++n) {
    kit::run_event("LETSAVE");
    log.line("done", n);
    idle();
  }
}

[[noreturn]] void edits(Log& log, const std::string& ready, long count) {
  long v = 0;
  confirmations(log, ready, v);
  // As the search window's edit button makes the letter current, and the
  // edit window's save writes every field before its box.
  rt::register_procedure("BROWSECLICK", [&v, count](rt::Args&) {
    table::go_to(saved_letters::edited_record(v, count));
    return Value();
  });
  rt::register_procedure("LETEDITSAVE", [&v, count](rt::Args&) {
    set_fields(saved_letters::before_box(saved_letters::edited_record(v, count), v));
    kit::message_box(kit::BoxKind::Info, rt::ar(u8"تم حفظ التعديلات"), rt::ar(u8"الحمد لله"));
    return Value();
  });
  for (v = 1;; ++v) {
    kit::run_event("BROWSECLICK");
    kit::run_event("LETEDITSAVE");
    log.line("done", v);
    idle();
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Any failure ends the helper by itself, which the test reports.
  rt::set_error_handler(Value(rt::native_block([](const rt::ValueList& args) -> Value {
    auto e = std::dynamic_pointer_cast<rt::ErrorObject>(args[0].object());
    std::fprintf(stderr, "error %d: %s %s\n", e ? e->gencode : 0, e ? e->description.text().c_str() : "",
                 e ? e->filename.c_str() : "");
    std::exit(3);
  })));
  std::string mode = argc > 2 ? argv[1] : "";
  std::string folder = argc > 2 ? argv[2] : "";
  if ((mode != "new" || argc != 3) && (mode != "edit" || argc != 4)) {
    std::fprintf(stderr, "usage: save_helper new FOLDER | edit FOLDER COUNT\n");
    return 100;
  }
  if (!table::open(folder + "/mydata.dbf", table::Share::Exclusive)) return 2;
  Log log(folder + "/saves.log");
  const std::string ready = folder + "/ready";
  if (mode == "new") new_letters(log, ready);
  edits(log, ready, std::atol(argv[3]));
}
