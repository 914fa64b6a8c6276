// How the data store's operations grow with the size of the store. Stores
// of 1,000, 10,000 and 100,000 variable electrons in subshells of 50, with a
// virtual data file of 1,000 records behind them; at each size one
// QV_LOADSUBSHELL + QV_UPLOADSUBSHELL cycle on the store's last subshell, a
// QV_PUSH / QV_POP pair on it and a QV_SEARABOUT whose condition holds only
// on the file's last record. Prints one line per operation and size and
// "store-growth: G", the largest ratio of an operation's time at 100,000
// over its time at 10,000 electrons.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/constructors/constructors.h"
#include "framework/core/framework.h"
#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "framework/data/install.h"
#include "platform/expr/expr.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/object.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/variables.h"

namespace {

using rt::Value;
namespace g = fw::global;

constexpr int kPerSubshell = 50;
constexpr int kSubshellsPerShell = 10;
constexpr int kFileRecords = 1000;

Value call(const char* name, rt::ValueList args = {}) { return rt::call(name, rt::Args(std::move(args))); }

std::string numbered(const char* prefix, int n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%06d", prefix, n);
  return buf;
}

Value next_id(int counter) {
  Value id(fw::server_slot(counter).number() + 1);
  fw::set_server_slot(counter, id);
  return id;
}

// Records as the constructors make them, appended to their tables.
void add_atom(const std::string& name) {
  fw::table_append(g::kAtoms, Value::array({fw::current_server_index(), next_id(fw::srv::kLastAtomId), Value(name)}));
}
void add_shell(const std::string& name) {
  fw::table_append(g::kShells, Value::array({fw::current_server_index(), fw::server_slot(fw::srv::kLastAtomId),
                                             next_id(fw::srv::kLastShellId), Value(name)}));
}
void add_subshell(const std::string& name) {
  fw::table_append(g::kSubshells, Value::array({fw::current_server_index(), fw::server_slot(fw::srv::kLastAtomId),
                                                fw::server_slot(fw::srv::kLastShellId),
                                                next_id(fw::srv::kLastSubshellId), Value(name)}));
}
void add_electron(int type, const std::string& name, Value value) {
  fw::table_append(g::kElectrons,
                   Value::array({fw::current_server_index(), fw::server_slot(fw::srv::kLastAtomId),
                                 fw::server_slot(fw::srv::kLastShellId), fw::server_slot(fw::srv::kLastSubshellId),
                                 next_id(fw::srv::kLastElectronId), Value(type), Value(name), std::move(value)}));
}

struct Store {
  std::string last_shell, last_subshell;
};

Store build_store(int electrons) {
  fw::QV_ON();
  fw::QV_NEWSERVER(Value("Server1"), Value("Slave"), Value("000"));
  Store s;
  add_atom("STORE");
  int subshells = electrons / kPerSubshell;
  for (int i = 0; i < subshells; ++i) {
    if (i % kSubshellsPerShell == 0) add_shell(s.last_shell = numbered("SH", i / kSubshellsPerShell));
    add_subshell(s.last_subshell = numbered("SS", i));
    for (int e = 1; e <= kPerSubshell; ++e) add_electron(1, "V" + std::to_string(e), Value(e));
  }
  // the virtual data file, behind the store
  add_atom("FILE");
  add_shell("DEF");
  add_subshell("FIELDS");
  add_electron(1, "NAME_C_10", Value("NULL"));
  add_electron(1, "AGE_N_3", Value("NULL"));
  add_subshell("ROWS");
  for (int r = 1; r <= kFileRecords; ++r)
    add_electron(2, "DATA_BLOCK", Value::array({Value(numbered("P", r)), Value(r)}));
  call("QV_NVDF",
       {Value("people"), Value("FILE"), Value("DEF"), Value("FIELDS"), Value("FILE"), Value("DEF"), Value("ROWS")});
  call("QV_OVDF", {Value("people")});
  return s;
}

void select(const Store& s) {
  call("QV_SELECT", {Value(1), Value("STORE")});
  call("QV_SELECT", {Value(2), Value(s.last_shell)});
  call("QV_SELECT", {Value(3), Value(s.last_subshell)});
}

// The processor time of this thread, so that other programs on the machine
// count only through what they do to the caches.
double cpu_us() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Microseconds per run: the best of seven batches, each long enough to time.
double time_us(const std::function<void()>& run) {
  auto once = [&](int reps) {
    double t0 = cpu_us();
    for (int i = 0; i < reps; ++i) run();
    return (cpu_us() - t0) / reps;
  };
  double first = once(1);
  int reps = std::clamp(static_cast<int>(20000.0 / std::max(first, 0.001)), 1, 100000);
  double best = first;
  for (int b = 0; b < 7; ++b) best = std::min(best, once(reps));
  return best;
}

struct Operation {
  const char* label;
  std::vector<const char*> needs;  // procedures it calls
  std::function<void(const Store&)> prepare;
  std::function<void()> run;
};

}  // namespace

int main() {
  fw::install();
  fw::install_data();
  fw::install_constructors();
  expr::register_library();
  // a failure ends the benchmark with its message
  rt::set_error_handler(Value(rt::native_block([](const rt::ValueList& args) -> Value {
    auto e = args.empty() ? nullptr : std::dynamic_pointer_cast<rt::ErrorObject>(args[0].object());
    std::fprintf(stderr, "store_bench: error %d in %s\n", e ? e->gencode : 0, e ? e->operation.c_str() : "?");
    std::exit(1);
  })));

  const std::vector<Operation> operations = {
      {"load+upload",
       {"QV_SELECT", "QV_LOADSUBSHELL", "QV_UPLOADSUBSHELL"},
       [](const Store& s) { select(s); },
       [] {
         call("QV_LOADSUBSHELL");
         call("QV_UPLOADSUBSHELL");
       }},
      {"push+pop",
       {"QV_SELECT", "QV_LOADSUBSHELL", "QV_PUSH", "QV_POP"},
       [](const Store& s) {
         select(s);
         call("QV_LOADSUBSHELL");
       },
       [] {
         call("QV_PUSH", {Value("pushed")});
         call("QV_POP");
       }},
      {"searabout",
       {"QV_SEARABOUT"},
       [](const Store&) {},
       [] { call("QV_SEARABOUT", {Value("AGE = " + std::to_string(kFileRecords))}); }},
  };

  const int sizes[] = {1000, 10000, 100000};
  std::map<std::string, std::map<int, double>> times;
  for (int size : sizes) {
    Store store = build_store(size);
    for (const Operation& op : operations) {
      bool built = std::all_of(op.needs.begin(), op.needs.end(), [](const char* p) { return rt::procedure_exists(p); });
      if (!built) {
        std::printf("store-%s/%d: not built\n", op.label, size);
        continue;
      }
      op.prepare(store);
      double t = time_us(op.run);
      times[op.label][size] = t;
      std::printf("store-%s/%d: %.1f us\n", op.label, size, t);
    }
  }
  double growth = 0;
  for (const auto& [label, by_size] : times)
    if (by_size.count(10000) && by_size.count(100000))
      growth = std::max(growth, by_size.at(100000) / by_size.at(10000));
  std::printf("store-growth: %.1f\n", growth);
  return 0;
}
