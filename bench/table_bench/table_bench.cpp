// The table engine's benchmark: a register of 1,000,000 letters, then
//   (a) a raw sequential read of the table file,
//   (b) a full scan with a search filter of many terms (first passing record,
//       skip to the end, count the passing records),
//   (c) appending 100,000 letters.
// Prints the raw figures, "scan/raw: R" (throughput of b over a) and
// "peak-mb: M" (peak resident memory of the whole run).
//   table_bench [FOLDER] [LETTERS]     (default: a temporary folder, 1000000)
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "letters/search/filter_functions.h"
#include "platform/expr/expr.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/text.h"
#include "platform/runtime/variables.h"
#include "platform/table/table.h"
#include "tools/mkdbf/table_fixtures.h"

namespace {

using Clock = std::chrono::steady_clock;
using rt::Value;

double seconds_since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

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

std::vector<std::string> arabic(std::initializer_list<const char8_t*> words) {
  std::vector<std::string> out;
  for (const char8_t* w : words) out.push_back(rt::ar(w));
  return out;
}

const std::vector<std::string>& subject_words() {
  static const auto w = arabic({u8"طلب", u8"بشأن", u8"اعتماد", u8"ميزانية", u8"العام", u8"المالي", u8"تعيين",
                                u8"موظف", u8"جديد", u8"صيانة", u8"المبنى", u8"تقرير", u8"شهري", u8"عن", u8"أداء",
                                u8"الفرع", u8"إجازة", u8"سنوية", u8"شراء", u8"أجهزة", u8"حاسب", u8"تجديد", u8"عقد",
                                u8"نقل", u8"ملكية", u8"مراجعة", u8"الحسابات", u8"دعوة", u8"اجتماع", u8"اللجنة"});
  return w;
}
const std::vector<std::string>& parties() {
  static const auto w = arabic({u8"وزارة المالية", u8"وزارة العدل", u8"وزارة الصحة", u8"الإدارة العامة",
                                u8"المركز الرئيسي", u8"فرع الشمال", u8"فرع الجنوب", u8"مصلحة الضرائب",
                                u8"البنك المركزي", u8"هيئة الاستثمار", u8"ديوان المحاسبة", u8"الشؤون القانونية"});
  return w;
}
const std::vector<std::string>& departments() {
  static const auto w = arabic({u8"الحسابات", u8"شؤون الموظفين", u8"المشتريات", u8"الشؤون القانونية",
                                u8"تقنية المعلومات", u8"الخدمات", u8"المراجعة الداخلية", u8"السكرتارية"});
  return w;
}

std::string date_text(Random& r, int first_year, int years) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", first_year + r.below(years), 1 + r.below(12), 1 + r.below(28));
  return buf;
}

std::string words(Random& r, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    if (i) s += ' ';
    s += subject_words()[static_cast<size_t>(r.below(static_cast<int>(subject_words().size())))];
  }
  return s;
}

// One letter with the contents the windows would give it.
void fill_letter(Random& r, long n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d/%d", 1 + r.below(5000), 1 + r.below(99));
  table::field_set("LETNUM", Value(std::string(buf)));
  table::field_set("LETNAME", Value(words(r, 3 + r.below(12))));
  table::field_set("LETREGION", Value(parties()[static_cast<size_t>(r.below(static_cast<int>(parties().size())))]));
  table::field_set("LETDATE", Value(date_text(r, 2015, 12)));
  table::field_set("RECDATE", Value(date_text(r, 2015, 12)));
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", r.below(24), r.below(60), r.below(60));
  table::field_set("RECTIME", Value(std::string(buf)));
  table::field_set("RECCODE", Value(n));
  if (r.below(10) < 3) table::field_set("LETNOTES", Value(words(r, 10 + r.below(40))));
  table::field_set("LETTYPE", Value(1 + r.below(2)));
  if (r.below(10) < 4) table::field_set("LETREM", Value(date_text(r, 2016, 11)));
  for (const char* f : {"MOTDEC1", "MOTDEC2", "MOTDEC3"})
    if (r.below(10) < 2) table::field_set(f, Value(words(r, 4)));
  table::field_set("MOTNUM1", Value(r.below(2) == 0));
  table::field_set("MOTNUM2", Value(r.below(4) == 0));
  table::field_set("MOTNUM3", Value(r.below(8) == 0));
  table::field_set("LETDEP", Value(departments()[static_cast<size_t>(r.below(static_cast<int>(departments().size())))]));
  if (r.below(2) == 0) table::field_set("LETMAN", Value(words(r, 2)));
}

