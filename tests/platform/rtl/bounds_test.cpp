// Number arguments of every library procedure that takes one: a number no
// 32-bit integer holds, and a width or count that would size a result
// beyond the text or array limit, raise the argument error; values at the
// limits still work. The host build runs this under the sanitizers, so a
// read past a buffer or an overflow fails it too.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/rtl/dates.h"
#include "platform/rtl/procedures.h"
#include "platform/rtl/texts.h"
#include "platform/runtime/compare.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/limits.h"
#include "platform/runtime/procedures.h"
#include "tests/support/error_recorder.h"

namespace {

using rt::Value;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
const double kText = static_cast<double>(rt::kTextLimit);

struct Bounds : ::testing::Test {
  // answers a marker, so that a test can see the refused call gave it back
  std::shared_ptr<test_support::ErrorRecorder> handler =
      std::make_shared<test_support::ErrorRecorder>(Value("refused"));
  void SetUp() override {
    rtl::register_procedures();
    rt::set_error_handler(Value(rt::BlockRef(handler)));
  }
  void TearDown() override { rt::set_error_handler(Value()); }

  // True when the call raised exactly the argument error of that name.
  bool refused(const char* name, rt::Args args) {
    handler->errors.clear();
    Value got = rt::call(name, std::move(args));
    return handler->errors.size() == 1 && handler->errors[0]->gencode == rt::kErrArgument &&
           handler->errors[0]->operation == name && got.is_text() && got.text() == "refused";
  }
  Value taken(const char* name, rt::Args args) {
    handler->errors.clear();
    Value got = rt::call(name, std::move(args));
    EXPECT_TRUE(handler->errors.empty()) << name << " raised " << handler->errors.front()->operation;
    return got;
  }
};

// Every procedure with number arguments: ordinary arguments, the positions
// of the numbers, and which of them size the result.
struct Procedure {
  const char* name;
  std::vector<Value> args;
  std::vector<size_t> numbers;  // 1-based
  std::vector<size_t> sizes;    // bounded by the text (or array) limit
};

std::vector<Procedure> procedures() {
  Value text("ab cd\r\nef");
  Value none("surely/not/here.txt");
  return {
      // the number shown is no whole number: NaN and the infinities show as asterisks
      {"STR", {Value(12.5), Value(8), Value(2)}, {2, 3}, {2}},
      {"SUBSTR", {text, Value(2), Value(3)}, {2, 3}, {}},
      {"LEFT", {text, Value(2)}, {2}, {}},
      {"RIGHT", {text, Value(2)}, {2}, {}},
      {"STRTRAN", {text, Value(" "), Value("_"), Value(1), Value(1)}, {4, 5}, {}},
      {"REPLICATE", {Value("ab"), Value(3)}, {2}, {2}},
      {"SPACE", {Value(3)}, {1}, {1}},
      {"CHR", {Value(65)}, {1}, {}},
      {"MLCOUNT", {text, Value(4)}, {2}, {2}},
      {"MEMOLINE", {text, Value(4), Value(2)}, {2, 3}, {2}},
      {"FOPEN", {none, Value(0)}, {2}, {}},
      {"FSEEK", {Value(999), Value(0), Value(0)}, {1, 2, 3}, {}},
      {"FWRITE", {Value(999), Value("x"), Value(1)}, {1, 3}, {}},
      {"FREADSTR", {Value(999), Value(10)}, {1, 2}, {2}},
      {"FCLOSE", {Value(999)}, {1}, {}},
      {"ADEL", {Value::array(3), Value(1)}, {2}, {}},
      {"ASIZE", {Value::array(3), Value(2)}, {2}, {2}},
      {"ASCAN", {Value::array(3), Value(1), Value(1), Value(2)}, {3, 4}, {}},
  };
}

bool contains(const std::vector<size_t>& v, size_t n) { return std::find(v.begin(), v.end(), n) != v.end(); }

TEST_F(Bounds, NumbersNoWholeNumberHoldsRaiseTheArgumentError) {
  const double hostile[] = {kNaN, kInf, -kInf, 1e20, -1e20, 2147483648.0, -2147483649.0, 2666666666666.0, 3e9};
  for (const Procedure& p : procedures()) {
    // the ordinary call is taken
    taken(p.name, rt::Args(p.args));
    for (size_t position : p.numbers) {
      for (double n : hostile) {
        rt::ValueList args = p.args;
        args[position - 1] = Value(n);
        EXPECT_TRUE(refused(p.name, rt::Args(args))) << p.name << " argument " << position << " = " << n;
      }
    }
  }
}

TEST_F(Bounds, SizesBeyondTheLimitRaiseAndOtherNumbersDoNot) {
  for (const Procedure& p : procedures()) {
    for (size_t position : p.numbers) {
      rt::ValueList args = p.args;
      // beyond the text limit (and the array limit), well inside 32 bits
      args[position - 1] = Value(kText + 1);
      if (contains(p.sizes, position)) {
        EXPECT_TRUE(refused(p.name, rt::Args(args))) << p.name << " argument " << position;
      } else {
        taken(p.name, rt::Args(args));
      }
      // the 32-bit extremes themselves are numbers, whatever they mean here
      for (double n : {2147483647.0, -2147483648.0, -1.0, 0.0}) {
        args[position - 1] = Value(n);
        bool too_big = n > 0 && contains(p.sizes, position);
        if (too_big) {
          EXPECT_TRUE(refused(p.name, rt::Args(args))) << p.name << " argument " << position << " = " << n;
        } else {
          taken(p.name, rt::Args(args));
        }
      }
    }
  }
}

TEST_F(Bounds, ResultsAtTheLimits) {
  const std::string at_limit(rt::kTextLimit, ' ');
  // a width beyond the old 512-byte buffer
  EXPECT_EQ(taken("STR", {Value(1), Value(600)}).text(), std::string(599, ' ') + "1");
  EXPECT_EQ(taken("STR", {Value(-2.5), Value(kText), Value(1)}).text().size(), rt::kTextLimit);
  EXPECT_EQ(taken("STR", {Value(1e300), Value(400)}).text().size(), 400u);
  EXPECT_EQ(taken("STR", {Value(1e300), Value(20)}).text(), std::string(20, '*'));
  EXPECT_EQ(taken("STR", {Value(kNaN), Value(5)}).text(), "*****");
  EXPECT_EQ(taken("STR", {Value(-kInf)}).text(), std::string(10, '*'));
  EXPECT_EQ(taken("STR", {Value(1.25), Value(0), Value(40)}).text(), "         1.250000000000000");
  EXPECT_EQ(taken("SPACE", {Value(kText)}).text(), at_limit);
  EXPECT_EQ(taken("SPACE", {Value(-3e9 / 2)}).text(), "");
  EXPECT_EQ(taken("REPLICATE", {Value("ab"), Value(kText / 2)}).text().size(), rt::kTextLimit);
  EXPECT_TRUE(refused("REPLICATE", {Value("ab"), Value(kText / 2 + 1)}));
  EXPECT_EQ(taken("REPLICATE", {Value(""), Value(2147483647.0)}).text(), "");
  EXPECT_EQ(taken("REPLICATE", {Value("ab"), Value(-2147483648.0)}).text(), "");
  EXPECT_EQ(taken("MEMOLINE", {Value("a"), Value(kText)}).text(), "a" + std::string(rt::kTextLimit - 1, ' '));
  EXPECT_EQ(taken("MEMOLINE", {Value("a"), Value(3), Value(2147483647.0)}).text(), "");
  EXPECT_EQ(taken("MLCOUNT", {Value("abc"), Value(kText)}).number(), 1);
  // a replacement that grows the text: up to the limit and no further
  Value a1024 = taken("REPLICATE", {Value("a"), Value(1024)});
  Value b1024 = taken("REPLICATE", {Value("b"), Value(1024)});
  Value b1025 = taken("REPLICATE", {Value("b"), Value(1025)});
  EXPECT_EQ(taken("STRTRAN", {a1024, Value("a"), b1024}).text().size(), rt::kTextLimit);
  EXPECT_TRUE(refused("STRTRAN", {a1024, Value("a"), b1025}));
  // counts that only pick stay as they were
  EXPECT_EQ(taken("SUBSTR", {Value("abcdef"), Value(-2147483648.0)}).text(), "abcdef");
  EXPECT_EQ(taken("SUBSTR", {Value("abcdef"), Value(2147483647.0)}).text(), "");
  EXPECT_EQ(taken("SUBSTR", {Value("abcdef"), Value(2), Value(2147483647.0)}).text(), "bcdef");
  EXPECT_EQ(taken("LEFT", {Value("abc"), Value(2147483647.0)}).text(), "abc");
  EXPECT_EQ(taken("RIGHT", {Value("abc"), Value(2147483647.0)}).text(), "abc");
  EXPECT_EQ(taken("STRTRAN", {Value("aaa"), Value("a"), Value("b"), Value(2), Value(2147483647.0)}).text(), "abb");
  EXPECT_EQ(taken("CHR", {Value(256 + 65)}).text(), "A");
  EXPECT_EQ(taken("CHR", {Value(-191)}).text(), "A");
  EXPECT_EQ(taken("CHR", {Value(65.9)}).text(), "A");
  // an array as long as the limit allows
  Value arr = Value::array(0);
  taken("ASIZE", {arr, Value(static_cast<double>(rt::kArrayLimit))});
  EXPECT_EQ(arr.items().size(), rt::kArrayLimit);
  EXPECT_TRUE(refused("ASIZE", {arr, Value(static_cast<double>(rt::kArrayLimit) + 1)}));
  EXPECT_EQ(arr.items().size(), rt::kArrayLimit);
  EXPECT_EQ(taken("ASCAN", {arr, Value(), Value(2147483647.0), Value(2147483647.0)}).number(), 0);
}

// The first reproducers: each of these read past a buffer or asked for
// gigabytes.
TEST_F(Bounds, HostileWidthsAndCountsByName) {
  EXPECT_TRUE(refused("STR", {Value(1), Value(2e9)}));
  EXPECT_TRUE(refused("STR", {Value(1), Value(kText + 1)}));
  EXPECT_TRUE(refused("MEMOLINE", {Value("a"), Value(2666666666666.0)}));
  EXPECT_TRUE(refused("MEMOLINE", {Value("a"), Value(2e9)}));
  EXPECT_TRUE(refused("SPACE", {Value(3e9)}));
  EXPECT_TRUE(refused("SPACE", {Value(2e9)}));
  EXPECT_TRUE(refused("REPLICATE", {Value("ab"), Value(2e9)}));
  EXPECT_TRUE(refused("FREADSTR", {Value(1), Value(2e9)}));
  EXPECT_TRUE(refused("ASIZE", {Value::array(0), Value(2e9)}));
}

TEST(WholeNumbers, CutTowardZeroWithinThirtyTwoBits) {
  struct Case {
    double n;
    bool holds;
    int32_t want;
  } cases[] = {
      {0, true, 0},
      {-0.0, true, 0},
      {2.9, true, 2},
      {-2.9, true, -2},
      {2147483647.0, true, 2147483647},
      {2147483647.9, true, 2147483647},
      {-2147483648.0, true, -2147483647 - 1},
      {-2147483648.9, true, -2147483647 - 1},
      {2147483648.0, false, 0},
      {-2147483649.0, false, 0},
      {1e20, false, 0},
      {kNaN, false, 0},
      {kInf, false, 0},
      {-kInf, false, 0},
  };
  for (const Case& c : cases) {
    std::optional<int32_t> got = rtl::whole_number(c.n);
    ASSERT_EQ(got.has_value(), c.holds) << c.n;
    if (c.holds) { EXPECT_EQ(*got, c.want) << c.n; }
  }
}

TEST(Dates, DaysAddedStayInTheCalendar) {
  rt::Date d = rtl::date_from_ymd(2024, 3, 7);
  struct Case {
    rt::Date date;
    double days;
    int32_t want;  // 0: none
  } cases[] = {
      {d, 1, d.day + 1},
      {d, -1, d.day - 1},
      {d, 1.9, d.day + 1},
      {d, -1.9, d.day - 1},
      {d, 0, d.day},
      {rtl::date_from_ymd(9999, 12, 30), 1, rtl::kLastDay},
      {rtl::date_from_ymd(9999, 12, 31), 1, 0},
      {rtl::date_from_ymd(1, 1, 2), -1, rtl::kFirstDay},
      {rtl::date_from_ymd(1, 1, 1), -1, 0},
      {d, 1e20, 0},
      {d, -2147483648.0, 0},
      {d, 4294967296.0, 0},
      {d, kNaN, 0},
      {d, kInf, 0},
      {d, -kInf, 0},
      {rt::Date{}, 5, 0},
  };
  for (const Case& c : cases) {
    std::optional<rt::Date> got = rtl::add_days(c.date, c.days);
    EXPECT_EQ(got ? got->day : 0, c.want) << c.date.day << " + " << c.days;
  }
  EXPECT_EQ(rtl::ymd_of(rt::Date{rtl::kFirstDay}).year, 1);
  EXPECT_EQ(rtl::ymd_of(rt::Date{rtl::kLastDay}).year, 9999);
}

TEST(Texts, NumberToTextAnyWidth) {
  // every width up to well past the digits a double can have
  for (int width = 1; width <= 700; width += 7) {
    std::string s = rtl::number_to_text(-123.456, width, 2);
    ASSERT_EQ(s.size(), static_cast<size_t>(width));
    if (width >= 7) EXPECT_EQ(s.substr(s.size() - 7), "-123.46");
    else EXPECT_EQ(s, std::string(static_cast<size_t>(width), '*'));
  }
  // the widest number a double holds: 309 digits and the sign
  std::string widest = rtl::number_to_text(-1.7e308, 330, 0);
  EXPECT_EQ(widest.substr(0, 20), std::string(20, ' '));
  EXPECT_EQ(widest.substr(20, 2), "-1");
  EXPECT_EQ(widest.find_first_not_of("0123456789", 21), std::string::npos);
  EXPECT_EQ(rtl::number_to_text(-1.7e308, 309, 0), std::string(309, '*'));
}

}  // namespace
