// How long one evaluation of a compiled search filter takes: the filter of
// every criterion ticked, over one record whose values pass every term (so
// no term is skipped). Prints "expr-filter-eval: N ns/record".
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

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

// One record's fields, looked up by name as a table engine would; with
// "--by-name" it offers no remembered positions.
class Record final : public rt::FieldAccess {
 public:
  std::vector<std::pair<std::string, Value>> fields;
  // Cleared by "--by-name", so that the same runs can be timed with every field found by its name.
  bool positions = true;

  bool get(std::string_view alias, std::string_view name, Value& out) override {
    // A missing field or a non-empty alias gives -1, which stops here, so get_at is not reached
    // with a negative index.
    int i = field_position(alias, name);
    return i >= 0 && get_at(alias, i, out);
  }
  bool set(std::string_view, std::string_view, const Value&) override { return false; }
  // The answer can stay 1 for the whole run because main fills the fields once and never reorders
  // them; 0 tells the caller that it has no layout to remember positions for.
  uint64_t layout_id(std::string_view alias) override { return positions && alias.empty() ? 1 : 0; }
  int field_position(std::string_view alias, std::string_view name) override {
    if (!alias.empty()) return -1;
    // A linear search in which the first match wins, so the cost by name grows with the position:
    // LETNUM is found at the first comparison, LETDEP only at the fourteenth.
    for (size_t i = 0; i < fields.size(); ++i)
      if (rt::same_name(fields[i].first, name)) return static_cast<int>(i);
    return -1;
  }
  bool get_at(std::string_view, int position, Value& out) override {
    // The position is not checked against the size; it has to come from field_position on this
    // same list.
    out = fields[static_cast<size_t>(position)].second;
    return true;
  }
};

}  // namespace

