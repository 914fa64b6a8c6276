// Windows build: Win32 files, named through the wide API so that a folder
// with Arabic letters is found whatever the system's code page.
#include <windows.h>

#include <map>

#include "errors/log_file.h"
#include "platform/runtime/text.h"

namespace errors::logfile {

namespace {
struct Files {
  std::map<int, HANDLE> handles;  // log handle -> file handle
  int next = 1;
};
Files& files() {
  static Files f;
  return f;
}
std::wstring wide(const std::string& path) {
  std::u16string w = rt::cp1256_to_utf16(path);
  // wchar_t is 16 bits on Windows, so each UTF-16 unit is copied unchanged, surrogate pairs
  // included.
  return std::wstring(w.begin(), w.end());
}
int keep(HANDLE h) {
  // CreateFileW signals failure with INVALID_HANDLE_VALUE, not null; native() returns the same
  // value for an unknown handle.
  if (h == INVALID_HANDLE_VALUE) return -1;
  int handle = files().next++;
  files().handles[handle] = h;
  return handle;
}
HANDLE native(int handle) {
  auto it = files().handles.find(handle);
  return it == files().handles.end() ? INVALID_HANDLE_VALUE : it->second;
}
}  // namespace

bool exists(const std::string& path) {
  // A folder of that name counts as existing too.
  return GetFileAttributesW(wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

int create(const std::string& path, int& os_error) {
  HANDLE h = CreateFileW(wide(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                         CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  // The code is read only on failure: CREATE_ALWAYS over an existing file succeeds yet sets
  // ERROR_ALREADY_EXISTS (183), and html_ini takes a nonzero os_error as a failed creation.
  os_error = h == INVALID_HANDLE_VALUE ? static_cast<int>(GetLastError()) : 0;
  return keep(h);
}

int open_read_write(const std::string& path) {
  // OPEN_EXISTING makes a missing file fail instead of creating one without a head. The file
  // pointer starts at 0, so seek_end must precede an appended entry.
  return keep(CreateFileW(wide(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

void seek_end(int handle) {
  if (HANDLE h = native(handle); h != INVALID_HANDLE_VALUE) SetFilePointer(h, 0, nullptr, FILE_END);
}

void write(int handle, std::string_view bytes) {
  HANDLE h = native(handle);
  while (h != INVALID_HANDLE_VALUE && !bytes.empty()) {
    DWORD written = 0;
    // A success that wrote 0 bytes also ends the loop, which would otherwise repeat with the same
    // bytes.
    if (!WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written == 0)
      return;
    bytes.remove_prefix(written);
  }
}

void close(int handle) {
  if (HANDLE h = native(handle); h != INVALID_HANDLE_VALUE) {
    CloseHandle(h);
    // The entry goes with the file handle, so later calls with this number find nothing.
    files().handles.erase(handle);
  }
}

}  // namespace errors::logfile
