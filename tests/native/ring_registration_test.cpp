// The ring's place on the run-time's at-exit list: taken at the first load,
// tried again while the list is full, and the orderly exit releasing the
// ring. A program of its own, so that no other test has loaded anything.
#include <gtest/gtest.h>

#include "native/library_ring.h"
#include "platform/runtime/process.h"
#include "tests/native/native_test_support.h"

namespace {

using native::library_ring;
using native_test::copy_of_testlib;
using test_support::TempDir;

bool mapped(const std::string& path) { return GetModuleHandleA(path.c_str()) != nullptr; }

int g_dummy_runs = 0;
void dummy_at_exit() { ++g_dummy_runs; }

TEST(LibraryRing, RegistersAtFirstLoadAndTriesAgainWhenTheListWasFull) {
  ASSERT_FALSE(library_ring().registered) << "no load through the ring before this test";
  TempDir folder;
  std::string first = copy_of_testlib(folder, "ring_first.dll");
  std::string second = copy_of_testlib(folder, "ring_second.dll");

  int added = 0;
  while (rt::add_at_exit(&dummy_at_exit)) ++added;
  ASSERT_GT(added, 0);

  // the list is full: loaded all the same, not registered
  native::LibraryHandle h = native::RingLoadLibrary(first.c_str());
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(library_ring().index, 1);
  EXPECT_EQ(library_ring().slots[1], h);
  EXPECT_FALSE(library_ring().registered);

  rt::run_at_exit();
  EXPECT_EQ(g_dummy_runs, added);
  EXPECT_TRUE(mapped(first)) << "the ring was not on the list";

  // the next load registers it
  native::LibraryHandle h2 = native::RingLoadLibrary(second.c_str());
  ASSERT_NE(h2, nullptr);
  EXPECT_EQ(library_ring().index, 2);
  EXPECT_TRUE(library_ring().registered);

  // the orderly exit releases everything the ring holds
  rt::run_at_exit();
  EXPECT_FALSE(mapped(first));
  EXPECT_FALSE(mapped(second));
  for (native::LibraryHandle slot : library_ring().slots) EXPECT_EQ(slot, nullptr);
  EXPECT_EQ(g_dummy_runs, added) << "the dummies ran once only";
}

}  // namespace
