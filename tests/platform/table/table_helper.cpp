// A second process for the table tests: holds a table, a lock, or appends to a
// shared table while the test process works on the same file.
//   table_helper hold PATH exclusive|shared none|file|record:N|append READY RELEASE
//   table_helper try-open PATH exclusive|shared      exit: 0 opened, else the OS code
//   table_helper append PATH WHO COUNT               shared appends under the file lock
//   table_helper pack-loop PATH READY                deletes record 3 and packs, again and again
//   table_helper append-loop PATH FIRST READY        appends letters FIRST, FIRST+1, ... (kill_test.cpp)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/runtime/errors.h"
#include "platform/runtime/object.h"
#include "platform/table/lock_scheme.h"
#include "platform/table/os_file.h"
#include "platform/table/table.h"

namespace {

int g_oscode = 0;

class Handler final : public rt::Block {
 public:
  rt::Value eval(const rt::ValueList& args) override {
    auto e = std::dynamic_pointer_cast<rt::ErrorObject>(args[0].object());
    if (e) {
      g_oscode = e->oscode;
      std::fprintf(stderr, "error %d/%d %s: %s\n", e->gencode, e->oscode, e->description.text().c_str(),
                   e->filename.c_str());
    }
    return rt::Value(false);
  }
  std::string source() const override { return "{|e| .F.}"; }
};

bool wait_for(const std::string& path) {
  for (int i = 0; i < 6000; ++i) {
    if (std::filesystem::exists(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

void touch(const std::string& path) { std::ofstream(path) << "x"; }

table::Share share_of(const std::string& s) {
  return s == "exclusive" ? table::Share::Exclusive : table::Share::Shared;
}

int hold(const std::string& path, const std::string& share, const std::string& what, const std::string& ready,
         const std::string& release) {
  if (what == "append") {
    // The append lock alone, as a shared append holds it while it writes.
    int oscode = 0;
    auto f = table::open_os_file(path, table::FileShare::Shared, oscode);
    if (!f || !f->try_lock(table::locks::kAppendOffset, 1)) return 3;
    touch(ready);
    wait_for(release);
    return 0;
  }
  if (!table::open(path, share_of(share))) return 2;
  if (what == "file" && !table::lock_file()) return 3;
  if (what.rfind("record:", 0) == 0) {
    table::go_to(std::atol(what.c_str() + 7));
    if (!table::lock_record()) return 3;
  }
  touch(ready);
  wait_for(release);
  table::close_all();
  return 0;
}

int append(const std::string& path, const std::string& who, long count) {
  if (!table::open(path, table::Share::Shared)) return 2;
  for (long i = 1; i <= count; ++i) {
    // The engine tries once; this caller tries again until it gets the lock.
    while (!table::lock_file()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!table::append_blank()) return 4;
    table::field_set("WHO", rt::Value(who));
    table::field_set("SEQ", rt::Value(static_cast<double>(i)));
    table::commit();
    table::unlock_all();
  }
  table::close_all();
  return 0;
}

// The kill test's letters: N, a name and a memo made from the number.
void set_letter(long n) {
  table::field_set("N", rt::Value(static_cast<double>(n)));
  table::field_set("NAME", rt::Value("letter " + std::to_string(n)));
  table::field_set("M", rt::Value("memo " + std::to_string(n) + std::string(static_cast<size_t>(n % 900), 'x')));
}

// Runs until it is killed.
int pack_loop(const std::string& path, const std::string& ready) {
  if (!table::open(path, table::Share::Exclusive)) return 2;
  touch(ready);
  while (table::record_count() >= 3) {
    table::go_to(3);
    table::delete_record();
    table::pack();
  }
  table::close_all();
  return 0;
}

int append_loop(const std::string& path, long first, const std::string& ready) {
  if (!table::open(path, table::Share::Exclusive)) return 2;
  touch(ready);
  for (long n = first;; ++n) {
    if (!table::append_blank()) return 4;
    set_letter(n);
  }
}

}  // namespace

int main(int argc, char** argv) {
  rt::set_error_handler(rt::Value(rt::BlockRef(std::make_shared<Handler>())));
  std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "hold" && argc == 7) return hold(argv[2], argv[3], argv[4], argv[5], argv[6]);
  if (mode == "try-open" && argc == 4) {
    if (table::open(argv[2], share_of(argv[3]))) {
      table::close_all();
      return 0;
    }
    return g_oscode == 0 ? 99 : g_oscode;
  }
  if (mode == "append" && argc == 5) return append(argv[2], argv[3], std::atol(argv[4]));
  if (mode == "pack-loop" && argc == 4) return pack_loop(argv[2], argv[3]);
  if (mode == "append-loop" && argc == 5) return append_loop(argv[2], std::atol(argv[3]), argv[4]);
  std::fprintf(stderr, "usage: table_helper hold|try-open|append ...\n");
  return 100;
}
