// The firing loop: pass after pass over the current server's switched-on
// circuits and branches, firing their resistances, until the server is shut
// down. The loop keeps no copy of the current server: every flag, direction
// and ownership test reads the server current at that moment.
#include <string>

#include "framework/core/framework.h"
#include "framework/core/hooks.h"
#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "framework/core/work_area.h"

namespace fw {

namespace {

enum class Walk { Go, Stop };

bool server_flag(int n) { return server_slot(n).is_true(); }

// A stop point: the loop returns at once when the current server is shut down.
bool at_stop() { return server_flag(srv::kShutdown); }
bool restart_asked() { return server_flag(srv::kRestart); }

// A main resistance is called only when its address, trimmed, is not empty.
void call_main(const rt::Value& address) {
  if (address.is_text() && blank(address)) return;
  QV_CALLR(address);
}

// The circuit being walked, as read on entering it.
struct CircuitInWalk {
  rt::Value id;
  std::string name;
  rt::Value main_resistance;  // CR
};

struct BranchInWalk {
  rt::Value id;
  std::string name;
};

bool belongs(const rt::Value& r, const CircuitInWalk& c, const BranchInWalk& b) {
  return owned_by_current(r) && same_number(slot(r, resistance::kCircuitId), c.id) &&
         same_number(slot(r, resistance::kBranchId), b.id);
}

// Names as stored, untrimmed; QV_CALLR trims and folds when it looks the address up.
std::string address_of(const CircuitInWalk& c, const BranchInWalk& b, const rt::Value& r) {
  return "Circuits\\" + c.name + "\\" + b.name + "\\" + slot(r, resistance::kName).text();
}

// Each resistance between two calls of the circuit's main resistance, the
// idle list after it; five stop points. The table's length is read again at
// every step, so a resistance added during the walk is visited.
Walk forward_walk(const CircuitInWalk& c, const BranchInWalk& b) {
  for (size_t r = 1; r <= table_size(global::kResistances); ++r) {
    rt::Value res = table_at(global::kResistances, r);
    if (belongs(res, c, b)) {
      set_sysmem(mem::kResistanceFired, slot(res, resistance::kName));
      std::string address = address_of(c, b, res);
      if (at_stop()) return Walk::Stop;
      call_main(c.main_resistance);
      if (at_stop()) return Walk::Stop;
      QV_CALLR(rt::Value(address));
      if (at_stop()) return Walk::Stop;
      call_main(c.main_resistance);
      if (at_stop()) return Walk::Stop;
      QV_DOEVENTS();
      if (at_stop()) return Walk::Stop;
    }
    if (restart_asked()) break;
  }
  return Walk::Go;
}

// From the last entry (the length taken once, as the walk begins) to the
// first: the server's main resistance before each resistance, the circuit's
// after it, the idle list, one stop point.
Walk backward_walk(const CircuitInWalk& c, const BranchInWalk& b, const rt::Value& server_main) {
  for (size_t r = table_size(global::kResistances); r >= 1; --r) {
    // The table may have been replaced by a shorter one meanwhile (QV_ON).
    rt::Value res = r <= table_size(global::kResistances) ? table_at(global::kResistances, r) : rt::Value();
    if (res.is_array() && belongs(res, c, b)) {
      set_sysmem(mem::kResistanceFired, slot(res, resistance::kName));
      std::string address = address_of(c, b, res);
      call_main(server_main);
      QV_CALLR(rt::Value(address));
      call_main(c.main_resistance);
      QV_DOEVENTS();
      if (at_stop()) return Walk::Stop;
    }
    if (restart_asked()) break;
  }
  return Walk::Go;
}

// Every branch of the table is examined; those of this circuit and server
// record their name, and a switched-on one fires its resistances in the
// direction read as the walk reaches it.
Walk branch_walk(const CircuitInWalk& c, const rt::Value& server_main) {
  for (size_t i = 1; i <= table_size(global::kBranches); ++i) {
    double walks = server_slot(srv::kDirection).number();
    rt::Value br = table_at(global::kBranches, i);
    if (owned_by_current(br) && same_number(slot(br, branch::kCircuitId), c.id)) {
      BranchInWalk b{slot(br, branch::kId), slot(br, branch::kName).text()};
      set_sysmem(mem::kBranchFired, slot(br, branch::kName));
      if (table_size(global::kResistances) > 0 && switched_on(slot(br, branch::kSwitch))) {
        if (walks == direction::kDown || walks == direction::kDownUp)
          if (forward_walk(c, b) == Walk::Stop) return Walk::Stop;
        if (walks == direction::kUp || walks == direction::kDownUp || walks == direction::kUpDown)
          if (backward_walk(c, b, server_main) == Walk::Stop) return Walk::Stop;
      }
    }
    if (restart_asked()) break;
  }
  return Walk::Go;
}

// The service step runs with the program's alias and record saved in
// QV_SYSMEM, so that calls by address inside it select them again.
void service_step() {
  WorkArea saved = current_work_area();
  set_sysmem(mem::kInsideServiceStep, rt::Value(true));
  set_sysmem(mem::kSavedAlias, rt::Value(saved.alias));
  set_sysmem(mem::kSavedRecord, rt::Value(saved.record));
  run_service_step();
  set_sysmem(mem::kInsideServiceStep, rt::Value(false));
  set_sysmem(mem::kSavedAlias, rt::Value(""));
  set_sysmem(mem::kSavedRecord, rt::Value(0));
  if (!saved.alias.empty()) select_work_area(saved);
}

}  // namespace

void QV_FIREON() {
  // Start: the server's main resistance, then the start-up work of its type.
  rt::Value server_main = server_slot(srv::kMainResistance);
  call_main(server_main);
  if (!QV_SYSWORK()) return;
  if (table_size(global::kCircuits) == 0) return;

  for (;;) {
    QV_DOEVENTS();
    service_step();

    bool entered_own_circuit = false;
    size_t c = 1;
    while (c <= table_size(global::kCircuits)) {
      rt::Value cr = table_at(global::kCircuits, c);
      if (owned_by_current(cr)) {
        entered_own_circuit = true;
        CircuitInWalk walk{slot(cr, circuit::kId), slot(cr, circuit::kName).text(), slot(cr, circuit::kMainResistance)};
        rt::Value on = slot(cr, circuit::kSwitch);
        set_sysmem(mem::kCircuitFired, slot(cr, circuit::kName));
        set_sysmem(mem::kBranchFired, rt::Value("No branch"));
        set_sysmem(mem::kResistanceFired, rt::Value("No resistance"));
        call_main(walk.main_resistance);
        if (at_stop()) return;
        if (table_size(global::kBranches) > 0 && switched_on(on))
          if (branch_walk(walk, server_main) == Walk::Stop) return;
      }
      if (restart_asked()) {
        set_server_slot(srv::kRestart, rt::Value(false));
        c = 1;
      } else {
        ++c;
      }
    }

    // A server with no circuit of its own would otherwise never meet a stop
    // point, and nothing could end its loop: such a pass ends at one.
    if (!entered_own_circuit && at_stop()) return;
  }
}

void QV_SHUTDOWN() { set_server_slot(srv::kShutdown, rt::Value(true)); }
void QV_RESTART() { set_server_slot(srv::kRestart, rt::Value(true)); }
void QV_SDDOWN() { set_server_slot(srv::kDirection, rt::Value(direction::kDown)); }
void QV_SDUP() { set_server_slot(srv::kDirection, rt::Value(direction::kUp)); }
void QV_SDDU() { set_server_slot(srv::kDirection, rt::Value(direction::kDownUp)); }
void QV_SDUD() { set_server_slot(srv::kDirection, rt::Value(direction::kUpDown)); }

// Kept for framework programs that call them; they have no effect on the loop.
void QV_MEFIREON() {}
void QV_REPSTART() {}
void QV_REPEND() {}
void QV_SIC(const rt::Value&) {}

}  // namespace fw
