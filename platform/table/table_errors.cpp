/*
 * Builds each failure as an error object under the driver's name, adds the file, system code and
 * default flag, and returns what rt::raise answers.
 */
#include "platform/table/table_errors.h"

#include "platform/runtime/errors.h"

namespace table {

rt::Value raise_table_error(int gencode, std::string description, std::string filename, int oscode,
                            bool candefault, std::string operation) {
  rt::ErrorObject e = rt::make_error(gencode, std::move(description), std::move(operation), kDriverName);
  e.filename = std::move(filename);
  e.oscode = oscode;
  e.candefault = candefault;
  return rt::raise(std::move(e));
}

}  // namespace table
