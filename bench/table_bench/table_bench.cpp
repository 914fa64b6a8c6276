// The table engine's benchmark: a register of 1,000,000 letters in the
// register's own layout (mkdbf register: the subject and the notes in the
// memo file), the same letters in an SQLite database, then
//   (a) a raw sequential read of the table file,
//   (b) two searches of the search window, each as DOFILTER installs it and
//       the grid walks it (first passing record, skip to the end), and the
//       same predicate in SQL over the SQLite copy; the counts must agree:
//         three criteria: letter type, letter number, follow-up flag 1
//         all criteria:   every box of the search window ticked
//   (c) a refresh of the search window's grid on the scripted kit with the
//       register's last letter selected and half the letters passing,
//   (d) appending 100,000 letters.
// Prints the raw figures and, for both searches, "scan/raw: R" (raw read
// time over scan time) and "scan/sqlite: S" (SQLite's time over ours), then
// "refresh/scan: F" (refresh time over one full filtered scan) and
// "peak-mb: M" (peak resident memory of the whole run). Times are the best
// of three runs, with the files in the system's cache: first as the
// generation left them (written a record at a time), then, for (a) to (d)
// and the ratios, as a register read from disk is cached (file_cache.h).
// Built without SQLite (the windows build) it leaves the SQLite copy and its
// figures out.
//   table_bench [FOLDER] [LETTERS]     (default: a temporary folder, 1000000)
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/table_bench/file_cache.h"
#include "bench/table_bench/peak_memory.h"
#include "bench/table_bench/register_letters.h"
#ifdef LR_BENCH_SQLITE
#include "bench/table_bench/sqlite_register.h"
#endif
#include "letters/search/search_filter.h"
#include "platform/kit/kit.h"
#include "platform/runtime/text.h"
#include "platform/table/table.h"

