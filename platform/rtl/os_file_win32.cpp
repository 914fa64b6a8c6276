/*
 * Implements the file calls of rtl::os with the Win32 API, carrying the HANDLE as an integer.
 * Error codes are GetLastError values passed on unchanged. That value belongs to the thread and
 * later API calls may replace it, so each function fetches it directly after the call it
 * describes.
 */
#include <windows.h>

#include "platform/rtl/files.h"
#include "platform/rtl/os_file.h"

namespace rtl::os {

namespace {
Handle to_handle(HANDLE h) { return h == INVALID_HANDLE_VALUE ? kNoHandle : reinterpret_cast<Handle>(h); }
HANDLE native(Handle h) { return reinterpret_cast<HANDLE>(h); }
int result(BOOL ok) { return ok ? 0 : static_cast<int>(GetLastError()); }
}  // namespace

Handle create(const std::string& path, int& error) {
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  // The handle decides, not GetLastError alone: CREATE_ALWAYS leaves ERROR_ALREADY_EXISTS behind
  // even when it succeeds in replacing a file.
  error = h == INVALID_HANDLE_VALUE ? static_cast<int>(GetLastError()) : 0;
  return to_handle(h);
}

Handle open(const std::string& path, int mode, int& error) {
  int access = mode & 3;
  DWORD rights = access == kWrite ? GENERIC_WRITE : access == kReadWrite ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
  DWORD share;
  // The modes name what other openers are denied, the flags what they are allowed, so denying
  // writes becomes FILE_SHARE_READ. The compatibility mode 0 shares both ways, like 64.
  switch (mode & 0x70) {
    case kShareExclusive: share = 0; break;
    case kShareDenyWrite: share = FILE_SHARE_READ; break;
    case kShareDenyRead: share = FILE_SHARE_WRITE; break;
    default: share = FILE_SHARE_READ | FILE_SHARE_WRITE; break;
  }
  HANDLE h = CreateFileA(path.c_str(), rights, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  error = h == INVALID_HANDLE_VALUE ? static_cast<int>(GetLastError()) : 0;
  return to_handle(h);
}

int64_t seek(Handle h, int64_t offset, int from, int& error) {
  LARGE_INTEGER distance{}, position{};
  distance.QuadPart = offset;
  // An unknown origin counts from the start of the file.
  DWORD method = from == kFromEnd ? FILE_END : from == kFromCurrent ? FILE_CURRENT : FILE_BEGIN;
  BOOL ok = SetFilePointerEx(native(h), distance, &position, method);
  error = result(ok);
  return ok ? position.QuadPart : -1;
}

int64_t read(Handle h, char* buf, size_t count, int& error) {
  DWORD done = 0;
  BOOL ok = ReadFile(native(h), buf, static_cast<DWORD>(count), &done, nullptr);
  error = result(ok);
  // Success with 0 bytes means the end of the file, which stays distinct from the -1 of a failure.
  return ok ? static_cast<int64_t>(done) : -1;
}

int64_t write(Handle h, const char* buf, size_t count, int& error) {
  DWORD done = 0;
  BOOL ok = WriteFile(native(h), buf, static_cast<DWORD>(count), &done, nullptr);
  error = result(ok);
  return ok ? static_cast<int64_t>(done) : -1;
}

bool close(Handle h, int& error) {
  BOOL ok = CloseHandle(native(h));
  error = result(ok);
  return ok != 0;
}

// Only the presence of attributes is tested, so a folder counts as existing too.
bool exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace rtl::os
