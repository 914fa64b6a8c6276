// The ring of libraries the bridge loads: slots in turn, the previous library
// of a slot released first, the whole ring released at the orderly exit.
#include <gtest/gtest.h>

#include <vector>

#include "native/library_ring.h"
#include "tests/native/native_test_support.h"

namespace {

using native::library_ring;
using native_test::calldll32;
using native_test::copy_of_testlib;
using test_support::TempDir;

bool mapped(const std::string& path) { return GetModuleHandleA(path.c_str()) != nullptr; }

TEST(LibraryRing, The257thLibraryReleasesTheOneInItsSlotFirst) {
  TempDir folder;
  const int start = library_ring().index;
  std::vector<std::string> paths;
  for (int k = 1; k <= 257; ++k) paths.push_back(copy_of_testlib(folder, "ring" + std::to_string(k) + ".dll"));

  for (int k = 1; k <= 256; ++k) {
    rt::Value r = calldll32({"StdArgs1", paths[k - 1], k});
    uint32_t arg = static_cast<uint32_t>(k);
    ASSERT_EQ(r.number(), static_cast<int32_t>(native_test::expected_result(&arg, 1))) << k;
    ASSERT_EQ(library_ring().index, (start + k) % 256);
    ASSERT_EQ(library_ring().slots[(start + k) % 256], GetModuleHandleA(paths[k - 1].c_str()));
  }
  for (const std::string& p : std::vector<std::string>(paths.begin(), paths.end() - 1)) ASSERT_TRUE(mapped(p));

  // a mapped library takes no new slot, also when it lacks the export
  EXPECT_EQ(calldll32({"StdArgs1", paths[1], 5}).number(), static_cast<int32_t>(1000u * 31u + 5u));
  EXPECT_EQ(calldll32({"NoSuchExport", paths[1]}).number(), -2000);
  EXPECT_EQ(library_ring().index, start);

  // the 257th takes the slot of the first
  calldll32({"StdArgs0", paths[256]});
  EXPECT_EQ(library_ring().index, (start + 1) % 256);
  EXPECT_FALSE(mapped(paths[0]));
  EXPECT_TRUE(mapped(paths[1]));
  EXPECT_TRUE(mapped(paths[256]));
  EXPECT_EQ(library_ring().slots[(start + 1) % 256], GetModuleHandleA(paths[256].c_str()));
  native::RingFreeAll();
  for (const std::string& p : paths) EXPECT_FALSE(mapped(p));
}

TEST(LibraryRing, AFailedLoadStillAdvancesAndReleasesTheSlotsLibrary) {
  TempDir folder;
  std::string held = copy_of_testlib(folder, "ring_held.dll");
  std::string missing = folder.file("no_such_library.dll");

  ASSERT_NE(native::RingLoadLibrary(held.c_str()), nullptr);
  const int slot = library_ring().index;

  // a library that cannot be loaded: the export lookups run in the program's
  // own module, which has none of that name
  for (int k = 1; k < 256; ++k) {
    ASSERT_EQ(calldll32({"StdArgs0", missing}).number(), -2000);
    ASSERT_EQ(library_ring().index, (slot + k) % 256);
    ASSERT_EQ(library_ring().slots[(slot + k) % 256], nullptr);
    ASSERT_TRUE(mapped(held));
  }
  // the 256th failed load comes round to the held library's slot
  EXPECT_EQ(native::RingLoadLibrary(missing.c_str()), nullptr);
  EXPECT_EQ(library_ring().index, slot);
  EXPECT_EQ(library_ring().slots[slot], nullptr);
  EXPECT_FALSE(mapped(held));
}

TEST(LibraryRing, ReleasesTheSlotsLibraryBeforeLoading) {
  // the same library comes back into its own slot: released first, it is
  // mapped afresh and its state starts over
  TempDir folder;
  std::string lib = copy_of_testlib(folder, "ring_again.dll");
  std::string missing = folder.file("no_such_library.dll");
  ASSERT_NE(native::RingLoadLibrary(lib.c_str()), nullptr);
  const int slot = library_ring().index;
  calldll32({"StdArgs1", lib, 1});
  ASSERT_EQ(native_test::last_count(lib.c_str()), 1);
  for (int k = 1; k < 256; ++k) native::RingLoadLibrary(missing.c_str());
  ASSERT_NE(native::RingLoadLibrary(lib.c_str()), nullptr);
  EXPECT_EQ(library_ring().index, slot);
  EXPECT_EQ(native_test::last_count(lib.c_str()), -1) << "the old mapping was kept";
  native::RingFreeAll();
}

}  // namespace