namespace {

using Clock = std::chrono::steady_clock;
using rt::Value;

double seconds_since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

constexpr int kRuns = 3;

// The best of kRuns runs of fn, in seconds.
double best_of(const std::function<void()>& fn) {
  double best = 1e9;
  for (int run = 0; run < kRuns; ++run) {
    auto t = Clock::now();
    fn();
    double s = seconds_since(t);
    if (s < best) best = s;
  }
  return best;
}

// Every record that passes the installed filter, as the grid walks them.
long filtered_scan() {
  long passing = 0;
  for (table::go_top(); !table::at_end(); table::skip()) ++passing;
  return passing;
}

struct Search {
  const char* name;
  letters::SearchCriteria criteria;
  std::string where;               // the same predicate in SQL
  std::vector<std::string> texts;  // bound to ?1, ?2, ...
};

std::vector<Search> searches() {
  const std::string number = "15", party = rt::ar(u8"وزارة"), department = rt::ar(u8"ال");
  const std::string word1 = rt::ar(u8"طلب"), word2 = rt::ar(u8"اعتماد");
  std::vector<Search> s;
  s.push_back({"three criteria",
               {.letter_type = 1, .letter_number = number, .follow_up1 = true},
               "lettype = 1 AND substr(letnum, 1, length(?1)) = ?1 AND motnum1 = 1",
               {number}});
  s.push_back({"all criteria",
               {.letter_type = 1,
                .letter_number = "1",
                .issuing_party = party,
                .subject_words = word1 + " " + word2,
                .issue_date = letters::DateRange{"2016/01/01", "2025/12/31"},
                .registration_date = letters::DateRange{"2015/06/01", "2026/12/31"},
                .reminder_date = letters::DateRange{"2016/01/01", "2026/12/31"},
                .follow_up1 = true,
                .follow_up2 = true,
                .follow_up3 = true,
                .department = department},
               "lettype = 1 AND substr(letnum, 1, length(?1)) = ?1 AND substr(letregion, 1, length(?2)) = ?2"
               " AND instr(letname, ?3) > 0 AND instr(substr(letname, instr(letname, ?3) + 1), ?4) > 0"
               " AND letdate BETWEEN '2016/01/01' AND '2025/12/31'"
               " AND recdate BETWEEN '2015/06/01' AND '2026/12/31'"
               " AND letrem BETWEEN '2016/01/01' AND '2026/12/31'"
               " AND motnum1 = 1 AND motnum2 = 1 AND motnum3 = 1 AND substr(letdep, 1, length(?5)) = ?5",
               {"1", party, word1, word2, department}});
  return s;
}

// (c): the grid of the search window over the register, the last letter
// selected; the time of its "Refresh" over one full filtered scan.
bool time_refresh(long letters) {
  letters::install_search_filter(std::string(letters::kFilterAll) + letters::letter_type_term(1));
  kit::define_window({.name = "winsub", .title = "search", .modal = true});
  kit::ControlDef grid;
  grid.window = "winsub";
  grid.name = "browse1";
  grid.kind = kit::ControlKind::Grid;
  grid.place = {18, 347, 710, 150};
  grid.alias = "mydata";
  grid.columns = {{"man", "LETMAN", 200, true}, {"num", "LETNUM", 100, true}};
  kit::define_control(grid);
  kit::set("winsub", "browse1", "Value", Value(letters));
  if (kit::get("winsub", "browse1", "Value").number() != letters) {
    std::fprintf(stderr, "table_bench: the grid does not select the last letter\n");
    return false;
  }
  long passing = 0;
  double scan_s = best_of([&] { passing = filtered_scan(); });
  double refresh_s = best_of([] { kit::method("winsub", "browse1", "Refresh"); });
  if (kit::get("winsub", "browse1", "Value").number() != letters) {
    std::fprintf(stderr, "table_bench: the refresh lost the selection\n");
    return false;
  }
  std::printf("refresh: %ld of %ld letters pass, scan %.3f s, refresh %.3f s\n", passing, letters, scan_s,
              refresh_s);
  std::printf("refresh/scan: %.2f\n", refresh_s / scan_s);
  kit::method("winsub", "", "Release");
  table::clear_filter();
  return true;
}

struct SearchTimes {
  long ours = 0, theirs = -1;
  double scan_s = 0, sql_s = 0;
};

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  bool own_folder = false;
  fs::path folder = bench::bench_folder("table_bench", argc, argv, own_folder);
  long letters = argc > 2 ? std::atol(argv[2]) : 1000000;
  std::string fault;
  if (!bench::prepare_register(folder, fault)) {
    std::fprintf(stderr, "table_bench: %s\n", fault.c_str());
    return 1;
  }
  std::string path = (folder / "mydata.dbf").string();
  kit::init();

  // The register and its SQLite copy, letter by letter. The last letter is
  // an incoming one, so that the grid's refresh keeps it selected.
#ifdef LR_BENCH_SQLITE
  bench::SqliteRegister sql;
  if (!sql.create((folder / "letters.sqlite").string(), fault)) {
    std::fprintf(stderr, "table_bench: sqlite: %s\n", fault.c_str());
    return 1;
  }
  sql.begin();
#endif
  bench::Random r;
  auto t0 = Clock::now();
  if (!table::open(path, table::Share::Exclusive)) return 1;
  for (long n = 1; n <= letters; ++n) {
    bench::Letter l = bench::make_letter(r, n);
    if (n == letters) l.lettype = 1;
    bench::append_letter(l);
#ifdef LR_BENCH_SQLITE
    if (!sql.insert(l)) return 1;
#endif
  }
  table::close();
  double sqlite_mb = 0;
#ifdef LR_BENCH_SQLITE
  sql.end();
  sqlite_mb = fs::file_size(folder / "letters.sqlite") / 1e6;
#endif
  double gen_s = seconds_since(t0);
  uint64_t bytes = fs::file_size(path);
  std::printf("generate: %ld letters, %.1f MB table, %.1f MB memo, %.1f MB sqlite, %.2f s\n", letters, bytes / 1e6,
              fs::file_size(folder / "mydata.dbt") / 1e6, sqlite_mb, gen_s);

