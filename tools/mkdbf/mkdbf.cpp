// Creates the system's empty tables in a folder:
//   mkdbf register DIR   mydata.dbf and mydata.dbt, the letters table
//   mkdbf shared DIR     QV1.DBF and QV2.DBF, the framework's shared tables
// Existing tables of those names are replaced.
#include <cstdio>
#include <string>

#include "tools/mkdbf/table_fixtures.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mkdbf register|shared DIR\n");
    return 2;
  }
  std::string what = argv[1];
  std::string fault;
  bool ok;
  if (what == "register") {
    ok = table_fixtures::create_register(argv[2], &fault);
  } else if (what == "shared") {
    ok = table_fixtures::create_shared(argv[2], &fault);
  } else {
    std::fprintf(stderr, "usage: mkdbf register|shared DIR\n");
    return 2;
  }
  if (!ok) {
    std::fprintf(stderr, "mkdbf: %s\n", fault.c_str());
    return 1;
  }
  return 0;
}
