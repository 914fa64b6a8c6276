/*
 * Builds the fields of a test letter from nothing but its number and version, so that a process
 * storing letters and another checking them reach the same values without passing them on.
 * before_box and department give the values; shown turns them into texts and read_back does the
 * same for the table's current record, so the two lists compare with ==. The caller moves to the
 * record before read_back.
 */
#include "tests/platform/kit/saved_letters.h"

#include <cstdio>

#include "platform/runtime/text.h"
#include "platform/table/table.h"

namespace saved_letters {

namespace {

using rt::Value;

// Numbers are cut to whole ones, so 2.5 and 2 both give "2"; a fraction would go unnoticed in a
// comparison.
std::string text_of(const Value& v) {
  if (v.is_logical()) return v.logical() ? "T" : "F";
  if (v.is_number()) return std::to_string(static_cast<long long>(v.number()));
  return rt::trim_end(v.text());
}

std::string two_digits(long n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02ld", n % 100);
  return buf;
}

}  // namespace

Fields before_box(long n, long version) {
  // Nearly every text carries this mark, so a field left over from another save differs: letter 3
  // at version 2 is "3/2".
  const std::string of = std::to_string(n) + "/" + std::to_string(version);
  // Memos of one to a few blocks, so that saves take fresh blocks of
  // different lengths.
  const std::string subject =
      "subject of " + of + " " + std::string(static_cast<size_t>((n * 37 + version * 11) % 1500), 's');
  const std::string notes =
      "notes of " + of + " " + std::string(static_cast<size_t>((n * 53 + version * 7) % 700), 'n');
  Fields f = {
      {"LETNUM", Value(of)},
      {"LETNAME", Value(subject)},
      {"LETREGION", Value("party " + of)},
      {"LETDATE", Value("2024/" + two_digits(n % 12 + 1) + "/" + two_digits(n % 28 + 1))},
      {"RECDATE", Value("2025/01/" + two_digits(version % 28 + 1))},
      {"RECTIME", Value("10:" + two_digits(n % 60) + ":" + two_digits(version % 60))},
  };
  if (version == 0) f.emplace_back("RECCODE", Value(static_cast<double>(n)));
  // The flags are the low three bits of n + version: a sum of 5 gives true, false, true, and type
  // 2.
  Fields rest = {
      {"LETNOTES", Value(notes)},
      {"LETTYPE", Value(static_cast<double>(1 + (n + version) % 2))},
      {"LETREM", Value("2025/02/" + two_digits((n + version) % 28 + 1))},
      {"MOTDEC1", Value("action 1 of " + of)},
      {"MOTDEC2", Value("action 2 of " + of)},
      {"MOTDEC3", Value("action 3 of " + of)},
      {"MOTNUM1", Value(((n + version) & 1) != 0)},
      {"MOTNUM2", Value(((n + version) & 2) != 0)},
      {"MOTNUM3", Value(((n + version) & 4) != 0)},
  };
  f.insert(f.end(), rest.begin(), rest.end());
  if (version > 0) f.emplace_back("LETDEP", department(n, version));
  return f;
}

Value department(long n, long version) {
  return Value("department of " + std::to_string(n) + "/" + std::to_string(version));
}

std::vector<std::string> shown(const Fields& fields) {
  std::vector<std::string> out;
  for (const auto& [name, value] : fields) out.push_back(name + "=" + text_of(value));
  return out;
}

// Only the names count here; the values passed along are ignored.
std::vector<std::string> read_back(const Fields& names) {
  std::vector<std::string> out;
  for (const auto& f : names) out.push_back(f.first + "=" + text_of(table::field_get(f.first)));
  return out;
}

}  // namespace saved_letters
