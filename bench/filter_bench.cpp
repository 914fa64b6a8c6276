// The search filter with every criterion ticked, evaluated against the
// records of a letters table many millions of times.
//
//   filter-eval: N ns/record   one evaluation of the compiled filter on the
//                              current record (every term runs: the letters
//                              pass them all)
//   filter-scan: N ns/record   moving through the table with the filter
//                              installed, as the grid and DOFILTER do
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "letters/search_filter.h"
#include "letters/search_procedures.h"
#include "platform/expr/expr.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/text.h"
#include "platform/runtime/variables.h"
#include "platform/table/table.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr long kLetters = 200;
constexpr long kEvaluationsPerLetter = 25000;  // 5 million in all
constexpr int kScans = 2000;

void make_table(const std::string& path) {
  const std::vector<table::FieldSpec> fields = {
      {"LETNUM", 'C', 20},  {"LETNAME", 'C', 200}, {"LETREGION", 'C', 60}, {"LETDATE", 'C', 10},
      {"RECDATE", 'C', 10}, {"RECTIME", 'C', 8},   {"RECCODE", 'N', 10},   {"LETNOTES", 'M', 10},
      {"LETTYPE", 'N', 1},  {"LETREM", 'C', 10},   {"MOTDEC1", 'C', 60},   {"MOTDEC2", 'C', 60},
      {"MOTDEC3", 'C', 60}, {"MOTNUM1", 'L', 1},   {"MOTNUM2", 'L', 1},    {"MOTNUM3", 'L', 1},
      {"LETDEP", 'C', 30},  {"LETMAN", 'C', 40},
  };
  std::string fault;
  if (!table::create(path, fields, &fault)) {
    std::fprintf(stderr, "cannot create %s: %s\n", path.c_str(), fault.c_str());
    std::exit(1);
  }
  table::select_area(1);
  table::open(path, table::Share::Exclusive);
  for (long i = 1; i <= kLetters; ++i) {
    table::append_blank();
    table::field_set("LETNUM", rt::Value("15/" + std::to_string(i)));
    table::field_set("LETNAME", rt::Value(rt::ar(u8"بشأن تجديد عقد إيجار مبنى الفرع الرئيسي للعام القادم رقم ") +
                                          std::to_string(i)));
    table::field_set("LETREGION", rt::Value(rt::ar(u8"وزارة الأشغال العامة")));
    table::field_set("LETDATE", rt::Value("2024/03/15"));
    table::field_set("RECDATE", rt::Value("2024/03/16"));
    table::field_set("LETREM", rt::Value("2024/04/01"));
    table::field_set("LETTYPE", rt::Value(1));
    table::field_set("MOTNUM1", rt::Value(true));
    table::field_set("MOTNUM2", rt::Value(true));
    table::field_set("MOTNUM3", rt::Value(true));
    table::field_set("LETDEP", rt::Value(rt::ar(u8"الشؤون القانونية")));
  }
}

double ns_per(Clock::duration d, long count) {
  return std::chrono::duration<double, std::nano>(d).count() / static_cast<double>(count);
}

}  // namespace

int main(int argc, char**) {
  expr::register_library();
  table::install();
  rt::register_procedures({{"STARFIND", letters::STARFIND}, {"CHECKDATEIN", letters::CHECKDATEIN}});
  rt::public_define("TRUE", rt::Value(true));
  rt::public_define("FALSE", rt::Value(false));

  std::filesystem::path folder = std::filesystem::temp_directory_path() / "letters_filter_bench";
  std::filesystem::create_directories(folder);
  make_table((folder / "mydata.dbf").string());

  // What DOFILTER builds with every box ticked.
  letters::SearchCriteria all{.letter_type = 1,
                              .letter_number = "15/",
                              .issuing_party = rt::ar(u8"وزارة الأشغال"),
                              .subject_words = rt::ar(u8"تجديد عقد إيجار الفرع"),
                              .issue_date = letters::DateRange{"2024/01/01", "2024/12/31"},
                              .registration_date = letters::DateRange{"2024/01/01", "2024/12/31"},
                              .reminder_date = letters::DateRange{"2024/01/01", "2024/12/31"},
                              .follow_up1 = true,
                              .follow_up2 = true,
                              .follow_up3 = true,
                              .department = rt::ar(u8"الشؤون")};
  std::string text = letters::search_filter_text(all);
  rt::BlockRef filter = expr::compile_block("{||" + text + "}");
  if (!filter) return 1;

  long passed = 0;
  Clock::duration spent{};
  for (long r = 1; r <= kLetters; ++r) {
    table::go_to(r);
    auto start = Clock::now();
    for (long i = 0; i < kEvaluationsPerLetter; ++i) passed += filter->eval({}).logical();
    spent += Clock::now() - start;
  }
  const long evaluations = kLetters * kEvaluationsPerLetter;
  if (passed != evaluations) {
    std::fprintf(stderr, "the filter passed %ld of %ld\n", passed, evaluations);
    return 1;
  }
  std::printf("filter-eval: %.0f ns/record\n", ns_per(spent, evaluations));

  // With an argument: what each term costs on its own, to see where the time goes.
  if (argc > 1) {
    std::vector<std::string> terms = {
        letters::letter_type_term(1), letters::prefix_term("LETNUM", "15/"),
        letters::subject_term(*all.subject_words), letters::date_range_term("LETDATE", "2024/01/01", "2024/12/31"),
        letters::flag_term("MOTNUM1"), ""};
    for (const char* probe : {"LETTYPE", "LETNAME", "MOTNUM1", "M->TRUE", "1", "1=1 .AND. 1=1", "CHECKDATEIN(\"2024/01/01\",\"2024/01/01\",\"2024/12/31\")", "LETTYPE = 1"}) {
      rt::BlockRef one = expr::compile_block(std::string("{||") + probe + "}");
      table::go_to(1);
      const long n = 2000000;
      auto start = Clock::now();
      for (long i = 0; i < n; ++i) one->eval({});
      std::printf("filter-probe: %s %.0f ns\n", probe, ns_per(Clock::now() - start, n));
    }
    for (const std::string& term : terms) {
      rt::BlockRef one = expr::compile_block("{||1=1" + term + "}");
      table::go_to(1);
      const long n = 2000000;
      auto start = Clock::now();
      for (long i = 0; i < n; ++i) passed += one->eval({}).logical();
      std::printf("filter-term:%s %.0f ns\n", term.c_str(), ns_per(Clock::now() - start, n));
    }
  }

  table::set_filter(filter, text);
  long seen = 0;
  auto start = Clock::now();
  for (int s = 0; s < kScans; ++s)
    for (table::go_top(); !table::at_end(); table::skip()) ++seen;
  std::printf("filter-scan: %.0f ns/record\n", ns_per(Clock::now() - start, seen));

  table::close_all();
  std::filesystem::remove_all(folder);
  return 0;
}
