/*
 * Prepares the folder in which one end-to-end test runs letters.exe and reads back what the
 * program left there. The constructor clears and fills the folder, add_letters and set_counter put
 * in a starting state before the program needs it, and the reading methods look at the files
 * afterwards. The table functions take no handle and work on the one table that is open, so each
 * method that uses them opens mydata.dbf exclusively and closes it again before it returns.
 */
#include "tests/e2e/register_fixture.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <sstream>

#include "platform/runtime/text.h"
#include "platform/table/table.h"
#include "tests/e2e/driver.h"
#include "tools/mkdbf/table_fixtures.h"

namespace e2e {

namespace fs = std::filesystem;

namespace {

// The folders set by the build are Unix paths, while this test runs as a Windows program under
// Wine.
fs::path windows_path(const char* unix_path) { return fs::path(wine_path(unix_path)); }

// Drops the blanks at the end of the field, so blanks that ended a stored value are not seen by
// the tests.
std::string field_text(const char* name) { return rt::trim_end(table::field_get(name).text()); }

// A picture that is not in the resources folder is left out without an error.
void copy_pictures(const fs::path& to) {
  fs::path res = windows_path(LR_RESOURCES_DIR);
  for (const char* name : {"back.jpg", "wzedit.bmp", "wzlocate.bmp", "wzclose.bmp"})
    if (fs::exists(res / name)) fs::copy_file(res / name, to / name, fs::copy_options::overwrite_existing);
}

}  // namespace

RegisterFolder::RegisterFolder(const std::string& test_name, bool with_table)
    : m_path(windows_path(LR_E2E_WORK) / (test_name + "-" + std::to_string(GetCurrentProcessId()))) {
  // Clears what a failed run with the same test name and process id may have left behind.
  fs::remove_all(m_path);
  fs::create_directories(m_path);
  fs::copy_file(windows_path(LR_LETTERS_EXE), m_path / "letters.exe", fs::copy_options::overwrite_existing);
  copy_pictures(m_path);
  if (with_table) {
    std::string fault;
    if (!table_fixtures::create_register(m_path.string(), &fault))
      throw std::runtime_error("cannot make the register: " + fault);
  }
}

RegisterFolder::~RegisterFolder() {
  // An empty path marks a folder that was moved from; its files now belong to the other object.
  if (m_path.empty() || ::testing::Test::HasFailure()) return;
  // With an error code remove_all does not throw for a file it cannot delete, which would end the
  // process from inside a destructor.
  std::error_code ignored;
  fs::remove_all(m_path, ignored);
}

std::wstring RegisterFolder::exe() const { return (m_path / "letters.exe").wstring(); }
std::wstring RegisterFolder::dir() const { return m_path.wstring(); }

void RegisterFolder::add_letters(const std::vector<Letter>& letters) {
  table::open((m_path / "mydata.dbf").string(), table::Share::Exclusive);
  for (const Letter& l : letters) {
    // The new record becomes the current one, and the field_set calls below fill it.
    table::append_blank();
    table::field_set("LETNUM", l.letnum);
    table::field_set("LETNAME", l.letname);
    table::field_set("LETREGION", l.letregion);
    table::field_set("LETDATE", l.letdate);
    table::field_set("RECDATE", l.recdate);
    table::field_set("RECTIME", l.rectime);
    table::field_set("RECCODE", l.reccode);
    table::field_set("LETNOTES", l.letnotes);
    table::field_set("LETTYPE", l.lettype);
    table::field_set("LETREM", l.letrem);
    table::field_set("MOTDEC1", l.motdec1);
    table::field_set("MOTDEC2", l.motdec2);
    table::field_set("MOTDEC3", l.motdec3);
    table::field_set("MOTNUM1", l.motnum1);
    table::field_set("MOTNUM2", l.motnum2);
    table::field_set("MOTNUM3", l.motnum3);
    table::field_set("LETDEP", l.letdep);
    table::field_set("LETMAN", l.letman);
  }
  table::close();
}

std::vector<Letter> RegisterFolder::read_letters() const {
  std::vector<Letter> out;
  table::open((m_path / "mydata.dbf").string(), table::Share::Exclusive);
  // An empty table is at its end at once and gives an empty list.
  for (table::go_top(); !table::at_end(); table::skip(1)) {
    Letter l;
    l.letnum = field_text("LETNUM");
    l.letname = field_text("LETNAME");
    l.letregion = field_text("LETREGION");
    l.letdate = field_text("LETDATE");
    l.recdate = field_text("RECDATE");
    l.rectime = field_text("RECTIME");
    l.reccode = table::field_get("RECCODE").number();
    l.letnotes = field_text("LETNOTES");
    l.lettype = table::field_get("LETTYPE").number();
    l.letrem = field_text("LETREM");
    l.motdec1 = field_text("MOTDEC1");
    l.motdec2 = field_text("MOTDEC2");
    l.motdec3 = field_text("MOTDEC3");
    l.motnum1 = table::field_get("MOTNUM1").logical();
    l.motnum2 = table::field_get("MOTNUM2").logical();
    l.motnum3 = table::field_get("MOTNUM3").logical();
    l.letdep = field_text("LETDEP");
    l.letman = field_text("LETMAN");
    out.push_back(l);
  }
  table::close();
  return out;
}

std::string RegisterFolder::read_file(const std::string& name) const {
  // Binary, so that \r\n arrives unchanged. A missing file gives an empty text, which is why
  // counter() asks exists() first.
  std::ifstream in(m_path / name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool RegisterFolder::exists(const std::string& name) const { return fs::exists(m_path / name); }

std::string RegisterFolder::counter() const { return exists("syscode.txt") ? read_file("syscode.txt") : "<none>"; }

void RegisterFolder::set_counter(const std::string& bytes) {
  // Replaces the whole file with exactly these bytes; no padding is added.
  std::ofstream out(m_path / "syscode.txt", std::ios::binary);
  out << bytes;
}

std::string today_text() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_s(&local, &now);
  // Room enough: "2024/03/09" takes 10 characters and the terminating zero.
  char buffer[16];
  std::strftime(buffer, sizeof buffer, "%Y/%m/%d", &local);
  return buffer;
}

void shoot(const std::string& name) {
  fs::path shots = windows_path(LR_E2E_SHOTS);
  fs::create_directories(shots);
  EXPECT_TRUE(screenshot((shots / (name + ".png")).wstring())) << "screenshot " << name;
}

}  // namespace e2e
