// What evaluations leave behind in memory: each text that makes values
// holding themselves, evaluated 1,000,000 times, and 5,000 distinct texts of
// 20 KB evaluated once each (what the compiled-text cache keeps). Prints
// "memory/NAME: +G MB (R MB resident)" for each, the growth of the resident
// set from before the first evaluation of that case.
#include <unistd.h>
#include <cstdio>
#include <string>

#include "platform/expr/expr.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/object.h"
#include "platform/runtime/variables.h"

namespace {

double resident_mb() {
  long pages = 0, resident = 0;
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
  std::fclose(f);
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void report(const char* name, double before) {
  double now = resident_mb();
  std::printf("memory/%s: %+.1f MB (%.1f MB resident)\n", name, now - before, now);
  std::fflush(stdout);
}

// A distinct text of about 20 KB: an array of numbers after its own number.
std::string large_text(int n) {
  std::string text = "(" + std::to_string(n) + ", {";
  while (text.size() < 20 * 1024) text += "1, 22, 333, ";
  text += "4})";
  return text;
}

}  // namespace

int main() {
  expr::register_library();
  rt::set_error_handler(rt::Value(rt::native_block([](const rt::ValueList&) { return rt::Value(); })));
  const struct {
    const char* name;
    const char* text;
  } cycles[] = {
      {"array-holds-itself", "(a := {}, AADD(a, a), .T.)"},
      {"array-holds-itself-and-text", "(a := {}, AADD(a, a), AADD(a, SPACE(100)), .T.)"},
      {"two-arrays", "(a := {}, AADD(a, {a}), .T.)"},
      {"block-parameter-holds-block", "(b := EVAL({|x| x := {|| x}, x}), .T.)"},
  };
  constexpr int kEvaluations = 1000000;
  for (const auto& c : cycles) {
    double before = resident_mb();
    for (int i = 0; i < kEvaluations; ++i) expr::evaluate(c.text);
    report(c.name, before);
  }
  double before = resident_mb();
  for (int i = 0; i < 5000; ++i) expr::evaluate(large_text(i));
  report("5000-texts-of-20kb", before);
  return 0;
}
