#pragma once
// The OS's files behind the run-time's file handles; one implementation per
// OS (os_file_posix.cpp, os_file_win32.cpp). Every call sets error to the
// system's code (0 on success).
#include <cstdint>
#include <string>

namespace rtl::os {

using Handle = intptr_t;
constexpr Handle kNoHandle = -1;

Handle create(const std::string& path, int& error);
Handle open(const std::string& path, int mode, int& error);
int64_t seek(Handle h, int64_t offset, int from, int& error);
// Bytes done; -1 on failure.
int64_t read(Handle h, char* buf, size_t count, int& error);
int64_t write(Handle h, const char* buf, size_t count, int& error);
bool close(Handle h, int& error);
bool exists(const std::string& path);

}  // namespace rtl::os
