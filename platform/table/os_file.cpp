#include "platform/table/os_file.h"

namespace table {

namespace {
FileWrapper& wrapper_slot() {
  static FileWrapper wrapper;
  return wrapper;
}
}  // namespace

void set_file_wrapper(FileWrapper wrapper) { wrapper_slot() = std::move(wrapper); }

std::unique_ptr<OsFile> wrapped(std::unique_ptr<OsFile> file) {
  if (!file || !wrapper_slot()) return file;
  return wrapper_slot()(std::move(file));
}

}  // namespace table
