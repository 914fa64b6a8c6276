// Windows files: the wide calls with the path made UTF-16 by the run-time's
// own table, so a folder with Arabic letters is found whatever the system's
// code page. The share mode of the open keeps other openers out; locks are
// LockFileEx ranges tried once (LOCKFILE_FAIL_IMMEDIATELY).
#include <windows.h>

#include "platform/os/file.h"
#include "platform/runtime/text.h"

namespace os {

namespace {

// The UTF-16 units go over one by one, as wchar_t is 16 bits wide on Windows.
std::wstring wide(const std::string& path) {
  std::u16string w = rt::cp1256_to_utf16(path);
  return std::wstring(w.begin(), w.end());
}

// INVALID_HANDLE_VALUE is -1, the same value as kNone, so the stored integer needs no separate
// mark for a closed file.
HANDLE native(intptr_t h) { return reinterpret_cast<HANDLE>(h); }

// Splits a 64-bit position into the halves an OVERLAPPED takes: 0x100000010 gives Offset 0x10 and
// OffsetHigh 1. Reads and writes given it start there, wherever the file pointer stands.
OVERLAPPED at(uint64_t off) {
  OVERLAPPED ov{};
  ov.Offset = static_cast<DWORD>(off & 0xFFFFFFFFu);
  ov.OffsetHigh = static_cast<DWORD>(off >> 32);
  return ov;
}

// No case gives FILE_SHARE_DELETE, so even under Share::All others cannot delete or rename the
// file while it is open.
DWORD share_mode(Share share) {
  switch (share) {
    case Share::None: return 0;
    case Share::Read: return FILE_SHARE_READ;
    case Share::Write: return FILE_SHARE_WRITE;
    case Share::All: break;
  }
  return FILE_SHARE_READ | FILE_SHARE_WRITE;
}

// ReadFile and WriteFile count bytes in a DWORD, which a 64-bit size_t can exceed, so long
// transfers go in pieces: 0x25000000 bytes take two full pieces and one of 0x5000000.
constexpr size_t kMostPerCall = 0x10000000;  // 256 MB

}  // namespace

long long File::read_at(uint64_t off, void* buf, size_t n) {
  size_t done = 0;
  while (done < n) {
    OVERLAPPED ov = at(off + done);
    DWORD got = 0;
    DWORD want = static_cast<DWORD>(n - done > kMostPerCall ? kMostPerCall : n - done);
    if (!ReadFile(native(m_handle), static_cast<char*>(buf) + done, want, &got, &ov)) {
      DWORD e = GetLastError();
      // A read starting at or past the end fails with this code. That is no error here: the bytes
      // gathered so far are returned.
      if (e == ERROR_HANDLE_EOF) break;
      m_error = static_cast<int>(e);
      return -1;
    }
    if (got == 0) break;
    done += got;
  }
  m_error = 0;
  return static_cast<long long>(done);
}

bool File::write_at(uint64_t off, const void* buf, size_t n) {
  size_t done = 0;
  while (done < n) {
    OVERLAPPED ov = at(off + done);
    DWORD put = 0;
    DWORD want = static_cast<DWORD>(n - done > kMostPerCall ? kMostPerCall : n - done);
    if (!WriteFile(native(m_handle), static_cast<const char*>(buf) + done, want, &put, &ov)) {
      m_error = static_cast<int>(GetLastError());
      return false;
    }
    // A call that succeeds but writes nothing would keep the loop turning forever, so it ends as a
    // full disk.
    if (put == 0) {
      m_error = kDiskFull;
      return false;
    }
    done += put;
  }
  m_error = 0;
  return true;
}

bool File::size(uint64_t& bytes) {
  LARGE_INTEGER s{};
  bytes = 0;
  if (!GetFileSizeEx(native(m_handle), &s)) {
    m_error = static_cast<int>(GetLastError());
    return false;
  }
  bytes = static_cast<uint64_t>(s.QuadPart);
  m_error = 0;
  return true;
}

bool File::truncate(uint64_t size) {
  LARGE_INTEGER pos{};
  pos.QuadPart = static_cast<LONGLONG>(size);
  // SetEndOfFile cuts or extends the file at the file pointer, so the pointer has to move first.
  // Leaving it moved is harmless, since read_at and write_at pass their own positions.
  bool ok = SetFilePointerEx(native(m_handle), pos, nullptr, FILE_BEGIN) && SetEndOfFile(native(m_handle));
  m_error = ok ? 0 : static_cast<int>(GetLastError());
  return ok;
}

bool File::flush() {
  bool ok = FlushFileBuffers(native(m_handle)) != 0;
  m_error = ok ? 0 : static_cast<int>(GetLastError());
  return ok;
}

bool File::try_lock(uint64_t off, uint64_t len, bool for_reading) {
  OVERLAPPED ov = at(off);
  DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (for_reading ? 0 : LOCKFILE_EXCLUSIVE_LOCK);
  return LockFileEx(native(m_handle), flags, 0, static_cast<DWORD>(len & 0xFFFFFFFFu),
                    static_cast<DWORD>(len >> 32), &ov) != 0;
}

// The range must be exactly one that try_lock was given; Windows does not release a part of a
// locked range.
void File::unlock(uint64_t off, uint64_t len) {
  OVERLAPPED ov = at(off);
  UnlockFileEx(native(m_handle), 0, static_cast<DWORD>(len & 0xFFFFFFFFu), static_cast<DWORD>(len >> 32), &ov);
}

// Unmapping needs the address MapViewOfFile returned, which is m_base; m_data may point further
// in.
View::~View() { UnmapViewOfFile(m_base); }

std::unique_ptr<View> File::map(uint64_t off, size_t n) {
  static const uint64_t granularity = [] {
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    return static_cast<uint64_t>(info.dwAllocationGranularity);
  }();
  // A view can only start at a multiple of the granularity. With 65536, off 70000 and n 100 give
  // start 65536 and length 4464 + 100 = 4564, and the data pointer is base + 4464.
  uint64_t start = off - off % granularity;
  size_t length = static_cast<size_t>(off - start) + n;
  // A mapping of the file as it is now; the view keeps it open.
  HANDLE mapping = CreateFileMappingW(native(m_handle), nullptr, PAGE_READONLY, 0, 0, nullptr);
  if (!mapping) return nullptr;
  void* base = MapViewOfFile(mapping, FILE_MAP_READ, static_cast<DWORD>(start >> 32),
                             static_cast<DWORD>(start & 0xFFFFFFFFu), length);
  CloseHandle(mapping);
  if (!base) return nullptr;
  return std::unique_ptr<View>(new View(base, length, static_cast<const char*>(base) + (off - start)));
}

bool File::close() {
  if (m_handle == kNone) return true;
  bool ok = CloseHandle(native(m_handle)) != 0;
  // Forgotten even when CloseHandle fails, so the destructor or a later close() does not close the
  // same handle value again.
  m_handle = kNone;
  m_error = ok ? 0 : static_cast<int>(GetLastError());
  return ok;
}

File open(const std::string& path, Access access, Share share, int& oscode) {
  DWORD rights = access == Access::Write       ? GENERIC_WRITE
                 : access == Access::ReadWrite ? GENERIC_READ | GENERIC_WRITE
                                               : GENERIC_READ;
  HANDLE h = CreateFileW(wide(path).c_str(), rights, share_mode(share), nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    oscode = static_cast<int>(GetLastError());
    return File();
  }
  oscode = 0;
  return File(reinterpret_cast<intptr_t>(h));
}

File create(const std::string& path, Share share, int& oscode) {
  HANDLE h = CreateFileW(wide(path).c_str(), GENERIC_READ | GENERIC_WRITE, share_mode(share), nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    oscode = static_cast<int>(GetLastError());
    return File();
  }
  // Set outright, because CREATE_ALWAYS leaves ERROR_ALREADY_EXISTS as the last error when it
  // succeeds over an existing file.
  oscode = 0;
  return File(reinterpret_cast<intptr_t>(h));
}

bool open_enforces_share() { return true; }

bool exists(const std::string& path) { return GetFileAttributesW(wide(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

bool remove(const std::string& path) { return DeleteFileW(wide(path).c_str()) != 0; }

bool replace(const std::string& from, const std::string& to, int& oscode) {
  // A read-only file stays as it is (not every system refuses to move over it).
  DWORD attributes = GetFileAttributesW(wide(to).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
    oscode = ERROR_ACCESS_DENIED;
    return false;
  }
  // WRITE_THROUGH holds the call until the move is on the disk. Without MOVEFILE_COPY_ALLOWED a
  // move to another volume fails rather than turning into a copy, which would not be one step.
  bool ok = MoveFileExW(wide(from).c_str(), wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  oscode = ok ? 0 : static_cast<int>(GetLastError());
  return ok;
}

}  // namespace os
