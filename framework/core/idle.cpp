// The idle list: addresses run one after the other, each under the server
// that added it, by the firing loop and the timed wait.
#include <chrono>
#include <cstdlib>
#include <string>

#include "framework/core/framework.h"
#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/procedures.h"

namespace fw {

namespace {

// The platform's text-to-number conversion: leading blanks skipped, the
// leading number read with its decimals, no number giving 0.
double text_number(const std::string& s) {
  size_t i = s.find_first_not_of(' ');
  if (i == std::string::npos) return 0;
  size_t j = i;
  if (j < s.size() && (s[j] == '-' || s[j] == '+')) ++j;
  size_t digits = j;
  while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
  if (j < s.size() && s[j] == '.') {
    ++j;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
  }
  if (j == digits || (j == digits + 1 && s[digits] == '.')) return 0;
  return std::strtod(s.substr(i, j - i).c_str(), nullptr);
}

bool current_server_shut_down() { return server_slot(srv::kShutdown).is_true(); }

}  // namespace

void QV_DOEVENTS() {
  // An empty list changes nothing, QV_AS included.
  if (table_size(global::kIdle) == 0) return;
  // The calling server, made current again at the end.
  rt::Value caller = current_server_index();
  // The length is read again before each entry, so entries added during
  //    the pass run in the same pass. The shutdown flag read is that of the
  //    server current just before the entry is made current: for the first
  //    entry the calling server, later the server the entry before left
  //    current. So a pass begun by a server that is shut down runs nothing.
  for (size_t i = 1; i <= table_size(global::kIdle); ++i) {
    if (current_server_shut_down()) continue;
    rt::Value entry = table_at(global::kIdle, i);
    set_current_server(slot(entry, idle::kServer));
    QV_CALLR(slot(entry, idle::kAddress));
  }
  // The calling server is current again.
  set_current_server(caller);
}

// Busy: the idle list runs again and again, without sleeping, until the time
// has passed. A monotonic clock keeps midnight from lengthening the wait.
void QV_SLEEPT(const rt::Value& seconds) {
  if (!seconds.is_text()) {
    rt::argument_error("QV_SLEEPT", {seconds});
    return;
  }
  double wait = text_number(seconds.text());
  auto start = std::chrono::steady_clock::now();
  while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < wait) QV_DOEVENTS();
}

}  // namespace fw
