// The fuzz target's corpus (fixtures/fuzz: seeds and kept finds) run through
// the same harness: none may crash, read out of bounds or overflow (the host
// build runs under the sanitizers), and the files they make stay in the
// test's own folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/runtime/callstack.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/process.h"
#include "tests/platform/expr/fuzz/expr_input.h"

namespace {

namespace fs = std::filesystem;

std::string bytes_of(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct FuzzCorpus : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    std::random_device rd;
    dir = fs::temp_directory_path() / ("lr_expr_fuzz_" + std::to_string(rd()));
    fs::create_directories(dir);
    expr_fuzz::prepare(dir.string());
  }
  void TearDown() override {
    rt::set_end_hook({});
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  void run(const std::string& input) { expr_fuzz::run(reinterpret_cast<const uint8_t*>(input.data()), input.size()); }
};

TEST_F(FuzzCorpus, KeptInputsRunClean) {
  int files = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(LR_EXPR_FUZZ_CORPUS))) {
    SCOPED_TRACE(entry.path().string());
    run(bytes_of(entry.path()));
    EXPECT_TRUE(fs::is_empty(dir)) << "files left behind";
    EXPECT_TRUE(rt::error_handler().is_empty());
    ++files;
  }
  EXPECT_GT(files, 20);
}

// Files made by an input live in the harness's folder and go afterwards; a
// name with a folder part touches nothing.
TEST_F(FuzzCorpus, FilesStayInTheFolder) {
  fs::path outside = dir.parent_path() / (dir.filename().string() + "_outside.txt");
  std::string escape = "FCREATE('../" + outside.filename().string() + "')";
  run(escape);
  EXPECT_FALSE(fs::exists(outside));
  run("FCREATE('" + outside.string() + "')");
  EXPECT_FALSE(fs::exists(outside));

  // a file written and read back by one input, gone after it
  bool seen = false;
  rt::register_procedure("SEEN", [this, &seen](rt::Args& a) {
    seen = true;
    EXPECT_TRUE(fs::exists(dir / "a.txt"));
    EXPECT_EQ(a[1].text(), "hello");
    return rt::Value(true);
  });
  run("(h := FCREATE('a.txt'), FWRITE(h, 'hello'), FCLOSE(h), SEEN(MEMOREAD('a.txt')))");
  EXPECT_TRUE(seen);
  EXPECT_TRUE(fs::is_empty(dir));
  // handles left open are closed
  run("(FCREATE('b.txt'), FOPEN('b.txt'))");
  EXPECT_TRUE(fs::is_empty(dir));
}

// A block that calls itself ends the evaluation at the run-time's call
// limit, however many times each level calls it again, and by whatever way:
// EVAL, ASCAN's test, TYPE's text.
TEST_F(FuzzCorpus, SelfCallingBlocksEndTheEvaluationAtTheLimit) {
  size_t deepest = 0, calls = 0;
  rt::register_procedure("DEPTH", [&](rt::Args&) {
    deepest = std::max(deepest, rt::call_depth());
    ++calls;
    return rt::Value(true);
  });
  for (const char* text : {
           "(b := {|| DEPTH(), EVAL(b)}, EVAL(b))",
           "(b := {|| DEPTH(), EVAL(b), EVAL(b)}, EVAL(b))",
           "(b := {|| DEPTH(), ASCAN({1, 2}, b), .F.}, EVAL(b))",
           "(b := {|| DEPTH(), TYPE('EVAL(b)'), TYPE('EVAL(b)')}, EVAL(b))",
           "(b := {|x| DEPTH(), EVAL(b, {x}), EVAL(b, x)}, EVAL(b, 1))",
       }) {
    SCOPED_TRACE(text);
    deepest = calls = 0;
    run(text);
    EXPECT_GT(deepest, rt::kCallLimit / 4);
    EXPECT_LE(deepest, rt::kCallLimit);
    // one level after the other down to the limit, then the end
    EXPECT_LE(calls, rt::kCallLimit);
    EXPECT_EQ(rt::call_depth(), 0u);
  }
}

}  // namespace