// Times each expression against one fixed record in memory, then scans a real table with the full
// filter. Returns 0 only if every evaluation that was run passed, and 1 also when a block or the
// table cannot be made.
int main(int argc, char** argv) {
  // with an argument: only the run of that label
  std::string only;
  bool by_name = false;
  for (int i = 1; i < argc; ++i) {
    // The last label given wins. One that matches neither a run nor "table" runs nothing and ends
    // with 0.
    if (std::string_view(argv[i]) == "--by-name") by_name = true;
    else only = argv[i];
  }
  expr::register_library();
  // The filter text calls both functions by name, so they must be known before a block that uses
  // them is evaluated.
  rt::register_procedures({{"STARFIND", rt::adapt<letters::STARFIND>}, {"CHECKDATEIN", rt::adapt<letters::CHECKDATEIN>}});
  // The terms write TRUE as a variable, not as the literal .T., so it must exist; looking it up is
  // part of what each MOTNUM term costs.
  rt::public_define("TRUE", Value(true));
  rt::public_define("FALSE", Value(false));

  Record record;
  // The values are chosen to pass every term below. Text is matched by its beginning: "15/A"
  // padded with blanks passes LETNUM = '15', and "Finance" passes LETDEP = 'Fin'.
  record.fields = {
      {"LETNUM", Value("15/A      ")},          {"LETNAME", Value("meeting on the annual budget plan")},
      {"LETREGION", Value("Head office         ")}, {"LETDATE", Value("2024/03/07")},
      {"RECDATE", Value("2024/03/08")},         {"RECTIME", Value("10:11:12")},
      {"RECCODE", Value(42)},                   {"LETNOTES", Value("")},
      {"LETTYPE", Value(1)},                    {"LETREM", Value("2024/04/01")},
      {"MOTNUM1", Value(true)},                 {"MOTNUM2", Value(true)},
      {"MOTNUM3", Value(true)},                 {"LETDEP", Value("Finance   ")},
  };
  record.positions = !by_name;
  rt::set_field_access(&record);

  // The leading "1=1" is true for any record, so each term can be added in the same way, with
  // .AND. in front.
  std::string filter = "1=1";
  auto term = [&filter](const std::string& t) { filter += " .AND. " + t; };
  term("LETTYPE = " + std::to_string(1));
  term("LETNUM = " + expr::literal("15"));
  term("LETREGION = " + expr::literal("Head"));
  term("STARFIND(" + expr::literal("annual budget") + ", LETNAME)");
  term("CHECKDATEIN(LETDATE, " + expr::literal("2024/01/01") + ", " + expr::literal("2024/12/31") + ")");
  term("CHECKDATEIN(RECDATE, " + expr::literal("2024/01/01") + ", " + expr::literal("2024/12/31") + ")");
  term("CHECKDATEIN(LETREM, " + expr::literal("2024/01/01") + ", " + expr::literal("2024/12/31") + ")");
  term("MOTNUM1 = TRUE");
  term("MOTNUM2 = TRUE");
  term("MOTNUM3 = TRUE");
  term("LETDEP = " + expr::literal("Fin"));

  // the filter alone, then its parts, to see where the time goes
  std::string plain = "1=1 .AND. LETTYPE = 1 .AND. LETNUM = '15' .AND. LETREGION = 'Head' .AND. MOTNUM1 = TRUE"
                      " .AND. MOTNUM2 = TRUE .AND. MOTNUM3 = TRUE .AND. LETDEP = 'Fin'";
  // Each text is put into "{||...}" and timed alone; the label is both the command-line choice and
  // the printed name, as in "expr-starfind".
  struct Run {
    const char* label;
    std::string text;
  } runs[] = {
      {"filter-eval", filter},
      {"plain-terms", plain},
      {"starfind", "STARFIND('annual budget', LETNAME)"},
      {"checkdatein", "CHECKDATEIN(LETDATE, '2024/01/01', '2024/12/31')"},
      {"constants", "1=1 .AND. 2=2 .AND. 'ab'='a' .AND. .T."},
      {"one-field", "LETTYPE = 1"},
      {"one-variable", "TRUE"},
      {"one-call", "EMPTY('')"},
  };
  bool all_passed = true;
  for (const Run& run : runs) {
    if (!only.empty() && only != run.label) continue;
    rt::BlockRef block = expr::compile_block("{||" + run.text + "}");
    // One evaluation before the clock starts. A false term would let .AND. skip those after it and
    // make the time too short, so a record that does not pass ends the program.
    if (!block || !block->eval({}).logical()) {
      std::printf("the filter did not pass the record: %s\n", run.text.c_str());
      return 1;
    }
    const int rounds = 1000000;
    int passed = 0;
    auto start = std::chrono::steady_clock::now();
    // Counting the passes checks every one of the million results, and not only the first.
    for (int i = 0; i < rounds; ++i) passed += block->eval({}).logical() ? 1 : 0;
    auto ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    std::printf("expr-%s: %.0f ns/record\n", run.label, ns / rounds);
    // A wrong count does not stop the later runs; it only turns the exit code to 1.
    all_passed = all_passed && passed == rounds;
  }
  // the same filter over the letters table itself, record after record
  if (only.empty() || only == "table") {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "lr_expr_bench";
    fs::create_directories(dir);
    // The table engine comes in only now, after the runs that read their fields from the record in
    // memory.
    table::install();
    if (!table_fixtures::create_register(dir.string()) ||
        !table::open((dir / "mydata.dbf").string(), table::Share::Exclusive))
      return 1;
    const int records = 20000;
    for (int i = 0; i < records; ++i) {
      table::append_blank();
      // Every row is a copy of the one record, so the filter should hide none of them.
      for (auto& [name, value] : record.fields) table::field_set(name, value);
    }
    table::commit();
    // The engine gets the compiled block together with its source text. From here go_top and skip
    // stop only at rows that pass, so the scan below counts 20000 rows five times, 100000 in all.
    table::set_filter(expr::compile_block("{||" + filter + "}"), filter);
    const int scans = 5;
    int passed = 0;
    auto start = std::chrono::steady_clock::now();
    for (int scan = 0; scan < scans; ++scan)
      for (table::go_top(); !table::at_end(); table::skip()) ++passed;
    auto ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    std::printf("expr-table-scan: %.0f ns/record (%d of %d passed)\n", ns / (records * scans), passed,
                records * scans);
    // the same scan without a filter: what the engine's moves cost alone
    table::clear_filter();
    int moved = 0;
    start = std::chrono::steady_clock::now();
    // One scan instead of five, hence the division by records alone. Taking this figure from the
    // filtered one leaves roughly what the filter costs per record.
    for (table::go_top(); !table::at_end(); table::skip()) ++moved;
    ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    std::printf("expr-table-scan-unfiltered: %.0f ns/record (%d records)\n", ns / records, moved);
    // The table is closed before its folder is deleted, so that no open file stands in the way.
    table::close_all();
    fs::remove_all(dir);
    all_passed = all_passed && passed == records * scans;
  }
  return all_passed ? 0 : 1;
}
