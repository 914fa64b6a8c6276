// Host build: POSIX files. Paths are used as the bytes they are.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>

#include "errors/log_file.h"

namespace errors::logfile {

namespace {
struct Files {
  std::map<int, int> descriptors;  // handle -> file descriptor
  // Numbers count up from 1 and are not reused, so a handle stays above 0 even when its descriptor
  // is 0.
  int next = 1;
};
Files& files() {
  static Files f;
  return f;
}
int keep(int fd) {
  if (fd < 0) return -1;
  int handle = files().next++;
  files().descriptors[handle] = fd;
  return handle;
}
int descriptor(int handle) {
  auto it = files().descriptors.find(handle);
  return it == files().descriptors.end() ? -1 : it->second;
}
}  // namespace

bool exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

int create(const std::string& path, int& os_error) {
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
  // errno is read before keep(), whose map insertion could change it.
  os_error = fd < 0 ? errno : 0;
  return keep(fd);
}

int open_read_write(const std::string& path) { return keep(::open(path.c_str(), O_RDWR)); }

// A freshly opened file stands at offset 0; without this step the next write would overwrite the
// head.
void seek_end(int handle) {
  if (int fd = descriptor(handle); fd >= 0) ::lseek(fd, 0, SEEK_END);
}

void write(int handle, std::string_view bytes) {
  int fd = descriptor(handle);
  while (fd >= 0 && !bytes.empty()) {
    // The kernel may take only part: if 4 of 10 bytes go, the loop offers the other 6.
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

void close(int handle) {
  if (int fd = descriptor(handle); fd >= 0) {
    ::close(fd);
    // Forgetting the handle makes a second close do nothing, though the system may have reused the
    // descriptor.
    files().descriptors.erase(handle);
  }
}

}  // namespace errors::logfile
