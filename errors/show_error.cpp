// SHOWERROR and the show-detail flag: the end of every fatal failure, the
// error handler's and the window kit's own.
#include "errors/errors.h"
#include "platform/kit/kit_system.h"
#include "platform/runtime/process.h"
#include "platform/table/table.h"

namespace errors {

namespace {
// True from the start of the process; nothing in the program clears it.
bool& detail_flag() {
  static bool on = true;
  return on;
}
}  // namespace

bool show_detail() { return detail_flag(); }
void set_show_detail(bool on) { detail_flag() = on; }

void show_error(std::string_view text, const rt::Value& error) {
  // 1. Hot keys and fonts go back to the system.
  kit::release_hotkeys_and_fonts();
  // 2. Every table is closed before the box is shown.
  table::close_all();
  // 3. The full text, unless the flag asks for the error's one line only.
  bool has_error = error.is_object() && error.object();
  std::string shown = show_detail() || !has_error ? std::string(text) : error_message(error);
  kit::message_box(kit::BoxKind::Stop, shown, "Runtime Error");
  // 4. Nothing else runs: no release event, no exit procedure.
  rt::end_process(0, rt::EndKind::Immediate);
}

}  // namespace errors
