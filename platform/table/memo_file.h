#pragma once
// The dBASE III memo file (.dbt) beside a table with memo fields.
//
//   block 0 (512 bytes): offset 0, 4 bytes: the next free block (little-endian);
//                        offset 16: 0x03; the rest zero
//   a memo:              starts at a block boundary; its text's bytes, ended by
//                        two 0x1A bytes, padded to whole blocks
// A memo is never rewritten in place: a new text goes to fresh blocks at the
// end and the record takes the new block number (the old blocks stay unused),
// so a text whose record still points at the old blocks is never damaged.
// Readers stop at the first 0x1A, as other dBASE III readers do.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/table/os_file.h"

namespace table {

inline constexpr uint32_t kMemoBlockSize = 512;

class MemoFile {
 public:
  // mapped: texts are read through a view of the file mapped into memory
  // where it can be (exclusive use, so no other process changes the file).
  explicit MemoFile(std::unique_ptr<OsFile> file, bool mapped = false)
      : m_file(std::move(file)), m_mapped(mapped) {}

  // Checks block 0; false with the fault when the file is no memo file.
  bool check(std::string& fault);
  // The text at block; false with the fault when the block lies outside the
  // file or its text has no end.
  bool read(uint32_t block, std::string& text, std::string& fault);
  // Writes text at fresh blocks and returns the first one (0 for an empty
  // text: nothing written); false with the fault on a write failure.
  bool write(const std::string& text, uint32_t& block, std::string& fault);
  // Puts what was written since the last flush on the disk; nothing when
  // nothing was.
  bool flush();

  // A new, empty memo file's bytes.
  static std::string empty_file();

 private:
  bool read_in_view(uint64_t at, std::string& text);

  std::unique_ptr<OsFile> m_file;
  uint32_t m_next_free = 1;
  bool m_unflushed = false;  // written since the last flush
  // The view: the file from m_view_start to m_view_end, as far as it reached
  // when mapped; let go before every write.
  bool m_mapped = false;
  std::unique_ptr<FileView> m_view;
  uint64_t m_view_start = 0, m_view_end = 0;
};

}  // namespace table
