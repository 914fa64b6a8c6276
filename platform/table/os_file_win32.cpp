// Windows files: an exclusive open asks for no sharing at all, so any other
// opener gets ERROR_SHARING_VIOLATION (32); locks are LockFileEx ranges tried
// once (LOCKFILE_FAIL_IMMEDIATELY, see lock_scheme.h).
#include <windows.h>

#include "platform/runtime/text.h"
#include "platform/table/os_file.h"

namespace table {

namespace {

// The wide Windows calls take UTF-16, and wchar_t is 16 bits there, so the units are copied one
// for one.
std::wstring wide_path(const std::string& path) {
  std::u16string w = rt::cp1256_to_utf16(path);
  return std::wstring(w.begin(), w.end());
}

// Windows takes a 64-bit offset as two 32-bit halves: the append lock's 0x100000001 becomes Offset
// 1 and OffsetHigh 1. Locks and positioned reads and writes all build their offset here.
OVERLAPPED at(uint64_t off) {
  OVERLAPPED ov{};
  ov.Offset = static_cast<DWORD>(off & 0xFFFFFFFFu);
  ov.OffsetHigh = static_cast<DWORD>(off >> 32);
  return ov;
}

class WinView final : public FileView {
 public:
  WinView(void* base, size_t skip) : m_base(base), m_skip(skip) {}
  // UnmapViewOfFile needs the address MapViewOfFile returned, so m_base is kept apart from the
  // address data() gives out.
  ~WinView() override { UnmapViewOfFile(m_base); }
  WinView(const WinView&) = delete;
  WinView& operator=(const WinView&) = delete;
  const char* data() const override { return static_cast<const char*>(m_base) + m_skip; }

 private:
  void* m_base;
  size_t m_skip;
};

class WinFile final : public OsFile {
 public:
  explicit WinFile(HANDLE h) : m_h(h) {}
  ~WinFile() override { CloseHandle(m_h); }
  WinFile(const WinFile&) = delete;
  WinFile& operator=(const WinFile&) = delete;

  // The handle is opened without FILE_FLAG_OVERLAPPED, so each call finishes before it returns and
  // the OVERLAPPED serves only to carry the offset.
  long long read_at(uint64_t off, void* buf, size_t n) override {
    size_t done = 0;
    while (done < n) {
      OVERLAPPED ov = at(off + done);
      DWORD got = 0;
      // The system counts bytes in a 32-bit DWORD, so a larger request goes in pieces of at most
      // 256 MiB: 600 MiB takes 256, 256 and 88.
      DWORD want = static_cast<DWORD>(n - done > 0x10000000 ? 0x10000000 : n - done);
      if (!ReadFile(m_h, static_cast<char*>(buf) + done, want, &got, &ov)) {
        // A read that starts at or past the end fails with this code when it carries an offset; it
        // is an end of file here, not an error, and the bytes read so far are returned.
        if (GetLastError() == ERROR_HANDLE_EOF) break;
        return -1;
      }
      if (got == 0) break;
      done += got;
    }
    return static_cast<long long>(done);
  }
  bool write_at(uint64_t off, const void* buf, size_t n) override {
    size_t done = 0;
    while (done < n) {
      OVERLAPPED ov = at(off + done);
      DWORD put = 0;
      DWORD want = static_cast<DWORD>(n - done > 0x10000000 ? 0x10000000 : n - done);
      // A write that succeeds with nothing written would otherwise repeat for ever.
      if (!WriteFile(m_h, static_cast<const char*>(buf) + done, want, &put, &ov) || put == 0) return false;
      done += put;
    }
    return true;
  }
  uint64_t size() override {
    LARGE_INTEGER s{};
    if (!GetFileSizeEx(m_h, &s)) return 0;
    return static_cast<uint64_t>(s.QuadPart);
  }
  bool truncate(uint64_t size) override {
    LARGE_INTEGER pos{};
    pos.QuadPart = static_cast<LONGLONG>(size);
    // SetEndOfFile cuts at the file pointer, so the pointer moves first; reads and writes carry
    // their own offsets and are not disturbed. Windows refuses to shorten a file under a mapped
    // view, so views must be let go before.
    return SetFilePointerEx(m_h, pos, nullptr, FILE_BEGIN) && SetEndOfFile(m_h);
  }
  bool flush() override { return FlushFileBuffers(m_h) != 0; }
  bool try_lock(uint64_t off, uint64_t len) override {
    OVERLAPPED ov = at(off);
    return LockFileEx(m_h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0,
                      static_cast<DWORD>(len & 0xFFFFFFFFu), static_cast<DWORD>(len >> 32), &ov) != 0;
  }
  void unlock(uint64_t off, uint64_t len) override {
    OVERLAPPED ov = at(off);
    // The range must be exactly one that was locked; Windows does not release a part of a locked
    // range.
    UnlockFileEx(m_h, 0, static_cast<DWORD>(len & 0xFFFFFFFFu), static_cast<DWORD>(len >> 32), &ov);
  }
  std::unique_ptr<FileView> map(uint64_t off, size_t n) override {
    static const uint64_t granularity = [] {
      SYSTEM_INFO info{};
      GetSystemInfo(&info);
      return static_cast<uint64_t>(info.dwAllocationGranularity);
    }();
    // A view must start at a multiple of the allocation granularity, which is coarser than a page.
    // With 65536, off 70000 and n 100 give start 65536, length 4564 and a skip of 4464.
    uint64_t start = off - off % granularity;
    size_t length = static_cast<size_t>(off - start) + n;
    // A mapping of the file as it is now; the view keeps it open.
    HANDLE mapping = CreateFileMappingW(m_h, nullptr, PAGE_READONLY, 0, 0, nullptr);
    // An empty file ends here too, for Windows makes no mapping of zero length.
    if (!mapping) return nullptr;
    void* base = MapViewOfFile(mapping, FILE_MAP_READ, static_cast<DWORD>(start >> 32),
                               static_cast<DWORD>(start & 0xFFFFFFFFu), length);
    CloseHandle(mapping);
    if (!base) return nullptr;
    return std::make_unique<WinView>(base, static_cast<size_t>(off - start));
  }

 private:
  HANDLE m_h;
};

}  // namespace

std::unique_ptr<OsFile> open_os_file(const std::string& path, FileShare share, int& oscode) {
  // Windows checks the mode against handles already open as well, so an exclusive open fails while
  // a shared one is alive. FILE_SHARE_DELETE is left out, so the file cannot be deleted or renamed
  // while open.
  DWORD mode = share == FileShare::Exclusive ? 0 : (FILE_SHARE_READ | FILE_SHARE_WRITE);
  HANDLE h = CreateFileW(wide_path(path).c_str(), GENERIC_READ | GENERIC_WRITE, mode, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    // The engine's codes are the Windows numbers, so this one needs no translation.
    oscode = static_cast<int>(GetLastError());
    return nullptr;
  }
  oscode = 0;
  return wrapped(std::make_unique<WinFile>(h));
}

std::unique_ptr<OsFile> create_os_file(const std::string& path, int& oscode) {
  // CREATE_ALWAYS empties a file that is already there, and the zero share mode keeps other
  // openers out until the handle closes.
  HANDLE h = CreateFileW(wide_path(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    oscode = static_cast<int>(GetLastError());
    return nullptr;
  }
  oscode = 0;
  return std::make_unique<WinFile>(h);
}

}  // namespace table
