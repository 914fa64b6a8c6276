/*
 * Adapts the files of the os layer to the engine's OsFile interface and passes each opened one
 * through an optional wrapper. Opening an existing file also settles the open mode, by the
 * system's own sharing or by a lock on one byte, before the file is handed on; creating one asks
 * for no sharing and takes no such lock. The wrapper sits in one slot for the whole process and is
 * read at every open, so it must be set before the files it is to cover.
 */
#include "platform/table/os_file.h"

#include "platform/table/lock_scheme.h"

namespace table {

namespace {

// A local static exists from its first use, so the slot can be set during the start of the program
// too. It begins empty: no wrapping.
FileWrapper& wrapper_slot() {
  static FileWrapper wrapper;
  return wrapper;
}

class SystemView final : public FileView {
 public:
  explicit SystemView(std::unique_ptr<os::View> v) : m_v(std::move(v)) {}
  const char* data() const override { return m_v->data(); }

 private:
  std::unique_ptr<os::View> m_v;
};

class SystemFile final : public OsFile {
 public:
  explicit SystemFile(os::File f) : m_f(std::move(f)) {}
  long long read_at(uint64_t off, void* buf, size_t n) override { return m_f.read_at(off, buf, n); }
  bool write_at(uint64_t off, const void* buf, size_t n) override { return m_f.write_at(off, buf, n); }
  uint64_t size() override { return m_f.size(); }
  bool truncate(uint64_t size) override { return m_f.truncate(size); }
  bool flush() override { return m_f.flush(); }
  bool try_lock(uint64_t off, uint64_t len) override { return m_f.try_lock(off, len); }
  void unlock(uint64_t off, uint64_t len) override { m_f.unlock(off, len); }
  std::unique_ptr<FileView> map(uint64_t off, size_t n) override {
    std::unique_ptr<os::View> v = m_f.map(off, n);
    if (!v) return nullptr;
    return std::make_unique<SystemView>(std::move(v));
  }

  // (4) of lock_scheme.h: the open mode as a lock on one byte, where the
  // open itself does not keep other openers out.
  bool take_open_mode(FileShare share) {
    return os::open_enforces_share() || m_f.try_lock(locks::kOpenModeOffset, 1, share == FileShare::Shared);
  }

 private:
  os::File m_f;
};

}  // namespace

void set_file_wrapper(FileWrapper wrapper) { wrapper_slot() = std::move(wrapper); }

std::unique_ptr<OsFile> wrapped(std::unique_ptr<OsFile> file) {
  if (!file || !wrapper_slot()) return file;
  return wrapper_slot()(std::move(file));
}

std::unique_ptr<OsFile> open_os_file(const std::string& path, FileShare share, int& oscode) {
  os::File f = os::open(path, os::Access::ReadWrite, share == FileShare::Exclusive ? os::Share::None : os::Share::All,
                        oscode);
  if (!f.is_open()) return nullptr;
  auto file = std::make_unique<SystemFile>(std::move(f));
  // The lock belongs to the handle inside file, so it lasts as long as the returned object. On
  // refusal the return destroys file, and the caller gets a sharing violation whatever made the
  // lock fail.
  if (!file->take_open_mode(share)) {
    oscode = kOsSharingViolation;
    return nullptr;
  }
  return wrapped(std::move(file));
}

std::unique_ptr<OsFile> create_os_file(const std::string& path, int& oscode) {
  os::File f = os::create(path, os::Share::None, oscode);
  if (!f.is_open()) return nullptr;
  return wrapped(std::make_unique<SystemFile>(std::move(f)));
}

}  // namespace table
