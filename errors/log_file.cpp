// The error log's files are the operating system's (platform/os), kept under
// small numbers while they are open.
#include "errors/log_file.h"

#include <map>

#include "platform/os/file.h"

namespace errors::logfile {

namespace {

struct LogFile {
  os::File file;
  uint64_t end = 0;  // where the next write goes
};

struct Files {
  std::map<int, LogFile> open;
  int next = 1;
};

Files& files() {
  static Files f;
  return f;
}

int keep(os::File file) {
  if (!file.is_open()) return -1;
  int handle = files().next++;
  files().open[handle].file = std::move(file);
  return handle;
}

LogFile* find(int handle) {
  auto it = files().open.find(handle);
  return it == files().open.end() ? nullptr : &it->second;
}

}  // namespace

bool exists(const std::string& path) { return os::exists(path); }

int create(const std::string& path, int& os_error) { return keep(os::create(path, os::Share::Read, os_error)); }

int open_read_write(const std::string& path) {
  int os_error = 0;
  return keep(os::open(path, os::Access::ReadWrite, os::Share::Read, os_error));
}

void seek_end(int handle) {
  if (LogFile* f = find(handle)) f->end = f->file.size();
}

void write(int handle, std::string_view bytes) {
  LogFile* f = find(handle);
  if (f && f->file.write_at(f->end, bytes.data(), bytes.size())) f->end += bytes.size();
}

void close(int handle) { files().open.erase(handle); }

}  // namespace errors::logfile
