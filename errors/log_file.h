#pragma once
// The few file operations the error log needs. Paths are texts of the
// process (code page 1256). Handles are numbers greater than 0; -1 means no
// file.
#include <string>
#include <string_view>

namespace errors::logfile {

bool exists(const std::string& path);
// Creates the file with normal attributes, emptying an existing one. On
// failure returns -1 and os_error holds the system's error code (0 otherwise).
int create(const std::string& path, int& os_error);
// Opens an existing file for reading and writing; -1 when that fails.
int open_read_write(const std::string& path);
void seek_end(int handle);
// The result of a write is not looked at by the log.
void write(int handle, std::string_view bytes);
void close(int handle);

}  // namespace errors::logfile
