#pragma once
// The same letters in an SQLite database, as a user who keeps a register in
// SQL would: one table, one row per letter, the subject and notes as texts,
// the dates as their "yyyy/mm/dd" texts, the flags as 0 or 1. Texts are
// stored as the bytes the register holds (code page 1256), so that SQL's
// substr and instr compare bytes as the register's filter does.
#include <memory>
#include <string>
#include <vector>

#include "bench/table_bench/register_letters.h"

struct sqlite3;
struct sqlite3_stmt;

namespace bench {

class SqliteRegister {
 public:
  // Creates the database file anew; false with the fault.
  bool create(const std::string& path, std::string& fault);
  ~SqliteRegister();

  void begin();
  bool insert(const Letter& l);
  void end();

  // Steps through the rows of "SELECT rowid FROM letters WHERE <where>" with
  // the texts bound to ?1, ?2, ... (blobs); the number of rows, -1 on failure.
  long count(const std::string& where, const std::vector<std::string>& texts, std::string& fault);

 private:
  sqlite3* m_db = nullptr;
  sqlite3_stmt* m_insert = nullptr;
};

}  // namespace bench
