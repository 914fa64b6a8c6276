#pragma once
// One open table, memo or journal file, with the few operating-system
// services the engine needs: positioned reads and writes, size, truncation,
// flushing and byte-range locks that are tried once and never waited for.
// The files are the operating system's (platform/os); this interface lets
// the crash tests stand between the engine and its files.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/os/file.h"

namespace table {

// Operating-system codes the engine reports (the Windows numbers on every OS).
inline constexpr int kOsFileNotFound = os::kFileNotFound;
inline constexpr int kOsPathNotFound = os::kPathNotFound;
inline constexpr int kOsAccessDenied = os::kAccessDenied;
inline constexpr int kOsSharingViolation = os::kSharingViolation;

enum class FileShare { Exclusive, Shared };

// A read-only view of a part of a file, mapped into memory; unmapped when it
// goes. It sees what is written to the file through the OsFile afterwards.
// The part must lie inside the file, and the file must not be cut under it.
class FileView {
 public:
  virtual ~FileView() = default;
  virtual const char* data() const = 0;  // the first byte asked for
};

class OsFile {
 public:
  virtual ~OsFile() = default;
  // Reads up to n bytes at off; the count read (less at the end of the file),
  // -1 on failure.
  virtual long long read_at(uint64_t off, void* buf, size_t n) = 0;
  virtual bool write_at(uint64_t off, const void* buf, size_t n) = 0;
  virtual uint64_t size() = 0;
  virtual bool truncate(uint64_t size) = 0;
  virtual bool flush() = 0;  // to the disk
  // One attempt: true when the range is now locked by this handle.
  virtual bool try_lock(uint64_t off, uint64_t len) = 0;
  virtual void unlock(uint64_t off, uint64_t len) = 0;
  // Maps n bytes at off (any offset). Null where the file cannot be mapped
  // (the engine then reads).
  virtual std::unique_ptr<FileView> map(uint64_t off, size_t n) {
    (void)off, (void)n;
    return nullptr;
  }
};

// Opens an existing file for reading and writing. Exclusive keeps every other
// opener out (it sees a sharing violation); Shared admits other shared
// openers. Null on failure, with the operating-system code in oscode.
std::unique_ptr<OsFile> open_os_file(const std::string& path, FileShare share, int& oscode);

// Creates (or empties) a file, open for this process alone: new tables, and
// the journal of a pack.
std::unique_ptr<OsFile> create_os_file(const std::string& path, int& oscode);

// Crash tests: every file the engine opens from now on is handed to this
// wrapper first (an empty function: none). The wrapper can cut off writes to
// show what a crash at that moment leaves on the disk.
using FileWrapper = std::function<std::unique_ptr<OsFile>(std::unique_ptr<OsFile>)>;
void set_file_wrapper(FileWrapper wrapper);
std::unique_ptr<OsFile> wrapped(std::unique_ptr<OsFile> file);

}  // namespace table
