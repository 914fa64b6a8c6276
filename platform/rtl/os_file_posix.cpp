/*
 * Implements the file calls of rtl::os with POSIX descriptors, carrying the descriptor itself as
 * the Handle. Each call that reports an error translates errno at once through code_of, so callers
 * see the same numbering as on Windows. The system calls are written with a leading :: because
 * this namespace has functions of the same names, which would otherwise be found first.
 */
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/rtl/files.h"
#include "platform/rtl/os_file.h"

namespace rtl::os {

namespace {

// errno as the system's file codes.
int code_of(int e) {
  switch (e) {
    case 0: return 0;
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EMFILE: case ENFILE: return 4;
    case EACCES: case EPERM: case EROFS: case EISDIR: return 5;
    case EBADF: return 6;
    case ENOSPC: return 112;
    case EEXIST: return 80;
    default: return 31;
  }
}

// A missing file and a missing folder give different codes, as on the
// system the program is made for.
int open_failure(const std::string& path) {
  // errno is saved before stat below can overwrite it.
  int e = errno;
  if (e != ENOENT) return code_of(e);
  size_t slash = path.find_last_of('/');
  // Without a slash the folder is the current one, and with the only slash in front it is the
  // root, so the file itself is what is missing. For "/data/a.txt" the folder "/data" is checked:
  // 2 if it exists, 3 if not.
  if (slash == std::string::npos || slash == 0) return 2;
  struct stat st {};
  return ::stat(path.substr(0, slash).c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? 2 : 3;
}

}  // namespace

Handle create(const std::string& path, int& error) {
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
  error = fd < 0 ? open_failure(path) : 0;
  return fd < 0 ? kNoHandle : fd;
}

// Sharing is the OS's affair here: POSIX files do not refuse a second opener.
Handle open(const std::string& path, int mode, int& error) {
  int access = mode & 3;
  int flags = access == kWrite ? O_WRONLY : access == kReadWrite ? O_RDWR : O_RDONLY;
  int fd = ::open(path.c_str(), flags);
  if (fd >= 0) {
    struct stat st {};
    // POSIX lets a folder be opened for reading, so it is refused here with the code that EISDIR
    // gives when writing.
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
      ::close(fd);
      error = 5;
      return kNoHandle;
    }
  }
  error = fd < 0 ? open_failure(path) : 0;
  return fd < 0 ? kNoHandle : fd;
}

int64_t seek(Handle h, int64_t offset, int from, int& error) {
  int whence = from == kFromEnd ? SEEK_END : from == kFromCurrent ? SEEK_CUR : SEEK_SET;
  off_t r = ::lseek(static_cast<int>(h), static_cast<off_t>(offset), whence);
  error = r < 0 ? code_of(errno) : 0;
  return r;
}

int64_t read(Handle h, char* buf, size_t count, int& error) {
  ssize_t n = ::read(static_cast<int>(h), buf, count);
  error = n < 0 ? code_of(errno) : 0;
  return n;
}

int64_t write(Handle h, const char* buf, size_t count, int& error) {
  size_t done = 0;
  // One system call may take only part of the data, so the rest is sent again from buf + done.
  while (done < count) {
    ssize_t n = ::write(static_cast<int>(h), buf + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = code_of(errno);
      // After a partial write the count is returned together with a nonzero error; -1 means that
      // nothing was written.
      return done > 0 ? static_cast<int64_t>(done) : -1;
    }
    done += static_cast<size_t>(n);
  }
  error = 0;
  return static_cast<int64_t>(done);
}

bool close(Handle h, int& error) {
  int r = ::close(static_cast<int>(h));
  error = r < 0 ? code_of(errno) : 0;
  return r == 0;
}

bool exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

}  // namespace rtl::os
