#include "platform/table/memo_file.h"

#include <cstring>

#include "platform/table/dbf_format.h"

namespace table {

namespace {
constexpr char kMemoEnd = 0x1A;
// The memos of consecutive records lie one after another: a view this large
// serves many records before it moves on.
constexpr uint64_t kViewBytes = 4 * 1024 * 1024;
}

std::string MemoFile::empty_file() {
  std::string b(kMemoBlockSize, '\0');
  dbf::put_u32(b.data(), 1);
  b[16] = 0x03;
  return b;
}

bool MemoFile::check(std::string& fault) {
  char head[4];
  if (m_file->read_at(0, head, 4) != 4) {
    fault = "memo file damaged: no header block";
    return false;
  }
  uint64_t blocks = (m_file->size() + kMemoBlockSize - 1) / kMemoBlockSize;
  uint64_t next = dbf::get_u32(head);
  // Never hand out a block that already holds data, whatever block 0 says.
  if (next < blocks) next = blocks;
  if (next < 1) next = 1;
  if (next > 0xFFFFFFFFull) {
    fault = "memo file damaged: too many blocks";
    return false;
  }
  m_next_free = static_cast<uint32_t>(next);
  return true;
}

// A text whose end lies in the view (moved to begin at its block first);
// false leaves it to the reads.
bool MemoFile::read_in_view(uint64_t at, std::string& text) {
  if (!m_view || at < m_view_start || at >= m_view_end) {
    m_view.reset();
    m_view_start = m_view_end = 0;
    uint64_t size = m_file->size();  // once for each view, not for each text
    if (at >= size) return false;
    uint64_t n = size - at < kViewBytes ? size - at : kViewBytes;
    m_view = m_file->map(at, static_cast<size_t>(n));
    if (!m_view) {
      m_mapped = false;  // this file cannot be mapped: reads from now on
      return false;
    }
    m_view_start = at;
    m_view_end = at + n;
  }
  const char* p = m_view->data() + (at - m_view_start);
  const char* end = static_cast<const char*>(std::memchr(p, kMemoEnd, static_cast<size_t>(m_view_end - at)));
  if (!end) return false;
  text.assign(p, static_cast<size_t>(end - p));
  return true;
}

bool MemoFile::read(uint32_t block, std::string& text, std::string& fault) {
  text.clear();
  if (m_mapped && block != 0 && read_in_view(static_cast<uint64_t>(block) * kMemoBlockSize, text)) return true;
  // No size is asked for: the read itself finds the file's end (another
  // opener of a shared table may have added memos since).
  uint64_t at = static_cast<uint64_t>(block) * kMemoBlockSize;
  char buf[kMemoBlockSize * 8];
  size_t want = kMemoBlockSize;  // most texts end in their first block
  bool first = true;
  for (;;) {
    long long got = block == 0 ? 0 : m_file->read_at(at, buf, want);
    if (got <= 0) {
      if (first && got == 0) {
        fault = "memo block " + std::to_string(block) + " lies outside the memo file";
        return false;
      }
      break;
    }
    first = false;
    const char* end = static_cast<const char*>(std::memchr(buf, kMemoEnd, static_cast<size_t>(got)));
    if (end) {
      text.append(buf, static_cast<size_t>(end - buf));
      return true;
    }
    text.append(buf, static_cast<size_t>(got));
    at += static_cast<uint64_t>(got);
    want = sizeof buf;
  }
  text.clear();
  fault = "memo at block " + std::to_string(block) + " has no end";
  return false;
}

bool MemoFile::write(const std::string& text, uint32_t& block, std::string& fault) {
  block = 0;
  m_view.reset();  // no view is kept over a file that changes
  m_view_start = m_view_end = 0;
  if (text.empty()) return true;
  // Another opener of a shared table may have added memos since: take the
  // next free block afresh.
  if (!check(fault)) return false;
  uint64_t blocks = (text.size() + 2 + kMemoBlockSize - 1) / kMemoBlockSize;
  if (m_next_free + blocks > 0xFFFFFFFFull) {
    fault = "memo file full";
    return false;
  }
  std::string data = text;
  data.append(2, kMemoEnd);
  data.resize(static_cast<size_t>(blocks * kMemoBlockSize), '\0');
  // The text first, the next-free number after: a cut-off write leaves the
  // header pointing past nothing that is in use.
  m_unflushed = true;
  if (!m_file->write_at(static_cast<uint64_t>(m_next_free) * kMemoBlockSize, data.data(), data.size())) {
    fault = "memo file write failed";
    return false;
  }
  block = m_next_free;
  m_next_free += static_cast<uint32_t>(blocks);
  char head[4];
  dbf::put_u32(head, m_next_free);
  if (!m_file->write_at(0, head, 4)) {
    fault = "memo file write failed";
    return false;
  }
  return true;
}

bool MemoFile::flush() {
  if (!m_unflushed) return true;
  m_unflushed = false;
  return m_file->flush();
}

}  // namespace table
