// Creating an empty table (and its memo file) for the fixture tool and tests.
#include "platform/table/dbf_format.h"
#include "platform/table/memo_file.h"
#include "platform/table/os_file.h"
#include "platform/table/table.h"

namespace table {

namespace {

// Only a dot after the last slash starts an extension, so "dir.d/file" becomes "dir.d/file.dbt". A
// four-byte extension keeps its first three bytes and the case of its last: "a.dbf" gives "a.dbt"
// and "A.DBF" gives "A.DBT". One of another length is replaced by ".dbt".
std::string memo_path_of(std::string_view path) {
  std::string p(path);
  size_t slash = p.find_last_of("/\\");
  size_t dot = p.find_last_of('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
    std::string ext = p.substr(dot);
    p.resize(dot);
    if (ext.size() == 4) {
      ext[3] = (ext[3] >= 'A' && ext[3] <= 'Z') ? 'T' : 't';
      return p + ext;
    }
  }
  return p + ".dbt";
}

bool write_file(const std::string& path, const std::string& bytes, std::string* fault) {
  int oscode = 0;
  auto f = create_os_file(path, oscode);
  if (!f || !f->write_at(0, bytes.data(), bytes.size()) || !f->flush()) {
    if (fault) *fault = "cannot write " + path + " (error " + std::to_string(oscode) + ")";
    return false;
  }
  return true;
}

}  // namespace

bool create(std::string_view path, const std::vector<FieldSpec>& specs, std::string* fault) {
  std::vector<dbf::Field> fields;
  for (const FieldSpec& s : specs) {
    dbf::Field f;
    f.name = s.name;
    f.type = s.type;
    f.width = s.width;
    f.decimals = s.decimals;
    fields.push_back(f);
  }
  dbf::Header h;
  std::string why;
  if (!dbf::make_header(fields, h, why)) {
    if (fault) *fault = why;
    return false;
  }
  // A new table counts no records, so the end-of-file byte follows the header directly: one field
  // makes 32 + 32 + 1 = 65 header bytes and a file of 66.
  std::string bytes = dbf::header_bytes(h, dbf::update_date_today());
  bytes.push_back(dbf::kEndOfFile);
  // The memo file comes first, so a failure there returns before any table file is created.
  if (h.has_memo_fields() && !write_file(memo_path_of(path), MemoFile::empty_file(), fault)) return false;
  return write_file(std::string(path), bytes, fault);
}

}  // namespace table
