// Host files: POSIX descriptors. Locks are open-file-description record locks
// (F_OFD_SETLK), so they belong to the open file as on Windows. POSIX files
// do not refuse a second opener: the share mode is the caller's affair here.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/os/file.h"

#ifndef F_OFD_SETLK
#error "open-file-description locks (F_OFD_SETLK) are needed"
#endif

namespace os {

namespace {

// errno as the Windows code.
int code_of(int e) {
  switch (e) {
    case 0: return 0;
    case ENOENT: return kFileNotFound;
    case ENOTDIR: return kPathNotFound;
    case EMFILE:
    case ENFILE: return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return kAccessDenied;
    case EBADF: return kInvalidHandle;
    case ENOSPC: return kDiskFull;
    case EEXIST: return kFileExists;
    default: return kGeneralFailure;
  }
}

std::string host_path(const std::string& path) {
  std::string p = path;
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

// A missing file and a missing folder give different codes, as on Windows.
int open_failure(const std::string& path) {
  int e = errno;
  if (e != ENOENT) return code_of(e);
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos || slash == 0) return kFileNotFound;
  struct stat st {};
  return ::stat(path.substr(0, slash).c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? kFileNotFound : kPathNotFound;
}

int fd_of(intptr_t h) { return static_cast<int>(h); }

bool set_lock(int fd, short type, uint64_t off, uint64_t len) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = static_cast<off_t>(off);
  fl.l_len = static_cast<off_t>(len);
  fl.l_pid = 0;
  return fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

}  // namespace

long long File::read_at(uint64_t off, void* buf, size_t n) {
  size_t done = 0;
  while (done < n) {
    ssize_t r = ::pread(fd_of(m_handle), static_cast<char*>(buf) + done, n - done, static_cast<off_t>(off + done));
    if (r < 0) {
      if (errno == EINTR) continue;
      m_error = code_of(errno);
      return -1;
    }
    if (r == 0) break;
    done += static_cast<size_t>(r);
  }
  m_error = 0;
  return static_cast<long long>(done);
}

bool File::write_at(uint64_t off, const void* buf, size_t n) {
  size_t done = 0;
  while (done < n) {
    ssize_t r = ::pwrite(fd_of(m_handle), static_cast<const char*>(buf) + done, n - done, static_cast<off_t>(off + done));
    if (r < 0) {
      if (errno == EINTR) continue;
      m_error = code_of(errno);
      return false;
    }
    done += static_cast<size_t>(r);
  }
  m_error = 0;
  return true;
}

bool File::size(uint64_t& bytes) {
  struct stat st {};
  bytes = 0;
  if (::fstat(fd_of(m_handle), &st) != 0) {
    m_error = code_of(errno);
    return false;
  }
  bytes = static_cast<uint64_t>(st.st_size);
  m_error = 0;
  return true;
}

bool File::truncate(uint64_t size) {
  bool ok = ::ftruncate(fd_of(m_handle), static_cast<off_t>(size)) == 0;
  m_error = ok ? 0 : code_of(errno);
  return ok;
}

bool File::flush() {
  bool ok = ::fdatasync(fd_of(m_handle)) == 0;
  m_error = ok ? 0 : code_of(errno);
  return ok;
}

bool File::try_lock(uint64_t off, uint64_t len, bool for_reading) {
  return set_lock(fd_of(m_handle), for_reading ? F_RDLCK : F_WRLCK, off, len);
}

void File::unlock(uint64_t off, uint64_t len) { set_lock(fd_of(m_handle), F_UNLCK, off, len); }

View::~View() { ::munmap(m_base, m_length); }

std::unique_ptr<View> File::map(uint64_t off, size_t n) {
  static const uint64_t page = static_cast<uint64_t>(::sysconf(_SC_PAGESIZE));
  uint64_t start = off - off % page;
  size_t length = static_cast<size_t>(off - start) + n;
  // Pages are entered as the scan reaches them, many at each fault (the
  // system maps the cached pages around it), which costs less than entering
  // the whole window at once.
  void* base = ::mmap(nullptr, length, PROT_READ, MAP_SHARED, fd_of(m_handle), static_cast<off_t>(start));
  if (base == MAP_FAILED) return nullptr;
  return std::unique_ptr<View>(new View(base, length, static_cast<const char*>(base) + (off - start)));
}

bool File::close() {
  if (m_handle == kNone) return true;
  bool ok = ::close(fd_of(m_handle)) == 0;
  m_handle = kNone;
  m_error = ok ? 0 : code_of(errno);
  return ok;
}

File open(const std::string& path, Access access, Share, int& oscode) {
  std::string p = host_path(path);
  int flags = access == Access::Write ? O_WRONLY : access == Access::ReadWrite ? O_RDWR : O_RDONLY;
  int fd = ::open(p.c_str(), flags | O_CLOEXEC);
  if (fd < 0) {
    oscode = open_failure(p);
    return File();
  }
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    oscode = kAccessDenied;
    return File();
  }
  oscode = 0;
  return File(fd);
}

File create(const std::string& path, Share, int& oscode) {
  std::string p = host_path(path);
  int fd = ::open(p.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    oscode = open_failure(p);
    return File();
  }
  oscode = 0;
  return File(fd);
}

bool open_enforces_share() { return false; }

bool exists(const std::string& path) {
  struct stat st {};
  return ::stat(host_path(path).c_str(), &st) == 0;
}

bool remove(const std::string& path) { return ::unlink(host_path(path).c_str()) == 0; }

bool replace(const std::string& from, const std::string& to, int& oscode) {
  const std::string target = host_path(to);
  // A read-only file stays as it is, as on Windows (rename would replace it).
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0) {
    oscode = kAccessDenied;
    return false;
  }
  if (::rename(host_path(from).c_str(), target.c_str()) != 0) {
    oscode = code_of(errno);
    return false;
  }
  // The new name itself on the disk: the folder's entry.
  size_t slash = target.find_last_of('/');
  std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  oscode = 0;
  return true;
}

}  // namespace os
