/*
 * Generates letters from a caller's Random and writes them field by field through the table
 * engine. The caller runs prepare_register first, opens the table, then passes each make_letter
 * result to append_letter, which works on the current work area. Word lists are converted once and
 * shared by reference. Values come from successive draws on the one generator, so adding, dropping
 * or moving a draw changes the letters that follow.
 */
#include "bench/table_bench/register_letters.h"

#include <chrono>
#include <cstdio>
#include <vector>

#include "letters/search/filter_functions.h"
#include "letters/search/search_filter.h"
#include "platform/expr/expr.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/text.h"
#include "platform/runtime/variables.h"
#include "platform/table/table.h"
#include "tools/mkdbf/table_fixtures.h"

namespace bench {

namespace {

using rt::Value;

std::vector<std::string> arabic(std::initializer_list<const char8_t*> words) {
  std::vector<std::string> out;
  for (const char8_t* w : words) out.push_back(rt::ar(w));
  return out;
}

// The list is built on the first call and lives until the process ends, so references that pick
// returns into it stay valid.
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

// The list must not be empty, since below takes a remainder by its size.
const std::string& pick(Random& r, const std::vector<std::string>& from) {
  return from[static_cast<size_t>(r.below(static_cast<int>(from.size())))];
}

// Years run from first_year to first_year + years - 1: 2015 and 12 give 2015 to 2026. Days stop at
// 28 so that every month has them, and the zero padding makes text order equal date order.
std::string date_text(Random& r, int first_year, int years) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", first_year + r.below(years), 1 + r.below(12), 1 + r.below(28));
  return buf;
}

// Words are drawn independently, so one may repeat; n of 0 gives an empty text.
std::string words(Random& r, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    if (i) s += ' ';
    s += pick(r, subject_words());
  }
  return s;
}

// An empty text is not written, so the field stays as append_blank left it.
void set_text(const char* field, const std::string& text) {
  if (!text.empty()) table::field_set(field, Value(text));
}

}  // namespace

std::filesystem::path bench_folder(const char* bench, int argc, char** argv, bool& own) {
  // Only a folder named here is marked as own; one given on the command line never is, because the
  // benchmark deletes its own folder with everything in it.
  own = argc < 2;
  if (!own) return argv[1];
  std::string stamp = std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
  return std::filesystem::temp_directory_path() / (std::string(bench) + "_" + stamp);
}

bool prepare_register(const std::filesystem::path& folder, std::string& fault) {
  // The folder must exist before the table is created in it; bench_folder only composes the path.
  std::filesystem::create_directories(folder);
  if (!table_fixtures::create_register(folder.string(), &fault)) return false;
  table::install();
  expr::register_library();
  // the register's own search functions, as its filter calls them
  rt::register_procedures({{"STARFIND", rt::adapt<letters::STARFIND>}, {"CHECKDATEIN", rt::adapt<letters::CHECKDATEIN>}});
  letters::register_filter_tests();
  rt::public_define("TRUE", rt::Value(true));
  rt::public_define("FALSE", rt::Value(false));
  rt::public_define(letters::kFilterGlobal, rt::Value(letters::kFilterAll));
  return true;
}

Letter make_letter(Random& r, long number) {
  Letter l;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d/%d", 1 + r.below(5000), 1 + r.below(99));
  l.letnum = buf;
  // Between 3 and 14 words.
  l.letname = words(r, 3 + r.below(12));
  l.letregion = pick(r, parties());
  l.letdate = date_text(r, 2015, 12);
  l.recdate = date_text(r, 2015, 12);
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", r.below(24), r.below(60), r.below(60));
  l.rectime = buf;
  l.reccode = number;
  // The chance is drawn for every letter but the words only when it succeeds, so letters use
  // different numbers of draws. About three in ten get notes, of 10 to 49 words.
  if (r.below(10) < 3) l.letnotes = words(r, 10 + r.below(40));
  l.lettype = 1 + r.below(2);
  if (r.below(10) < 4) l.letrem = date_text(r, 2016, 11);
  for (std::string* dec : {&l.motdec1, &l.motdec2, &l.motdec3})
    if (r.below(10) < 2) *dec = words(r, 4);
  // The flags are set in about a half, a quarter and an eighth of the letters, so all three
  // together in about one of 64.
  l.motnum1 = r.below(2) == 0;
  l.motnum2 = r.below(4) == 0;
  l.motnum3 = r.below(8) == 0;
  l.letdep = pick(r, departments());
  if (r.below(2) == 0) l.letman = words(r, 2);
  return l;
}

void append_letter(const Letter& l) {
  // The blank record comes first because the field writes below go to the current record.
  table::append_blank();
  set_text("LETNUM", l.letnum);
  set_text("LETNAME", l.letname);
  set_text("LETREGION", l.letregion);
  set_text("LETDATE", l.letdate);
  set_text("RECDATE", l.recdate);
  set_text("RECTIME", l.rectime);
  table::field_set("RECCODE", Value(l.reccode));
  set_text("LETNOTES", l.letnotes);
  table::field_set("LETTYPE", Value(l.lettype));
  set_text("LETREM", l.letrem);
  set_text("MOTDEC1", l.motdec1);
  set_text("MOTDEC2", l.motdec2);
  set_text("MOTDEC3", l.motdec3);
  table::field_set("MOTNUM1", Value(l.motnum1));
  table::field_set("MOTNUM2", Value(l.motnum2));
  table::field_set("MOTNUM3", Value(l.motnum3));
  set_text("LETDEP", l.letdep);
  set_text("LETMAN", l.letman);
}

}  // namespace bench
