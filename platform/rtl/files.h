#pragma once
// Files of the run-time: whole-file reading and numbered file handles.
//
// Handles are numbers greater than 0; -1 reports a failure, whose code is
// then readable with last_file_error() (0 after a success; otherwise the
// system's code: 2 missing file, 3 missing folder, 5 access denied, 32
// sharing violation ...).
#include <cstdint>
#include <string>
#include <string_view>

namespace rtl {

// Open modes: access in the low bits, sharing above (as the system's code
// writes them).
enum FileMode : int {
  kRead = 0,
  kWrite = 1,
  kReadWrite = 2,
  kShareCompat = 0,
  kShareExclusive = 16,
  kShareDenyWrite = 32,
  kShareDenyRead = 48,
  kShareDenyNone = 64,
};

enum SeekFrom : int { kFromStart = 0, kFromCurrent = 1, kFromEnd = 2 };

// The whole file, opened read-only and shared; a final Ctrl-Z is dropped.
// "" when the file cannot be read, or is longer than a text can hold
// (rt::kTextLimit).
std::string read_file(std::string_view path);
bool file_exists(std::string_view path);

// Creates the file (an existing one is emptied) with normal attributes, open
// for reading and writing.
int file_create(std::string_view path);
int file_open(std::string_view path, int mode = kRead);
// The new position from the start; -1 on failure.
int64_t file_seek(int handle, int64_t offset, int from = kFromStart);
// Bytes written / the bytes read (at most count).
size_t file_write(int handle, std::string_view data);
std::string file_read(int handle, size_t count);
bool file_close(int handle);
int last_file_error();

}  // namespace rtl