  // (b) the two searches, ours and SQLite's, in the files as they are cached now.
  if (!table::open(path, table::Share::Exclusive)) return 1;
  auto time_searches = [&] {
    std::vector<SearchTimes> times;
    for (const Search& s : searches()) {
      letters::install_search_filter(letters::search_filter_text(s.criteria));
      SearchTimes t;
      t.scan_s = best_of([&] { t.ours = filtered_scan(); });
#ifdef LR_BENCH_SQLITE
      t.sql_s = best_of([&] { t.theirs = sql.count(s.where, s.texts, fault); });
      if (t.theirs < 0) std::fprintf(stderr, "table_bench: sqlite: %s\n", fault.c_str());
#endif
      table::clear_filter();
      times.push_back(t);
    }
    return times;
  };
  std::vector<SearchTimes> written = time_searches();
  for (size_t i = 0; i < written.size(); ++i) {
    std::printf("search (%s), files as written: scan %.3f s", searches()[i].name, written[i].scan_s);
#ifdef LR_BENCH_SQLITE
    std::printf(", sqlite %.3f s", written[i].sql_s);
#endif
    std::printf("\n");
  }
  table::close();
  for (const fs::path& file : {fs::path(path), folder / "mydata.dbt", folder / "letters.sqlite"})
    if (fs::exists(file) && !bench::cache_as_read(file.string())) {
      std::fprintf(stderr, "table_bench: cannot read %s\n", file.string().c_str());
      return 1;
    }

  // (a) raw sequential read.
  std::vector<char> buf(1 << 16);
  double raw_s = best_of([&] {
    FILE* f = std::fopen(path.c_str(), "rb");
    uint64_t total = 0;
    size_t got;
    while ((got = std::fread(buf.data(), 1, buf.size(), f)) > 0) total += got;
    std::fclose(f);
    if (total != bytes) std::exit(1);
  });
  std::printf("raw: %.1f MB/s (%.3f s)\n", bytes / 1e6 / raw_s, raw_s);

  if (!table::open(path, table::Share::Exclusive)) return 1;
  bool counts_agree = true;
  std::vector<std::string> ratios;
  std::vector<SearchTimes> read = time_searches();
  for (size_t i = 0; i < read.size(); ++i) {
    const SearchTimes& t = read[i];
    const char* name = searches()[i].name;
#ifdef LR_BENCH_SQLITE
    if (t.ours != t.theirs || written[i].ours != t.ours) counts_agree = false;
#endif
    std::printf("search (%s): %ld of %ld letters pass; scan %.3f s (%.1f MB/s)", name, t.ours, letters, t.scan_s,
                bytes / 1e6 / t.scan_s);
#ifdef LR_BENCH_SQLITE
    std::printf(", sqlite %.3f s (%ld rows)", t.sql_s, t.theirs);
#endif
    std::printf("\n");
    char line[160];
    std::snprintf(line, sizeof line, "scan/raw: %.2f (%s)\n", raw_s / t.scan_s, name);
    ratios.push_back(line);
#ifdef LR_BENCH_SQLITE
    std::snprintf(line, sizeof line, "scan/sqlite: %.2f (%s)\n", t.sql_s / t.scan_s, name);
    ratios.push_back(line);
#endif
  }

  // (c) the grid's refresh.
  if (!time_refresh(letters)) return 1;

  // (d) appending 100,000 letters.
  const long kAppends = 100000;
  auto t2 = Clock::now();
  for (long n = 1; n <= kAppends; ++n) bench::append_letter(bench::make_letter(r, letters + n));
  table::commit();
  double append_s = seconds_since(t2);
  std::printf("append: %ld letters in %.2f s (%.0f letters/s)\n", kAppends, append_s, kAppends / append_s);
  long count = table::record_count();
  table::close_all();
  if (count != letters + kAppends) return 1;

  for (const std::string& line : ratios) std::fputs(line.c_str(), stdout);
  std::printf("peak-mb: %.1f\n", bench::peak_memory_kb() / 1024.0);
  if (own_folder) fs::remove_all(folder);
  if (!counts_agree) {
    std::fprintf(stderr, "table_bench: the register and SQLite found different letters\n");
    return 1;
  }
  return 0;
}
