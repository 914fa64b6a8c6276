#include "platform/rtl/files.h"

#include <vector>

#include "platform/rtl/os_file.h"

namespace rtl {

namespace {

struct FileTable {
  std::vector<os::Handle> open;  // handle n is slot n - 1
  int last_error = 0;
};

FileTable& files() {
  static FileTable t;
  return t;
}

int add_handle(os::Handle h) {
  auto& open = files().open;
  for (size_t i = 0; i < open.size(); ++i) {
    if (open[i] == os::kNoHandle) {
      open[i] = h;
      return static_cast<int>(i) + 1;
    }
  }
  open.push_back(h);
  return static_cast<int>(open.size());
}

// The OS handle of a run-time handle; kNoHandle (and error 6, invalid
// handle) when it names no open file.
os::Handle lookup(int handle) {
  auto& open = files().open;
  if (handle < 1 || static_cast<size_t>(handle) > open.size() || open[handle - 1] == os::kNoHandle) {
    files().last_error = 6;
    return os::kNoHandle;
  }
  return open[handle - 1];
}

}  // namespace

std::string read_file(std::string_view path) {
  int error = 0;
  os::Handle h = os::open(std::string(path), kRead | kShareDenyNone, error);
  if (h == os::kNoHandle) return {};
  std::string text;
  char buf[65536];
  for (;;) {
    int64_t n = os::read(h, buf, sizeof buf, error);
    if (n < 0) {
      text.clear();
      break;
    }
    if (n == 0) break;
    text.append(buf, static_cast<size_t>(n));
  }
  os::close(h, error);
  if (!text.empty() && text.back() == '\x1A') text.pop_back();
  return text;
}

bool file_exists(std::string_view path) { return os::exists(std::string(path)); }

int file_create(std::string_view path) {
  os::Handle h = os::create(std::string(path), files().last_error);
  return h == os::kNoHandle ? -1 : add_handle(h);
}

int file_open(std::string_view path, int mode) {
  os::Handle h = os::open(std::string(path), mode, files().last_error);
  return h == os::kNoHandle ? -1 : add_handle(h);
}

int64_t file_seek(int handle, int64_t offset, int from) {
  os::Handle h = lookup(handle);
  if (h == os::kNoHandle) return -1;
  return os::seek(h, offset, from, files().last_error);
}

size_t file_write(int handle, std::string_view data) {
  os::Handle h = lookup(handle);
  if (h == os::kNoHandle) return 0;
  int64_t n = os::write(h, data.data(), data.size(), files().last_error);
  return n < 0 ? 0 : static_cast<size_t>(n);
}

std::string file_read(int handle, size_t count) {
  os::Handle h = lookup(handle);
  if (h == os::kNoHandle) return {};
  std::string buf(count, '\0');
  int64_t n = os::read(h, buf.data(), count, files().last_error);
  buf.resize(n < 0 ? 0 : static_cast<size_t>(n));
  return buf;
}

bool file_close(int handle) {
  os::Handle h = lookup(handle);
  if (h == os::kNoHandle) return false;
  files().open[handle - 1] = os::kNoHandle;
  return os::close(h, files().last_error);
}

int last_file_error() { return files().last_error; }

}  // namespace rtl
