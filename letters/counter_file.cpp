#include "letters/counter_file.h"

#include "letters/settings.h"
#include "platform/os/file.h"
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

}  // namespace

std::string read_counter_file() { return rtl::read_file(kCounterFile); }

void write_counter_file(std::string_view text) {
  // 1. the new content, whole and on the disk, in a file of its own
  int oscode = 0;
  os::File out = os::create(kNewCounterFile, os::Share::None, oscode);
  if (!out.is_open()) {
    raise_write_error(oscode);
    return;
  }
  bool ok = out.write_at(0, text.data(), text.size()) && out.flush();
  oscode = out.error();
  if (!out.close() && ok) {
    ok = false;
    oscode = out.error();
  }
  // 2. put in the place of the old file in one step (a read-only counter
  // stays as it is)
  if (ok && !os::replace(kNewCounterFile, kCounterFile, oscode)) ok = false;
  if (!ok) {
    os::remove(kNewCounterFile);
    raise_write_error(oscode);
  }
}

}  // namespace letters
