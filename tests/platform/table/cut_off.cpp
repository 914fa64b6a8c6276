#include "tests/platform/table/cut_off.h"

#include <gtest/gtest.h>

#include "platform/table/table.h"

namespace table_test {

bool CrashingFile::write_at(uint64_t off, const void* buf, size_t n) {
  ++m_p->writes;
  // A write the system cut off between two pages of the file.
  if (m_p->left == 0 && !m_p->crashed && m_p->torn) m_f->write_at(off, buf, n / 2);
  if (dead()) return true;  // the process is gone: nothing reaches the disk
  return m_f->write_at(off, buf, n);
}

bool CrashingFile::truncate(uint64_t s) {
  ++m_p->writes;
  return dead() || m_f->truncate(s);
}

bool CrashingFile::dead() {
  if (m_p->left < 0) return false;
  if (m_p->left == 0) {
    if (m_p->crashed) return true;
    m_p->crashed = true;
    throw Crash{};
  }
  --m_p->left;
  return false;
}

long run_cut_off(const std::string& path, long left, const std::function<void()>& op, Cut cut) {
  auto point = std::make_shared<CrashPoint>();
  point->left = left;
  point->torn = cut == Cut::Torn;
  table::set_file_wrapper([point](std::unique_ptr<table::OsFile> f) -> std::unique_ptr<table::OsFile> {
    return std::make_unique<CrashingFile>(std::move(f), point);
  });
  EXPECT_TRUE(table::open(path, table::Share::Exclusive));
  try {
    op();
    table::close();
  } catch (const Crash&) {
    table::close();  // what it would still write is lost
  }
  table::set_file_wrapper({});
  return point->writes;
}

}  // namespace table_test
