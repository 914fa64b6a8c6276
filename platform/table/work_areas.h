#pragma once
// Inside the engine: the table open under an alias ("" the current area).
#include <string_view>

namespace table {

class DbfTable;
DbfTable* table_of(std::string_view alias);  // null when none is open there

}  // namespace table
