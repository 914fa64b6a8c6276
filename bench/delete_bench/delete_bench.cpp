// Deleting a letter near the front of a large register, as the register does
// it (mark, pack: every letter behind it moves), against one full scan of the
// table with the search window's "all letters" filter:
//   (a) the full filtered scan (best of three),
//   (b) deleting the 5th letter, then the 10th.
// Prints each time and "delete/scan: D" (the slower delete over the scan).
//   delete_bench [FOLDER] [LETTERS]     (default: a temporary folder, 200000)
// Under Wine: tools/wine-run build/windows/bench/delete_bench/delete_bench.exe
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "bench/table_bench/register_letters.h"
#include "letters/search/search_filter.h"
#include "platform/table/table.h"

namespace {

using Clock = std::chrono::steady_clock;
using rt::Value;

double seconds_since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

double best_of(const std::function<void()>& run) {
  double best = 1e9;
  for (int pass = 0; pass < 3; ++pass) {
    auto t = Clock::now();
    run();
    double s = seconds_since(t);
    if (s < best) best = s;
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  bool own_folder = false;
  fs::path folder = bench::bench_folder("delete_bench", argc, argv, own_folder);
  long letters = argc > 2 ? std::atol(argv[2]) : 200000;
  std::string fault;
  if (!bench::prepare_register(folder, fault)) {
    std::fprintf(stderr, "delete_bench: %s\n", fault.c_str());
    return 1;
  }
  std::string path = (folder / "mydata.dbf").string();

  bench::Random r;
  auto t0 = Clock::now();
  if (!table::open(path, table::Share::Exclusive)) return 1;
  for (long n = 1; n <= letters; ++n) bench::append_letter(bench::make_letter(r, n));
  table::close();
  std::printf("generate: %ld letters, %.1f MB table, %.2f s\n", letters, fs::file_size(path) / 1e6,
              seconds_since(t0));

  // (a) one full scan with the filter of the search window's incoming letters.
  if (!table::open(path, table::Share::Exclusive)) return 1;
  letters::install_search_filter(std::string(letters::kFilterAll) + letters::letter_type_term(1));
  long passing = 0;
  double scan_s = best_of([&] {
    passing = 0;
    for (table::go_top(); !table::at_end(); table::skip()) ++passing;
  });
  table::clear_filter();
  std::printf("scan: %ld of %ld letters pass, %.3f s\n", passing, letters, scan_s);

  // (b) the deletes.
  double worst = 0;
  for (long n : {5L, 10L}) {
    long before = table::record_count();
    auto t = Clock::now();
    table::go_to(n);
    table::delete_record();
    table::pack();
    double s = seconds_since(t);
    if (table::record_count() != before - 1) return 1;
    if (s > worst) worst = s;
    std::printf("delete: letter %ld of %ld, %.3f s (%.2f scans)\n", n, before, s, s / scan_s);
  }
  table::close_all();
  std::printf("delete/scan: %.2f\n", worst / scan_s);
  if (own_folder) fs::remove_all(folder);
  return 0;
}
