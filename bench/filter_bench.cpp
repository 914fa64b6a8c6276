// The search filter that DOFILTER builds with every box ticked (letter type,
// number, issuing party, subject words, three date ranges, three follow-up
// flags, department), evaluated many millions of times.
//
//   filter-eval: N ns/record   one evaluation of the compiled filter, as the
//                              table engine asks it (Block::holds), against
//                              a letter's record (its values and stored
//                              bytes, as the letters table gives them);
//                              every term runs, since the letters pass them
//                              all; the best of 7 rounds of a million
//                              evaluations
//   filter-scan: N ns/record   the table engine moving through the letters
//                              table with the filter installed, as the grid
//                              and DOFILTER make it do
// With any argument it also shows what each kind of term costs on its own.
// Times are the thread's own processor time, so that other programs on a
// busy machine do not lengthen them.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "letters/search/search_filter.h"
#include "letters/search/filter_functions.h"
#include "platform/expr/expr.h"
#include "platform/runtime/fields.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/text.h"
#include "platform/runtime/variables.h"
#include "platform/table/table.h"
#include "tools/mkdbf/table_fixtures.h"

namespace {

using rt::Value;

std::chrono::nanoseconds cpu_now() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

double ns_per(std::chrono::nanoseconds spent, long count) {
  return static_cast<double>(spent.count()) / static_cast<double>(count);
}

constexpr long kLetters = 200;
constexpr long kEvaluationsPerLetter = 5000;  // a million per round
constexpr int kRounds = 7;
constexpr int kScans = 500;

// One letter's values and stored bytes, reached by name, by remembered
// position and by place in the record, as the table engine offers them.
class LetterValues final : public rt::FieldAccess {
 public:
  struct Field {
    std::string name;
    Value value;
    std::string bytes;  // a memo's text
    Slice slice;        // offset -1 for a memo
  };
  std::vector<Field> fields;
  std::string record;

  bool get(std::string_view alias, std::string_view name, Value& out) override {
    int i = field_position(alias, name);
    return i >= 0 && get_at(alias, i, out);
  }
  bool set(std::string_view, std::string_view, const Value&) override { return false; }
  uint64_t layout_id(std::string_view alias) override { return alias.empty() ? 1 : 0; }
  int field_position(std::string_view alias, std::string_view name) override {
    if (!alias.empty()) return -1;
    for (size_t i = 0; i < fields.size(); ++i)
      if (rt::same_name(fields[i].name, name)) return static_cast<int>(i);
    return -1;
  }
  bool get_at(std::string_view, int position, Value& out) override {
    out = fields[static_cast<size_t>(position)].value;
    return true;
  }
  bool bytes_in(std::string_view alias, uint64_t layout, int position, Bytes& out) override {
    return alias.empty() && layout == 1 && bytes_at(alias, position, out);
  }
  bool bytes_at(std::string_view, int position, Bytes& out) override {
    const Field& f = fields[static_cast<size_t>(position)];
    out.data = f.slice.offset < 0 ? std::string_view(f.bytes)
                                  : std::string_view(record).substr(f.slice.offset, f.slice.width);
    out.type = f.slice.type;
    out.decimals = f.slice.decimals;
    return true;
  }
  bool field_slice(std::string_view alias, int position, Slice& out) override {
    if (!alias.empty() || fields[static_cast<size_t>(position)].slice.offset < 0) return false;
    out = fields[static_cast<size_t>(position)].slice;
    return true;
  }
  Record current_record(std::string_view alias) override {
    if (!alias.empty()) return {};
    return {1, record.data()};
  }
};

void fill_table() {
  for (long i = 1; i <= kLetters; ++i) {
    table::append_blank();
    table::field_set("LETNUM", Value("15/" + std::to_string(i)));
    table::field_set("LETNAME", Value(rt::ar(u8"بشأن تجديد عقد إيجار مبنى الفرع الرئيسي للعام القادم رقم ") +
                                      std::to_string(i)));
    table::field_set("LETREGION", Value(rt::ar(u8"وزارة الأشغال العامة")));
    table::field_set("LETDATE", Value("2024/03/15"));
    table::field_set("RECDATE", Value("2024/03/16"));
    table::field_set("RECTIME", Value("10:11:12"));
    table::field_set("RECCODE", Value(i));
    table::field_set("LETTYPE", Value(1));
    table::field_set("LETREM", Value("2024/04/01"));
    table::field_set("MOTNUM1", Value(true));
    table::field_set("MOTNUM2", Value(true));
    table::field_set("MOTNUM3", Value(true));
    table::field_set("LETDEP", Value(rt::ar(u8"الشؤون القانونية")));
  }
  table::commit();
}

// The values and bytes of the current record, field by field.
void take_values(rt::FieldAccess& table_fields, LetterValues& values) {
  values.fields.clear();
  const char* record = table_fields.current_record("").bytes;
  values.record.clear();
  for (int f = 1; f <= table::field_count(); ++f) {
    LetterValues::Field field{table::field_name(f), table::field_get(table::field_name(f)), {}, {}};
    rt::FieldAccess::Bytes bytes;
    table_fields.bytes_at("", f - 1, bytes);
    if (table_fields.field_slice("", f - 1, field.slice)) {
      size_t end = static_cast<size_t>(field.slice.offset + field.slice.width);
      if (values.record.size() < end) values.record.assign(record, end);
    } else {
      field.bytes = std::string(bytes.data);
      field.slice = {-1, 0, bytes.type, bytes.decimals};
    }
    values.fields.push_back(std::move(field));
  }
}

void show_terms(const letters::SearchCriteria& all, LetterValues& values) {
  const std::string terms[] = {
      "",  // the block and "1=1" alone
      letters::letter_type_term(1),
      letters::prefix_term("LETNUM", *all.letter_number),
      letters::subject_term(*all.subject_words),
      letters::date_range_term("LETDATE", all.issue_date->from, all.issue_date->to),
      letters::flag_term("MOTNUM1"),
  };
  rt::set_field_access(&values);
  for (const std::string& term : terms) {
    rt::BlockRef one = expr::compile_block("{||1=1" + term + "}");
    const long n = 2000000;
    auto start = cpu_now();
    for (long i = 0; i < n; ++i) one->eval({});
    std::printf("filter-term: 1=1%s %.0f ns\n", term.c_str(), ns_per(cpu_now() - start, n));
  }
}

}  // namespace

