// The call bridge: exports of both conventions by name, argument conversion,
// count rules, the decorated names and the signed result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "native/call_bridge.h"
#include "native/install.h"
#include "native/library_ring.h"
#include "platform/runtime/errors.h"
#include "tests/native/native_test_support.h"

namespace {

using native_test::calldll32;
using native_test::kTestLib;
using native_test::last_arg;
using native_test::last_count;
using rt::Value;

TEST(CallBridge, PassesUpToEightArgumentsInOrderToBothConventions) {
  for (const char* convention : {"StdArgs", "CdeclArgs"}) {
    for (int n = 0; n <= 8; ++n) {
      // distinct values with high bits, so a swap or a shift shows
      uint32_t sent[8];
      rt::ValueList params{std::string(convention) + std::to_string(n), kTestLib};
      for (int i = 0; i < n; ++i) {
        // The first two values are 0x01010101 and 0x82020202: each byte pattern names its
        // position, and every second value has the top bit set. A double holds any 32-bit integer
        // exactly, so nothing is lost on the way in.
        sent[i] = 0x01010101u * static_cast<uint32_t>(i + 1) + 0x80000000u * (i % 2);
        params.push_back(Value(static_cast<double>(sent[i])));
      }
      // the same call a few times: a stack left unbalanced would not survive
      for (int round = 0; round < 3; ++round) {
        Value r = calldll32(params);
        SCOPED_TRACE(std::string(convention) + std::to_string(n));
        ASSERT_TRUE(r.is_number());
        // The expected value wraps modulo 2^32 and is then read as signed, as the bridge returns
        // it.
        EXPECT_EQ(r.number(), static_cast<int32_t>(native_test::expected_result(sent, n)));
        ASSERT_EQ(last_count(), n);
        for (int i = 0; i < n; ++i) EXPECT_EQ(last_arg(i + 1), sent[i]) << "argument " << i + 1;
      }
    }
  }
}

TEST(CallBridge, ConvertsEachKindOfValue) {
  struct Case {
    Value value;
    uint32_t arrives;
  };
  // Fractions are cut toward zero, so -2.9 arrives as -2, and larger numbers keep their low 32
  // bits: 3 * 2^32 + 9 arrives as 9. Empty values and empty dates arrive as 0.
  const std::vector<Case> cases = {
      {Value(true), 1u},
      {Value(false), 0u},
      {Value(), 0u},
      {Value(2.9), 2u},
      {Value(-2.9), static_cast<uint32_t>(-2)},
      {Value(4294967295.0), 0xFFFFFFFFu},
      {Value(-1), 0xFFFFFFFFu},
      {Value(-2147483648.0), 0x80000000u},
      {Value(4294967296.0 * 3 + 9), 9u},
      {Value(rt::Date{2461031}), 2461031u},
      {Value(rt::Date{}), 0u},
      {Value(0.5), 0u},
  };
  for (const Case& c : cases) {
    Value r = calldll32({"CdeclArgs1", kTestLib, c.value});
    EXPECT_EQ(last_count(), 1);
    EXPECT_EQ(last_arg(1), c.arrives) << "type " << c.value.type_letter();
    // One argument gives 1000 * 31 + value, modulo 2^32; for 0xFFFFFFFF that is 30999.
    EXPECT_EQ(r.number(), static_cast<int32_t>(31000u + c.arrives));
  }
}

TEST(CallBridge, TextsArriveAsTheAddressOfTheirOwnCharacters) {
  rt::Args args({"CopyText", kTestLib, "Letter 1446/12"});
  Value copy = native::CALLDLL32(args);
  // The Args object is kept here instead of going through calldll32, whose own Args is gone on
  // return; the address can only be compared while the text is still held. Args count from 1, so
  // the text is args[3].
  EXPECT_EQ(last_arg(1), static_cast<uint32_t>(native::STRPTR(args[3])));
  EXPECT_NE(copy.number(), 0);
  // The copy lives in one static buffer of the library, so it has to be read before the next
  // CopyText call overwrites it.
  EXPECT_EQ(native::PTRTEXT(copy), "Letter 1446/12");

  rt::Args empty({"CopyText", kTestLib, ""});
  copy = native::CALLDLL32(empty);
  EXPECT_NE(last_arg(1), 0u) << "an empty text is a buffer holding only its zero";
  EXPECT_EQ(last_arg(1), static_cast<uint32_t>(native::STRPTR(empty[3])));
  EXPECT_NE(copy.number(), 0);
  EXPECT_EQ(native::PTRTEXT(copy), "");
}

TEST(CallBridge, ResultWithTheTopBitSetComesBackNegative) {
  EXPECT_EQ(calldll32({"TopBit", kTestLib}).number(), -2147483648.0);
}

TEST(CallBridge, FindsTheNameThenTheSuffixedThenThePrefixedExport) {
  struct Case {
    std::string name;
    double result;
  };
  // With the suffix this makes 255 characters; one more 'n' and the suffixed lookup is no longer
  // tried.
  const std::string long_name = "Long" + std::string(250, 'n');  // 254 characters
  const std::vector<Case> cases = {
      {"OnlySuffixed", 0x41 + 1},
      {"OnlySuffixedA", 0x41 + 1},
      {"OnlyPrefixed", 0x5F + 1},
      {"Both", 1},
      {"BothA", 2},
      {"onlysuffixed", -2000},  // export names keep their case
      {" OnlySuffixed", -2000},  // nor are they trimmed
      {"NoSuchExport", -2000},
      {long_name, 254},
      {long_name + "n", -2000},  // too long to decorate
      {std::string(1000, 'x'), -2000},
  };
  for (const Case& c : cases) {
    // Every case passes 1, which the Only... exports add to their own constant, while Both, BothA
    // and the long name ignore it.
    EXPECT_EQ(calldll32({c.name, kTestLib, 1}).number(), c.result) << c.name.substr(0, 20);
  }
}

TEST(CallBridge, MoreThanEightArgumentsCallNothing) {
  calldll32({"StdArgs0", kTestLib});  // mapped, whatever ran before
  // Sets the recorded count to -1, which no recording export can leave behind, so any call made
  // below would show.
  native_test::reset_record();
  const int before = native::library_ring().index;
  rt::ValueList nine{"StdArgs8", kTestLib, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  EXPECT_EQ(calldll32(nine).number(), 0);
  EXPECT_EQ(last_count(), -1);
  // nothing looked up or loaded either
  nine[1] = Value(native_test::program_folder() + "absent_library.dll");
  EXPECT_EQ(calldll32(nine).number(), 0);
  // A failed load also advances the ring, so an unchanged index shows that no load was even
  // attempted.
  EXPECT_EQ(native::library_ring().index, before);
  // eight are passed
  nine.pop_back();
  nine[1] = Value(kTestLib);
  calldll32(nine);
  EXPECT_EQ(last_count(), 8);
  EXPECT_EQ(last_arg(8), 8u);
}

TEST(CallBridge, FewerThanTwoParametersRaiseTheBoundError) {
  for (rt::ValueList params : {rt::ValueList{}, rt::ValueList{"StdArgs0"}}) {
    try {
      calldll32(params);
      ADD_FAILURE() << "no error raised";
    } catch (const rt::UnhandledError& e) {
      EXPECT_EQ(e.error->gencode, rt::kErrBound);
    }
  }
}

TEST(CallBridge, StackIsAsBeforeWhateverTheExportTakes) {
  // exports given more or fewer arguments than they take: the bridge's own
  // frame and registers survive either way
  volatile int guard = 12345;
  int completed = 0;
  for (int round = 0; round < 200; ++round) {
    // StdArgs8 removes 32 bytes of arguments from the stack although none were passed. What it
    // reads there is unspecified, so only the count is checked.
    calldll32({"StdArgs8", kTestLib});
    ASSERT_EQ(last_count(), 8);
    // The reverse case: the callee removes nothing and eight arguments are left over. The result
    // for no arguments is 0.
    EXPECT_EQ(calldll32({"StdArgs0", kTestLib, 1, 2, 3, 4, 5, 6, 7, 8}).number(), 0);
    // Only the first two arguments count: (2000 * 31 + 1) * 31 + 2 = 1922033.
    EXPECT_EQ(calldll32({"CdeclArgs2", kTestLib, 1, 2, 3, 4, 5}).number(),
              static_cast<int32_t>((2000u * 31u + 1u) * 31u + 2u));
    calldll32({"StdArgs3", kTestLib, 7});
    // One argument was given for three, so only the first has a known value.
    ASSERT_EQ(last_count(), 3);
    ASSERT_EQ(last_arg(1), 7u);
    ++completed;
  }
  // The guard is volatile, so it is read back from this frame's memory; a damaged frame or saved
  // register would show here or in the round count.
  EXPECT_EQ(guard, 12345);
  EXPECT_EQ(completed, 200);
  EXPECT_EQ(calldll32({"StdArgs2", kTestLib, 3, 4}).number(), static_cast<int32_t>((2000u * 31u + 3u) * 31u + 4u));
}

TEST(CallBridge, DynacallCutsCountsAboveEight) {
  // The third parameter is the count and the arguments follow it. Of the ten given here, 12 is cut
  // to 8, so 9 and 10 are dropped.
  rt::Args args({"CdeclArgs8", kTestLib, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  native::DYNACALL(args);
  EXPECT_EQ(last_count(), 8);
  for (uint32_t i = 1; i <= 8; ++i) EXPECT_EQ(last_arg(i), i);
  // a negative count passes none
  rt::Args none({"StdArgs0", kTestLib, -3, 1});
  // An array cannot have zero elements; with n = 0 expected_result never reads this one.
  uint32_t nothing[1] = {};
  EXPECT_EQ(native::DYNACALL(none).number(), static_cast<int32_t>(native_test::expected_result(nothing, 0)));
}

TEST(CallBridge, LibraryThatIsNotATextMeansTheProgramsOwnModule) {
  const int before = native::library_ring().index;
  // The lookup runs in the test program itself, which has no such export, and the index shows that
  // nothing was loaded for it.
  EXPECT_EQ(calldll32({"StdArgs0", 5}).number(), -2000);
  EXPECT_EQ(calldll32({"StdArgs0", Value()}).number(), -2000);
  EXPECT_EQ(native::library_ring().index, before);
  EXPECT_EQ(calldll32({5, kTestLib}).number(), -2000) << "no name, no export";
}

TEST(CallBridge, StrptrAndPtrtext) {
  for (const Value& v : {Value(), Value(5), Value(rt::Date{2461031}), Value(true), Value::array(2)})
    EXPECT_EQ(native::STRPTR(v), 0) << v.type_letter();
  Value text("abc");
  // The text is a named variable so that its buffer outlives the pointer taken from it.
  EXPECT_EQ(native::PTRTEXT(Value(native::STRPTR(text))), "abc");
  EXPECT_EQ(native::PTRTEXT(Value(0)), "");
  EXPECT_EQ(native::PTRTEXT(Value()), "");
}

TEST(CallBridge, CallableByName) {
  // Installing has to come first: it makes the functions reachable through rt::call.
  native::install();
  EXPECT_EQ(rt::call("calldll32", {"StdArgs1", kTestLib, 6}).number(), 31006);
  // The count of 1 passes only the 6 and leaves out 99, giving 1000 * 31 + 6 as above.
  EXPECT_EQ(rt::call("DYNACALL", {"CdeclArgs1", kTestLib, 1, 6, 99}).number(), 31006);
  EXPECT_EQ(last_count(), 1);
  EXPECT_NE(rt::call("STRPTR", {"x"}).number(), 0);
  EXPECT_EQ(rt::call("STRPTR", {7}).number(), 0);
}

}  // namespace
