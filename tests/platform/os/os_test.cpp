// The operating system's files under a folder whose name is Arabic: every
// call finds the file by its real name, whatever the system's code page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/os/file.h"
#include "platform/runtime/text.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The system's text (code page 1256) as the file system's own name.
fs::path native(const std::string& text) {
#ifdef _WIN32
  // Going through UTF-16 keeps the process's own code page out of the name.
  return fs::path(rt::cp1256_to_utf16(text));
#else
  std::string p = text;  // the system's backslash separates folders here too
  for (char& c : p)
    if (c == '\\') c = '/';
  // A POSIX path takes these bytes unconverted, so the name on disk is the text's own bytes.
  return fs::path(p);
#endif
}

// Undoes native except for the separators: slashes stay slashes, which native lets through again.
std::string text_of(const fs::path& p) {
#ifdef _WIN32
  return rt::utf16_to_cp1256(p.u16string());
#else
  return p.string();
#endif
}

// Reads through the standard library rather than os::File, so a check does not lean on the calls
// under test. A file that cannot be opened gives an empty text.
std::string content(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct OsFileTest : ::testing::Test {
  test_support::TempDir base;
  std::string folder;  // the Arabic folder, as a system text
  void SetUp() override {
    folder = text_of(base.path()) + "\\" + rt::ar(u8"سجل الرسائل");
    ASSERT_TRUE(fs::create_directory(native(folder)));
  }
  std::string file(const std::u8string& name) const { return folder + "\\" + rt::ar(name); }
};

TEST_F(OsFileTest, CreateWriteReadAndReplaceUnderAnArabicFolder) {
  const std::string path = file(u8"العداد.txt");
  const std::string fresh = file(u8"العداد.new");
  // Starts at a value other than 0, so the check below shows that a successful create sets the
  // code.
  int oscode = -1;
  {
    os::File f = os::create(path, os::Share::None, oscode);
    ASSERT_TRUE(f.is_open()) << oscode;
    EXPECT_EQ(oscode, 0);
    EXPECT_TRUE(f.write_at(0, "old number", 10));
    // Overwrites four bytes in place: "old number" becomes "old NUMBer" and the size stays 10.
    EXPECT_TRUE(f.write_at(4, "NUMB", 4));
    EXPECT_TRUE(f.flush());
    EXPECT_EQ(f.size(), 10u);
    char buf[32] = {};
    // Asks for 32 bytes of a 10-byte file: the count tells how many there were, and a read wholly
    // past the end gives 0.
    EXPECT_EQ(f.read_at(0, buf, sizeof buf), 10);
    EXPECT_EQ(std::string(buf, 10), "old NUMBer");
    EXPECT_EQ(f.read_at(100, buf, 4), 0);
    EXPECT_TRUE(f.truncate(3));
    EXPECT_EQ(f.size(), 3u);
    EXPECT_TRUE(f.close());
  }
  // The file carries its Arabic name in the file system.
  EXPECT_TRUE(fs::exists(native(path)));
  EXPECT_EQ(content(native(path)), "old");
  EXPECT_TRUE(os::exists(path));
  EXPECT_TRUE(os::exists(folder));

  // Both files are closed before the replacement, since Windows refuses to rename a file that is
  // held open without delete sharing.
  os::File n = os::create(fresh, os::Share::None, oscode);
  ASSERT_TRUE(n.is_open());
  ASSERT_TRUE(n.write_at(0, "new", 3));
  ASSERT_TRUE(n.close());
  ASSERT_TRUE(os::replace(fresh, path, oscode)) << oscode;
  EXPECT_EQ(content(native(path)), "new");
  EXPECT_FALSE(fs::exists(native(fresh)));

  os::File r = os::open(path, os::Access::Read, os::Share::All, oscode);
  ASSERT_TRUE(r.is_open()) << oscode;
  char buf[8] = {};
  EXPECT_EQ(r.read_at(0, buf, sizeof buf), 3);
  r.close();
  EXPECT_TRUE(os::remove(path));
  EXPECT_FALSE(fs::exists(native(path)));
}

TEST_F(OsFileTest, FailuresCarryTheSystemsCodes) {
  int oscode = 0;
  // A missing file in a folder that exists and a missing folder are told apart by their codes.
  struct Case {
    std::string path;
    int code;
  } cases[] = {
      {file(u8"لا شيء.txt"), os::kFileNotFound},
      {file(u8"لا مجلد") + "\\x.txt", os::kPathNotFound},
  };
  for (const Case& c : cases) {
    os::File f = os::open(c.path, os::Access::ReadWrite, os::Share::All, oscode);
    EXPECT_FALSE(f.is_open()) << c.path;
    EXPECT_EQ(oscode, c.code) << c.path;
  }
  // Creating a file does not create the folder above it.
  EXPECT_FALSE(os::create(file(u8"لا مجلد") + "\\x.txt", os::Share::All, oscode).is_open());
  EXPECT_EQ(oscode, os::kPathNotFound);
  EXPECT_FALSE(os::exists(file(u8"لا شيء.txt")));
  EXPECT_FALSE(os::remove(file(u8"لا شيء.txt")));
}

TEST_F(OsFileTest, ShareModesAndLocksKeepOtherOpenersOut) {
  const std::string path = file(u8"جدول.dbf");
  int oscode = 0;
  os::File a = os::create(path, os::Share::None, oscode);
  ASSERT_TRUE(a.is_open());
  os::File b = os::open(path, os::Access::ReadWrite, os::Share::All, oscode);
  // Where opening enforces sharing, the first handle has to go before both can be opened with
  // Share::All. Elsewhere the two opens above already stand, and the lock checks use those.
  if (os::open_enforces_share()) {
    EXPECT_FALSE(b.is_open());
    EXPECT_EQ(oscode, os::kSharingViolation);
    a.close();
    a = os::open(path, os::Access::ReadWrite, os::Share::All, oscode);
    b = os::open(path, os::Access::ReadWrite, os::Share::All, oscode);
  }
  ASSERT_TRUE(a.is_open());
  ASSERT_TRUE(b.is_open());
  // Locks belong to the open file: a second open of one process is refused.
  const uint64_t far = 0x100000000ull;
  EXPECT_TRUE(a.try_lock(far, 1));
  EXPECT_FALSE(b.try_lock(far, 1));
  a.unlock(far, 1);
  EXPECT_TRUE(b.try_lock(far, 1));
  b.unlock(far, 1);
  // With the third argument true, both handles hold the same byte at once.
  EXPECT_TRUE(a.try_lock(far + 1, 1, true));
  EXPECT_TRUE(b.try_lock(far + 1, 1, true));
  // b is asked first, and a only if b got the byte, so this fails when both hold it.
  EXPECT_FALSE(b.try_lock(far + 2, 1) && a.try_lock(far + 2, 1));
}

TEST_F(OsFileTest, AReadOnlyFileIsNotReplaced) {
  const std::string path = file(u8"ثابت.txt");
  const std::string fresh = file(u8"جديد.txt");
  int oscode = 0;
  for (const std::string& p : {path, fresh}) {
    os::File f = os::create(p, os::Share::None, oscode);
    // The different contents tell afterwards which of the two files stands under the name.
    ASSERT_TRUE(f.write_at(0, p == path ? "kept" : "gone", 4));
  }
  // A POSIX rename looks at the folder's permissions, not at those of the file it replaces, so
  // there the refusal has to come from os::replace itself.
  fs::permissions(native(path), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_FALSE(os::replace(fresh, path, oscode));
  EXPECT_EQ(oscode, os::kAccessDenied);
  EXPECT_EQ(content(native(path)), "kept");
  // Windows does not delete a read-only file, so the permission is given back before the temporary
  // folder is cleared.
  fs::permissions(native(path), fs::perms::owner_write, fs::perm_options::add);
}

}  // namespace
