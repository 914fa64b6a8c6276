#pragma once
// What a crash leaves behind: the engine's writes cut off after a number of
// them, through the crash hook of os_file.h (nothing after the cut reaches
// the disk).
#include <functional>
#include <memory>
#include <string>

#include "platform/table/os_file.h"

namespace table_test {

// The writes that still reach the disk before the "crash"; shared by every
// file the engine opens while it is installed. -1: no crash. The write that
// crashes ends the operation (an exception); every write after it is lost.
struct CrashPoint {
  long left = -1;
  long writes = 0;
  bool crashed = false;
  bool torn = false;  // the write that crashes puts its first half on the disk
};
struct Crash {};

class CrashingFile final : public table::OsFile {
 public:
  CrashingFile(std::unique_ptr<table::OsFile> f, std::shared_ptr<CrashPoint> p)
      : m_f(std::move(f)), m_p(std::move(p)) {}
  long long read_at(uint64_t off, void* buf, size_t n) override { return m_f->read_at(off, buf, n); }
  bool write_at(uint64_t off, const void* buf, size_t n) override;
  uint64_t size() override { return m_f->size(); }
  bool truncate(uint64_t s) override;
  bool flush() override { return m_f->flush(); }
  bool try_lock(uint64_t off, uint64_t len) override { return m_f->try_lock(off, len); }
  void unlock(uint64_t off, uint64_t len) override { m_f->unlock(off, len); }

 private:
  bool dead();
  std::unique_ptr<table::OsFile> m_f;
  std::shared_ptr<CrashPoint> m_p;
};

// Opens the table at path (exclusive use), runs op and closes the table, with
// a crash after `left` writes (-1: none), the crashing one torn when asked;
// returns the writes it attempted.
enum class Cut { Whole, Torn };
long run_cut_off(const std::string& path, long left, const std::function<void()>& op, Cut cut = Cut::Whole);

}  // namespace table_test
