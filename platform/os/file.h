#pragma once
// The operating system's files, as every layer above uses them: open, create,
// positioned reads and writes, size, truncation, flushing to the disk,
// byte-range locks tried once, views mapped into memory, and replacing a file
// in one step. One
// implementation per OS (file_posix.cpp, file_win32.cpp).
//
// Paths are texts of the system (code page 1256). Windows gets them as UTF-16
// through the run-time's own table, whatever the system's code page; the host
// uses their bytes and takes a backslash for a folder separator too, as the
// system joins folder and file the Windows way.
//
// Failures carry the operating system's code, as Windows numbers it on every
// OS (the codes below).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace os {

inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kInvalidHandle = 6;
inline constexpr int kSharingViolation = 32;
inline constexpr int kFileExists = 80;
inline constexpr int kDiskFull = 112;
inline constexpr int kGeneralFailure = 31;

enum class Access { Read, Write, ReadWrite };
// What other openers of the same file may do while this one holds it open.
enum class Share { None, Read, Write, All };

// A read-only view of a part of a file, mapped into memory; unmapped when it
// goes. It sees what is written to the file afterwards. The part must lie
// inside the file, and the file must not be cut under it.
class View {
 public:
  ~View();
  View(const View&) = delete;
  View& operator=(const View&) = delete;
  const char* data() const { return m_data; }  // the first byte asked for

 private:
  friend class File;
  View(void* base, size_t length, const char* data) : m_base(base), m_length(length), m_data(data) {}
  void* m_base;
  size_t m_length;
  const char* m_data;
};

class File {
 public:
  File() = default;
  ~File();
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  bool is_open() const { return m_handle != kNone; }
  // The code of the last failed call (0 after a success).
  int error() const { return m_error; }

  // Up to n bytes at off: the count read (less at the end of the file), -1
  // on failure.
  long long read_at(uint64_t off, void* buf, size_t n);
  // All n bytes at off: false on failure (some may have been written).
  bool write_at(uint64_t off, const void* buf, size_t n);
  // The size in bytes; false (size 0) on failure.
  bool size(uint64_t& bytes);
  uint64_t size() {
    uint64_t s = 0;
    size(s);
    return s;
  }
  bool truncate(uint64_t size);
  // Puts what was written on the disk before it returns.
  bool flush();
  // One attempt, never waiting: true when the range is now locked by this
  // open file (a read lock admits other read locks). Locks belong to the open
  // file, not to the process.
  bool try_lock(uint64_t off, uint64_t len, bool for_reading = false);
  void unlock(uint64_t off, uint64_t len);
  // n bytes at off (any offset), mapped for reading; null where they cannot
  // be mapped.
  std::unique_ptr<View> map(uint64_t off, size_t n);
  // Closes the file; false with the code when the system reports a failure.
  bool close();

 private:
  friend File open(const std::string&, Access, Share, int&);
  friend File create(const std::string&, Share, int&);
  static constexpr intptr_t kNone = -1;
  explicit File(intptr_t handle) : m_handle(handle) {}
  intptr_t m_handle = kNone;
  int m_error = 0;
};

// An existing file. On failure the result is not open and oscode holds why
// (0 on success).
File open(const std::string& path, Access access, Share share, int& oscode);
// A new file open for reading and writing; an existing one is emptied.
File create(const std::string& path, Share share, int& oscode);

// Whether the open itself keeps other openers out as Share says (Windows).
// Elsewhere a caller that needs it holds a lock of its own.
bool open_enforces_share();

bool exists(const std::string& path);
bool remove(const std::string& path);
// Puts the file `from` in the place of `to` in one step: a crash leaves
// either the old `to` or the new one. Neither may be open.
bool replace(const std::string& from, const std::string& to, int& oscode);

}  // namespace os
