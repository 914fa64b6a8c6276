/*
 * Gives callers numbered file handles on top of os::File, plus whole-file reading that uses no
 * handle. Creating or opening a file puts it in one process-wide table, and the number returned is
 * what seek, read, write and close look up again. Each entry carries its own position, which those
 * calls use and move on. The handle calls leave their result code in the table's last_error, while
 * read_file and file_exists do not touch it. The table is shared without a lock, so its calls must
 * not overlap between threads.
 */
#include "platform/rtl/files.h"

#include <memory>
#include <vector>

#include "platform/os/file.h"
#include "platform/runtime/limits.h"

namespace rtl {

namespace {

// An open run-time handle: the file and where the next read or write goes.
struct OpenFile {
  os::File file;
  // Counted from the start of the file. Reads and writes pass it as an explicit offset, so a seek
  // only changes this number.
  int64_t position = 0;
};

struct FileTable {
  // A closed handle leaves a null slot; erasing it would renumber the handles after it.
  std::vector<std::unique_ptr<OpenFile>> open;  // handle n is slot n - 1
  int last_error = 0;
};

FileTable& files() {
  static FileTable t;
  return t;
}

constexpr int kNegativeSeek = 131;

int add_handle(os::File file) {
  auto entry = std::make_unique<OpenFile>();
  entry->file = std::move(file);
  auto& open = files().open;
  // The lowest free slot is taken first: with 1, 2 and 3 given out and 2 closed, the next file
  // becomes handle 2.
  for (size_t i = 0; i < open.size(); ++i) {
    if (!open[i]) {
      open[i] = std::move(entry);
      return static_cast<int>(i) + 1;
    }
  }
  open.push_back(std::move(entry));
  return static_cast<int>(open.size());
}

// The open file of a run-time handle; null (and error 6, invalid handle)
// when it names none.
OpenFile* lookup(int handle) {
  auto& open = files().open;
  if (handle < 1 || static_cast<size_t>(handle) > open.size() || !open[static_cast<size_t>(handle) - 1]) {
    files().last_error = os::kInvalidHandle;
    return nullptr;
  }
  return open[static_cast<size_t>(handle) - 1].get();
}

os::Access access_of(int mode) {
  // Mode 18 is 16 + 2: the low two bits give ReadWrite here, and share_of sees the 16 as
  // exclusive.
  int access = mode & 3;
  return access == kWrite ? os::Access::Write : access == kReadWrite ? os::Access::ReadWrite : os::Access::Read;
}

os::Share share_of(int mode) {
  switch (mode & 0x70) {
    case kShareExclusive: return os::Share::None;
    case kShareDenyWrite: return os::Share::Read;
    case kShareDenyRead: return os::Share::Write;
    default: return os::Share::All;
  }
}

}  // namespace

std::string read_file(std::string_view path) {
  int error = 0;
  os::File f = os::open(std::string(path), os::Access::Read, os::Share::All, error);
  if (!f.is_open()) return {};
  std::string text;
  char buf[65536];
  for (uint64_t at = 0;;) {
    long long n = f.read_at(at, buf, sizeof buf);
    if (n < 0) {
      text.clear();
      break;
    }
    if (n == 0) break;
    text.append(buf, static_cast<size_t>(n));
    at += static_cast<uint64_t>(n);
    // no text holds more than the limit (and a final Ctrl-Z)
    if (text.size() > rt::kTextLimit + 1) break;
  }
  // The size check in the loop stops only at limit + 2 characters or more, so such a text is still
  // too long after losing a Ctrl-Z. One of exactly the limit plus a Ctrl-Z passes.
  if (!text.empty() && text.back() == '\x1A') text.pop_back();
  if (text.size() > rt::kTextLimit) return {};
  return text;
}

bool file_exists(std::string_view path) { return os::exists(std::string(path)); }

int file_create(std::string_view path) {
  os::File f = os::create(std::string(path), os::Share::All, files().last_error);
  return f.is_open() ? add_handle(std::move(f)) : -1;
}

int file_open(std::string_view path, int mode) {
  os::File f = os::open(std::string(path), access_of(mode), share_of(mode), files().last_error);
  return f.is_open() ? add_handle(std::move(f)) : -1;
}

int64_t file_seek(int handle, int64_t offset, int from) {
  OpenFile* f = lookup(handle);
  if (!f) return -1;
  int64_t base = 0;
  if (from == kFromCurrent) base = f->position;
  if (from == kFromEnd) {
    uint64_t size = 0;
    if (!f->file.size(size)) {
      files().last_error = f->file.error();
      return -1;
    }
    base = static_cast<int64_t>(size);
  }
  // Tested before adding, so the sum cannot overflow. From position 10 an offset of -11 fails and
  // the position stays 10.
  if ((offset < 0 && base < -offset) || (offset > 0 && base > INT64_MAX - offset)) {
    files().last_error = kNegativeSeek;
    return -1;
  }
  f->position = base + offset;
  files().last_error = 0;
  return f->position;
}

size_t file_write(int handle, std::string_view data) {
  OpenFile* f = lookup(handle);
  if (!f) return 0;
  bool ok = f->file.write_at(static_cast<uint64_t>(f->position), data.data(), data.size());
  files().last_error = f->file.error();
  if (!ok) return 0;
  f->position += static_cast<int64_t>(data.size());
  return data.size();
}

std::string file_read(int handle, size_t count) {
  OpenFile* f = lookup(handle);
  if (!f) return {};
  std::string buf(count, '\0');
  long long n = f->file.read_at(static_cast<uint64_t>(f->position), buf.data(), count);
  files().last_error = f->file.error();
  buf.resize(n < 0 ? 0 : static_cast<size_t>(n));
  f->position += static_cast<int64_t>(buf.size());
  return buf;
}

bool file_close(int handle) {
  OpenFile* f = lookup(handle);
  if (!f) return false;
  bool ok = f->file.close();
  files().last_error = f->file.error();
  // The slot is freed even when the close failed. The error is copied first because reset destroys
  // the file.
  files().open[static_cast<size_t>(handle) - 1].reset();
  return ok;
}

int last_file_error() { return files().last_error; }

}  // namespace rtl