long peak_kb() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  bool own_folder = argc < 2;
  fs::path folder = own_folder ? fs::temp_directory_path() / ("table_bench_" + std::to_string(::getpid()))
                               : fs::path(argv[1]);
  long letters = argc > 2 ? std::atol(argv[2]) : 1000000;
  fs::create_directories(folder);
  std::string fault;
  if (!table_fixtures::create_register(folder.string(), &fault)) {
    std::fprintf(stderr, "table_bench: %s\n", fault.c_str());
    return 1;
  }
  std::string path = (folder / "mydata.dbf").string();
  table::install();
  expr::register_library();
  // the register's own search functions, as its filter calls them
  rt::register_procedures({{"STARFIND", rt::adapt<letters::STARFIND>}, {"CHECKDATEIN", rt::adapt<letters::CHECKDATEIN>}});
  rt::public_define("TRUE", Value(true));
  rt::public_define("FALSE", Value(false));

  // The register.
  Random r;
  auto t0 = Clock::now();
  if (!table::open(path, table::Share::Exclusive)) return 1;
  for (long n = 1; n <= letters; ++n) {
    table::append_blank();
    fill_letter(r, n);
  }
  table::close();
  double gen_s = seconds_since(t0);
  uint64_t bytes = fs::file_size(path);
  std::printf("generate: %ld letters, %.1f MB table, %.1f MB memo, %.2f s\n", letters, bytes / 1e6,
              fs::file_size(folder / "mydata.dbt") / 1e6, gen_s);

  // (a) raw sequential read, best of three (the file is in the system's cache
  // after the first).
  double raw_s = 1e9;
  std::vector<char> buf(1 << 16);
  for (int pass = 0; pass < 3; ++pass) {
    auto t = Clock::now();
    FILE* f = std::fopen(path.c_str(), "rb");
    uint64_t total = 0;
    size_t got;
    while ((got = std::fread(buf.data(), 1, buf.size(), f)) > 0) total += got;
    std::fclose(f);
    double s = seconds_since(t);
    if (total != bytes) return 1;
    if (s < raw_s) raw_s = s;
  }
  std::printf("raw: %.1f MB/s (%.3f s)\n", bytes / 1e6 / raw_s, raw_s);

  // (b) the full scan with a filter of many terms, as a search builds it.
  std::string filter = "1=1 .AND. LETTYPE = 1 .AND. LETNUM = " + expr::literal("") +
                       " .AND. LETREGION = " + expr::literal(rt::ar(u8"وزارة")) +
                       " .AND. STARFIND(" + expr::literal(rt::ar(u8"طلب")) + ", LETNAME)" +
                       " .AND. CHECKDATEIN(LETDATE, \"2016/01/01\", \"2025/12/31\")" +
                       " .AND. CHECKDATEIN(RECDATE, \"2015/06/01\", \"2026/12/31\")" +
                       " .AND. MOTNUM1 = TRUE" + " .AND. LETDEP = " + expr::literal("");
  if (!table::open(path, table::Share::Exclusive)) return 1;
  rt::BlockRef condition = expr::compile(filter);
  if (!condition) return 1;
  auto t1 = Clock::now();
  table::set_filter(condition, filter);
  long passing = 0;
  for (table::go_top(); !table::at_end(); table::skip()) ++passing;
  double scan_s = seconds_since(t1);
  std::printf("scan: %.1f MB/s (%ld of %ld letters pass, %.3f s)\n", bytes / 1e6 / scan_s, passing, letters, scan_s);
  table::clear_filter();

  // (c) appending 100,000 letters.
  const long kAppends = 100000;
  auto t2 = Clock::now();
  for (long n = 1; n <= kAppends; ++n) {
    table::append_blank();
    fill_letter(r, letters + n);
  }
  table::commit();
  double append_s = seconds_since(t2);
  std::printf("append: %ld letters in %.2f s (%.0f letters/s)\n", kAppends, append_s, kAppends / append_s);
  long count = table::record_count();
  table::close_all();
  if (count != letters + kAppends) return 1;

  std::printf("scan/raw: %.2f\n", raw_s / scan_s);
  std::printf("peak-mb: %.1f\n", peak_kb() / 1024.0);
  if (own_folder) fs::remove_all(folder);
  return 0;
}
