#pragma once
// The engine's failures as error objects (runtime/errors.h), all raised under
// the driver's name.
#include <string>

#include "platform/runtime/value.h"

namespace table {

inline constexpr const char* kDriverName = "DBFDRV";

// Raises and returns the handler's answer. The subcode is the driver's own
// number for the generic code (1000 + code).
rt::Value raise_table_error(int gencode, std::string description, std::string filename, int oscode = 0,
                            bool candefault = false, std::string operation = {});

}  // namespace table
