/*
 * Keeps each table layout as a list of field specs and hands it, with a joined path, to
 * table::create, which reports problems through the caller's fault pointer. The layout functions
 * are public, so other code can read the same field lists that the create functions use.
 */
#include "tools/mkdbf/table_fixtures.h"

namespace table_fixtures {

namespace {

constexpr int kText = 255;      // what a text box accepts
constexpr int kDateText = 10;   // "yyyy/mm/dd"
constexpr int kTimeText = 8;    // "hh:mm:ss"
constexpr int kName = 64;       // server names, type names, eigenvalues
constexpr int kValue = 255;     // a veto or data value: the widest character field
                                // (the messaging layer refuses a longer one)

std::string in(const std::string& folder, const char* name) {
  // An empty folder yields the bare name, a path relative to the current directory. Without this
  // test, back() would be undefined on the empty string.
  if (folder.empty()) return name;
  char last = folder.back();
  // Adds a slash only when needed: "out" and "out/" both give "out/QV1.DBF".
  return folder + ((last == '/' || last == '\\') ? "" : "/") + name;
}

}  // namespace

const std::vector<table::FieldSpec>& register_fields() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<table::FieldSpec> fields = {
      {"LETNUM", 'C', kText},      {"LETNAME", 'M', 10},       {"LETREGION", 'C', kText},
      {"LETDATE", 'C', kDateText}, {"RECDATE", 'C', kDateText}, {"RECTIME", 'C', kTimeText},
      {"RECCODE", 'N', 10, 0},     {"LETNOTES", 'M', 10},      {"LETTYPE", 'N', 1, 0},
      {"LETREM", 'C', kDateText},  {"MOTDEC1", 'C', kText},    {"MOTDEC2", 'C', kText},
      {"MOTDEC3", 'C', kText},     {"MOTNUM1", 'L', 1},        {"MOTNUM2", 'L', 1},
      {"MOTNUM3", 'L', 1},         {"LETDEP", 'C', kText},     {"LETMAN", 'C', kText},
  };
  return fields;
}

const std::vector<table::FieldSpec>& server_registry_fields() {
  static const std::vector<table::FieldSpec> fields = {
      {"QV_F1", 'C', kName}, {"QV_F2", 'C', kName}, {"QV_F3", 'C', kName}};
  return fields;
}

const std::vector<table::FieldSpec>& message_fields() {
  static const std::vector<table::FieldSpec> fields = {
      {"OP_CODE", 'C', 1},    {"QV_R1", 'C', kName}, {"QV_R2", 'C', kName},
      {"QV_R3", 'C', kValue}, {"QV_R4", 'C', kName}, {"QV_R5", 'C', 5}};
  return fields;
}

bool create_register(const std::string& folder, std::string* fault) {
  return table::create(in(folder, "mydata.dbf"), register_fields(), fault);
}

bool create_shared(const std::string& folder, std::string* fault) {
  // && stops at the first failure: if QV1.DBF fails, QV2.DBF is not attempted. If only the second
  // fails, QV1.DBF has already been replaced.
  return table::create(in(folder, "QV1.DBF"), server_registry_fields(), fault) &&
         table::create(in(folder, "QV2.DBF"), message_fields(), fault);
}

}  // namespace table_fixtures
