#pragma once
// The fields of the system's tables, and making them empty in a folder.
//   register: "mydata.dbf" (+ "mydata.dbt"), the letters table
//   shared:   "QV1.DBF" and "QV2.DBF", the framework's shared tables
#include <string>
#include <vector>

#include "platform/table/table.h"

namespace table_fixtures {

// The letters table's 18 fields, in their order. Subject and notes are memo
// fields, so nothing typed is ever cut; the other texts take the 255
// characters a text box accepts; date texts "yyyy/mm/dd" 10, RECTIME 8.
const std::vector<table::FieldSpec>& register_fields();
const std::vector<table::FieldSpec>& server_registry_fields();  // QV1.DBF
const std::vector<table::FieldSpec>& message_fields();          // QV2.DBF

// Create the tables in folder (replacing existing ones); false with the fault.
bool create_register(const std::string& folder, std::string* fault = nullptr);
bool create_shared(const std::string& folder, std::string* fault = nullptr);

}  // namespace table_fixtures
