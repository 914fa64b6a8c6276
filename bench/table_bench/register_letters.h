#pragma once
// The letters of the table benchmark: made up from a fixed random sequence,
// with the contents the register's windows would give them, and written both
// into the register's own table and into the SQLite copy.
#include <cstdint>
#include <string>

namespace bench {

struct Random {
  uint64_t s = 0x9E3779B97F4A7C15ull;
  uint64_t next() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return s;
  }
  int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }
};

// One letter's field values (texts in code page 1256, "" where the window
// leaves a field empty).
struct Letter {
  std::string letnum, letname, letregion, letdate, recdate, rectime;
  long reccode = 0;
  std::string letnotes;
  int lettype = 1;
  std::string letrem, motdec1, motdec2, motdec3;
  bool motnum1 = false, motnum2 = false, motnum3 = false;
  std::string letdep, letman;
};

Letter make_letter(Random& r, long number);

// Appends the letter to the current work area's table (the register).
void append_letter(const Letter& l);

}  // namespace bench
