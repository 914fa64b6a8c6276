#pragma once
// A constructor's mode table: rows of (when the flags select it, what to run).
// Every row whose condition holds runs, in the order of the table, so a
// table reads as the constructor's steps: its rows for QV_FLAG and QV_FLAG2
// first, then its rows for QV_FLAG3, which run after them whatever they did.
#include <cstddef>
#include <utility>

namespace fw {

// The mode flags as numbers (a flag that holds no number counts as 0), read
// afresh for every row.
struct Flags {
  double flag;
  double flag2;
  double flag3;
};
Flags mode_flags();

template <typename... A>
struct Mode {
  const char* what;  // the mode's name, for the reader
  bool (*when)(const Flags&);
  void (*run)(A...);
};

template <typename... A, size_t N, typename... Args>
void run_modes(const Mode<A...> (&table)[N], Args&&... args) {
  for (const Mode<A...>& m : table)
    if (m.when(mode_flags())) m.run(args...);
}

}  // namespace fw
