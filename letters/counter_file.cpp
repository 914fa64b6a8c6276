#include "letters/counter_file.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "letters/file_sync.h"
#include "letters/settings.h"
#include "platform/rtl/files.h"
#include "platform/runtime/errors.h"

namespace letters {

namespace {

constexpr const char* kNewCounterFile = "syscode.new";

void raise_write_error(int oscode) {
  rt::ErrorObject e = rt::make_error(rt::kErrWrite, "Write error", "LETSAVE");
  e.filename = kCounterFile;
  e.oscode = oscode;
  rt::raise(std::move(e));
}

// A read-only counter stays as it is on every system (a rename would
// otherwise replace it where the system allows that).
bool read_only(const char* path) {
  std::error_code ec;
  const std::filesystem::file_status st = std::filesystem::status(path, ec);
  return !ec && std::filesystem::exists(st) &&
         (st.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none;
}

}  // namespace

std::string read_counter_file() { return rtl::read_file(kCounterFile); }

void write_counter_file(std::string_view text) {
  if (read_only(kCounterFile)) {
    raise_write_error(EACCES);
    return;
  }
  // 1. the new content, whole, in a file of its own
  errno = 0;
  std::FILE* out = std::fopen(kNewCounterFile, "wb");
  if (!out) {
    raise_write_error(errno);
    return;
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size() && sync_to_disk(out);
  int oscode = errno;
  const bool closed = std::fclose(out) == 0;
  if (!closed && oscode == 0) oscode = errno;
  if (!written || !closed) {
    std::remove(kNewCounterFile);
    raise_write_error(oscode);
    return;
  }
  // 2. renamed over the old file in one step
  std::error_code ec;
  std::filesystem::rename(kNewCounterFile, kCounterFile, ec);
  if (ec) {
    std::remove(kNewCounterFile);
    raise_write_error(ec.value());
  }
}

}  // namespace letters
