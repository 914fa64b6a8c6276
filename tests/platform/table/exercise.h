#pragma once
// Runs a table file through the engine's reading and writing paths: open,
// every field of every record forward and back, then an assignment of every
// field, an append, a deletion and a pack. Used by the fuzz target and by the
// regression test that replays its finds. Every error goes to a handler that
// answers false. Returns the number of errors raised.
#include <string>

namespace table_test {

int exercise_table(const std::string& dbf_path);

// The fuzz input's layout: 4 bytes (little-endian) n, then n bytes of the
// table file, then the memo file. Writes both beside base ("base.dbf",
// "base.dbt") and returns the table's path.
std::string write_fuzz_files(const std::string& base, const unsigned char* data, size_t size);

}  // namespace table_test
