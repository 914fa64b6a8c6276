#pragma once
// The letters of the table benchmark: made up from a fixed random sequence,
// with the contents the register's windows would give them, and written both
// into the register's own table and into the SQLite copy.
#include <cstdint>
#include <filesystem>
#include <string>

namespace bench {

// The benchmark's folder: the one named first on the command line, else a
// new one in the temporary folder named after the benchmark (own: the
// benchmark removes it at the end).
std::filesystem::path bench_folder(const char* bench, int argc, char** argv, bool& own);

// Makes the register's empty table in folder (mkdbf register) and installs
// what the register's searches run on: the table engine, the expression
// library, STARFIND and CHECKDATEIN, and the variables its filter reads.
// False with the fault.
bool prepare_register(const std::filesystem::path& folder, std::string& fault);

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