int main(int argc, char**) {
  expr::register_library();
  table::install();
  rt::register_procedures({{"STARFIND", rt::adapt<letters::STARFIND>}, {"CHECKDATEIN", rt::adapt<letters::CHECKDATEIN>}});
  letters::register_filter_tests();
  rt::public_define("TRUE", Value(true));
  rt::public_define("FALSE", Value(false));

  namespace fs = std::filesystem;
  fs::path folder = fs::temp_directory_path() / "lr_filter_bench";
  fs::create_directories(folder);
  std::string fault;
  if (!table_fixtures::create_register(folder.string(), &fault) ||
      !table::open((folder / "mydata.dbf").string(), table::Share::Exclusive)) {
    std::fprintf(stderr, "cannot make the letters table: %s\n", fault.c_str());
    return 1;
  }
  fill_table();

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
  const std::string text = letters::search_filter_text(all);
  rt::BlockRef filter = expr::compile_block("{||" + text + "}");
  if (!filter) return 1;

  // Against each letter's values in turn, in rounds: the best round is the
  // measure, as other work on a shared machine only ever lengthens one.
  rt::FieldAccess* table_fields = rt::field_access();
  LetterValues values;
  std::vector<double> rounds;
  for (int round = 0; round < kRounds; ++round) {
    long passed = 0;
    std::chrono::nanoseconds spent{};
    for (long r = 1; r <= kLetters; ++r) {
      table::go_to(r);
      take_values(*table_fields, values);
      rt::set_field_access(&values);
      auto start = cpu_now();
      for (long i = 0; i < kEvaluationsPerLetter; ++i) passed += filter->holds({});
      spent += cpu_now() - start;
      rt::set_field_access(table_fields);
    }
    const long evaluations = kLetters * kEvaluationsPerLetter;
    if (passed != evaluations) {
      std::fprintf(stderr, "the filter passed %ld of %ld\n", passed, evaluations);
      return 1;
    }
    rounds.push_back(ns_per(spent, evaluations));
  }
  std::sort(rounds.begin(), rounds.end());
  std::printf("filter-eval: %.0f ns/record\n", rounds.front());
  std::printf("filter-eval-rounds: %d of %ld records, %.0f to %.0f ns/record\n", kRounds,
              kLetters * kEvaluationsPerLetter, rounds.front(), rounds.back());

  if (argc > 1) {
    show_terms(all, values);
    rt::set_field_access(table_fields);
  }

  // Through the table engine, as the grid reads it.
  table::set_filter(filter, text);
  long seen = 0;
  auto start = cpu_now();
  for (int s = 0; s < kScans; ++s)
    for (table::go_top(); !table::at_end(); table::skip()) ++seen;
  std::printf("filter-scan: %.0f ns/record\n", ns_per(cpu_now() - start, seen));

  table::close_all();
  fs::remove_all(folder);
  return seen == kScans * kLetters ? 0 : 1;
}
