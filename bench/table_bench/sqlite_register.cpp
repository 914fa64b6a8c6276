/*
 * Keeps the letters in an SQLite table through one connection and one prepared insert. create must
 * succeed before the other calls, then inserts run between begin and end, and count prepares its
 * own statement for each query. Texts that hold code page bytes are bound as blobs, in count too,
 * because SQLite never treats a blob and a text as equal.
 */
#include "bench/table_bench/sqlite_register.h"

#include <sqlite3.h>

#include <cstdio>
#include <vector>

namespace bench {

namespace {

void exec(sqlite3* db, const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// SQLITE_TRANSIENT makes SQLite take its own copy, so the string may change or go away after the
// call.
void bind_blob(sqlite3_stmt* s, int i, const std::string& text) {
  sqlite3_bind_blob(s, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}
void bind_text(sqlite3_stmt* s, int i, const std::string& text) {
  sqlite3_bind_text(s, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

bool SqliteRegister::create(const std::string& path, std::string& fault) {
  // An older file has to go first, or CREATE TABLE would meet the existing table.
  std::remove(path.c_str());
  if (sqlite3_open(path.c_str(), &m_db) != SQLITE_OK) {
    fault = sqlite3_errmsg(m_db);
    return false;
  }
  exec(m_db,
       "CREATE TABLE letters (letnum BLOB, letname BLOB, letregion BLOB, letdate TEXT, recdate TEXT,"
       " rectime TEXT, reccode INTEGER, letnotes BLOB, lettype INTEGER, letrem TEXT, motdec1 BLOB,"
       " motdec2 BLOB, motdec3 BLOB, motnum1 INTEGER, motnum2 INTEGER, motnum3 INTEGER, letdep BLOB,"
       " letman BLOB)");
  const char* sql = "INSERT INTO letters VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15,"
                    " ?16, ?17, ?18)";
  if (sqlite3_prepare_v2(m_db, sql, -1, &m_insert, nullptr) != SQLITE_OK) {
    fault = sqlite3_errmsg(m_db);
    return false;
  }
  return true;
}

// The statement goes before the connection, which sqlite3_close will not close while statements
// remain; both calls accept null.
SqliteRegister::~SqliteRegister() {
  sqlite3_finalize(m_insert);
  sqlite3_close(m_db);
}

// One transaction around the inserts spares a separate commit for every row.
void SqliteRegister::begin() { exec(m_db, "BEGIN"); }
void SqliteRegister::end() { exec(m_db, "COMMIT"); }

bool SqliteRegister::insert(const Letter& l) {
  sqlite3_stmt* s = m_insert;
  bind_blob(s, 1, l.letnum);
  bind_blob(s, 2, l.letname);
  bind_blob(s, 3, l.letregion);
  bind_text(s, 4, l.letdate);
  bind_text(s, 5, l.recdate);
  bind_text(s, 6, l.rectime);
  sqlite3_bind_int64(s, 7, l.reccode);
  bind_blob(s, 8, l.letnotes);
  sqlite3_bind_int(s, 9, l.lettype);
  bind_text(s, 10, l.letrem);
  bind_blob(s, 11, l.motdec1);
  bind_blob(s, 12, l.motdec2);
  bind_blob(s, 13, l.motdec3);
  sqlite3_bind_int(s, 14, l.motnum1);
  sqlite3_bind_int(s, 15, l.motnum2);
  sqlite3_bind_int(s, 16, l.motnum3);
  bind_blob(s, 17, l.letdep);
  bind_blob(s, 18, l.letman);
  bool ok = sqlite3_step(s) == SQLITE_DONE;
  // Readies the statement for the next letter; old bindings survive a reset, but all 18 are bound
  // anew.
  sqlite3_reset(s);
  return ok;
}

long SqliteRegister::count(const std::string& where, const std::vector<std::string>& texts, std::string& fault) {
  sqlite3_stmt* s = nullptr;
  std::string sql = "SELECT rowid FROM letters WHERE " + where;
  if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
    fault = sqlite3_errmsg(m_db);
    return -1;
  }
  // SQLite numbers parameters from 1, so texts[0] becomes ?1.
  for (size_t i = 0; i < texts.size(); ++i) bind_blob(s, static_cast<int>(i) + 1, texts[i]);
  long rows = 0;
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) ++rows;
  // The loop also ends on an error, and then the partial count is dropped for -1.
  if (rc != SQLITE_DONE) {
    fault = sqlite3_errmsg(m_db);
    rows = -1;
  }
  sqlite3_finalize(s);
  return rows;
}

}  // namespace bench
