// Host files: POSIX descriptors; locks are open-file-description record locks
// (F_OFD_SETLK), tried once (see lock_scheme.h).
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/table/lock_scheme.h"
#include "platform/table/os_file.h"

namespace table {

namespace {

#ifndef F_OFD_SETLK
#error "open-file-description locks (F_OFD_SETLK) are needed"
#endif

// Gives the engine the Windows numbers it compares with. An errno without a case here goes through
// unchanged.
int os_code_of(int err) {
  switch (err) {
    case ENOENT: return kOsFileNotFound;
    case ENOTDIR: return kOsPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return kOsAccessDenied;
    default: return err;
  }
}

bool set_lock(int fd, short type, uint64_t off, uint64_t len) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = static_cast<off_t>(off);
  fl.l_len = static_cast<off_t>(len);
  // The system demands a zero l_pid for open-file-description locks and fails the call with EINVAL
  // otherwise.
  fl.l_pid = 0;
  return fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

class PosixView final : public FileView {
 public:
  // base and length must be those of the mmap call, because the destructor unmaps with them; skip
  // leads from the page boundary to the byte the caller asked for.
  PosixView(void* base, size_t length, size_t skip) : m_base(base), m_length(length), m_skip(skip) {}
  ~PosixView() override { ::munmap(m_base, m_length); }
  PosixView(const PosixView&) = delete;
  PosixView& operator=(const PosixView&) = delete;
  const char* data() const override { return static_cast<const char*>(m_base) + m_skip; }

 private:
  void* m_base;
  size_t m_length;
  size_t m_skip;
};

class PosixFile final : public OsFile {
 public:
  explicit PosixFile(int fd) : m_fd(fd) {}
  // Closing the descriptor also gives up the locks taken through it, the open-mode byte included.
  ~PosixFile() override { ::close(m_fd); }
  PosixFile(const PosixFile&) = delete;
  PosixFile& operator=(const PosixFile&) = delete;

  // pread may return less than was asked, so the loop goes on until n bytes are in or it returns 0
  // at the end of the file. Asking 600 bytes at offset 0 of a 512-byte file reads 512, then 0, and
  // returns 512. An error after a partial read still returns -1.
  long long read_at(uint64_t off, void* buf, size_t n) override {
    size_t done = 0;
    while (done < n) {
      ssize_t r = ::pread(m_fd, static_cast<char*>(buf) + done, n - done, static_cast<off_t>(off + done));
      if (r < 0) {
        if (errno == EINTR) continue;
        return -1;
      }
      if (r == 0) break;
      done += static_cast<size_t>(r);
    }
    return static_cast<long long>(done);
  }
  bool write_at(uint64_t off, const void* buf, size_t n) override {
    size_t done = 0;
    while (done < n) {
      ssize_t r = ::pwrite(m_fd, static_cast<const char*>(buf) + done, n - done, static_cast<off_t>(off + done));
      if (r < 0) {
        // A signal broke in before anything was written: the same piece is tried again.
        if (errno == EINTR) continue;
        return false;
      }
      done += static_cast<size_t>(r);
    }
    return true;
  }
  uint64_t size() override {
    struct stat st {};
    // A failed fstat gives 0, the same answer as an empty file.
    if (::fstat(m_fd, &st) != 0) return 0;
    return static_cast<uint64_t>(st.st_size);
  }
  bool truncate(uint64_t size) override { return ::ftruncate(m_fd, static_cast<off_t>(size)) == 0; }
  // fdatasync writes the data and the file size needed to read it back, but may leave out the time
  // stamps.
  bool flush() override { return ::fdatasync(m_fd) == 0; }
  bool try_lock(uint64_t off, uint64_t len) override { return set_lock(m_fd, F_WRLCK, off, len); }
  void unlock(uint64_t off, uint64_t len) override { set_lock(m_fd, F_UNLCK, off, len); }

  std::unique_ptr<FileView> map(uint64_t off, size_t n) override {
    static const uint64_t page = static_cast<uint64_t>(::sysconf(_SC_PAGESIZE));
    // mmap takes only offsets on a page boundary, so the mapping starts at the page that holds off
    // and grows by the distance. With 4096-byte pages, off 5000 and n 100 give start 4096, length
    // 1004 and a skip of 904.
    uint64_t start = off - off % page;
    size_t length = static_cast<size_t>(off - start) + n;
    // Pages are entered as the scan reaches them, many at each fault (the
    // system maps the cached pages around it), which costs less than
    // entering the whole window at once.
    void* base = ::mmap(nullptr, length, PROT_READ, MAP_SHARED, m_fd, static_cast<off_t>(start));
    if (base == MAP_FAILED) return nullptr;
    return std::make_unique<PosixView>(base, length, static_cast<size_t>(off - start));
  }

  // (4) of lock_scheme.h: the open mode as a lock on one byte.
  bool take_open_mode(FileShare share) {
    // Read locks of several shared openers stand side by side, while a write lock conflicts with
    // every other opener's lock, read or write.
    return set_lock(m_fd, share == FileShare::Exclusive ? F_WRLCK : F_RDLCK, locks::kOpenModeOffset, 1);
  }

 private:
  int m_fd;
};

// The system joins folder and file with a backslash, the Windows way; on the host
// the backslash separates folders too.
std::string host_path(const std::string& path) {
  std::string p = path;
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

}  // namespace

std::unique_ptr<OsFile> open_os_file(const std::string& path, FileShare share, int& oscode) {
  // O_CLOEXEC closes the descriptor in programs started from here; an inherited one would share
  // this open file description and keep its locks alive after our close.
  int fd = ::open(host_path(path).c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) {
    oscode = os_code_of(errno);
    return nullptr;
  }
  auto file = std::make_unique<PosixFile>(fd);
  if (!file->take_open_mode(share)) {
    // A conflicting lock shows as EAGAIN or EACCES. errno is read before the return, since
    // destroying file calls close, which may change it.
    oscode = (errno == EAGAIN || errno == EACCES) ? kOsSharingViolation : os_code_of(errno);
    return nullptr;
  }
  oscode = 0;
  return wrapped(std::move(file));
}

std::unique_ptr<OsFile> create_os_file(const std::string& path, int& oscode) {
  // O_TRUNC empties an existing file at once, so its old contents are gone when this returns.
  int fd = ::open(host_path(path).c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    oscode = os_code_of(errno);
    return nullptr;
  }
  oscode = 0;
  return std::make_unique<PosixFile>(fd);
}

}  // namespace table
