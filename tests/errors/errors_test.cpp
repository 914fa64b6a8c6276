// The error handler, the HTML error log and the step mapper, through their
// registered names where code texts and the window kit call them by name.
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "errors/errors.h"
#include "framework/core/framework.h"
#include "platform/expr/expr.h"
#include "platform/kit/kit_system.h"
#include "platform/rtl/dates.h"
#include "platform/runtime/callstack.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/process.h"
#include "platform/runtime/variables.h"
#include "platform/table/table.h"

namespace {

namespace fs = std::filesystem;
using rt::Value;

const std::string kCrLf = "\r\n";
// The address is the key that joins a code text to its base line, goal and steps. The same text
// has to go to each registration, or the mapper finds no entry for the main-window procedure.
const std::string kMainAddress = "Circuits\\Main\\Main\\Main";

// One call of the box handler. The fixture appends them as they come, so the position in the list
// is the order in which the boxes were shown.
struct Box {
  kit::BoxKind kind;
  std::string text;
  std::string title;
};


// Binary mode keeps CR LF as two characters, which the byte-for-byte comparisons rely on. A file
// that cannot be opened reads as an empty string, so tests that expect no log ask fs::exists
// instead.
std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Wraps an error as an object value, so that a procedure such as ERRORMESSAGE can be called with
// it directly, without raising it and ending the process.
Value error_value(rt::ErrorObject e) {
  return Value(rt::ObjectRef(std::make_shared<rt::ErrorObject>(std::move(e))));
}

// A table driver's open failure of a missing file.
rt::ErrorObject missing_table() {
  // The system code 2 is what makes this failure fatal: an open failure with candefault set and
  // code 32 is answered with false instead (see RecoveryCasesAnswerWithoutReport). The code also
  // shows up in the report as "(DOS Error 2)".
  rt::ErrorObject e;
  e.gencode = rt::kErrOpen;
  e.oscode = 2;
  e.candefault = true;
  e.subsystem = Value("DBFDRV");
  e.subcode = Value(1001);
  e.description = Value("Open error");
  e.filename = "mydata.dbf";
  e.operation = "USE";
  return e;
}

// Calls a procedure of the framework by name, as code texts do.
void fw_call(const char* name, std::initializer_list<Value> args = {}) {
  rt::call(name, rt::Args(rt::ValueList(args)));
}

// The framework's code registry and step map as the letters register fills
// them: QV_ON, the base line, the goal and (a few of) the steps, then MAIN's
// server and its two code texts.
void define_letters_step_map() {
  fw_call("QV_ON");
  fw_call("QV_ESARES", {kMainAddress, 53});
  fw_call("QV_ESAGOAL", {kMainAddress, "Main"});
  for (auto [text, first, last] : std::initializer_list<std::tuple<const char*, int, int>>{
           {"The First Step", 0, 0},
           {"Call Procedure datesettings", 1, 1},
           {"Public variables", 0, 0},
           {"win1.Maximize ( )", 73, 73},
           {"Right-To-Left, Window 'Win1'", 74, 76},
           {"Activate window", 77, 78},
           {"Procedures", 79, 80},
       })
    fw_call("QV_ESASTEP", {kMainAddress, text, first, last});
  fw_call("QV_NEWSERVER", {"Server1", "Slave", "000"});
  fw_call("QV_NEWR", {"WIN32EVENTS()", "WIN32EVENTS"});
  // The mapper finds an address by the procedure's name followed by "()". This entry leads from
  // the stack level R3367408220_1 to kMainAddress; WIN32EVENTS has an entry too, but its address
  // has no goal or base line, so it maps to an empty text.
  fw_call("QV_NEWR", {"R3367408220_1()", kMainAddress});
}

const std::string kMainWindowLine =
    "Called From:  Goal: Main Step: Activate window Resistance: Circuits\\Main\\Main\\Main "
    "Line: 77 ( R3367408220_1() , 130 ) \r\n";

// Sends failures through the real handler, but records the boxes and turns the end of the process
// into an exception. Handler, box hook, log path and table state belong to the process, not to the
// object, so SetUp has to set them and TearDown has to undo them for the next test.
class ErrorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    errors::install();
    fw::install();
    // From here on the end of the process arrives as a thrown rt::ProcessEnded. Without this a
    // fatal failure would end the test program itself.
    rt::end_by_exception();
    // The box is recorded before on_box runs, so a callback may already look at it. The handler
    // holds this fixture's address, which is why TearDown replaces it before the object goes away.
    kit::set_box_handler([this](kit::BoxKind k, const std::string& text, const std::string& title) {
      boxes.push_back({k, text, title});
      if (on_box) on_box();
    });
    kit::global_slot(kit::kSlotErrorLogging) = Value(true);
    errors::set_show_detail(true);
    table::set_network_error(false);
    folder = fs::temp_directory_path() /
             ("lr_errors_" + std::to_string(std::time(nullptr)) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The name holds the time in seconds only, so a quick second run of the same test can meet a
    // folder left by the first. Removing it first makes sure that no old log is appended to.
    fs::remove_all(folder);
    fs::create_directories(folder);
    log = folder / "ErrorLog.htm";
    // ERRORSYS fills in the default log path, so the test's own path has to be set after it; the
    // other way round, entries could land beside the test program.
    rt::call("ERRORSYS");
    rt::call("_SETERRORLOGFILE", {Value(log.string())});
  }
  void TearDown() override {
    rt::set_error_handler(Value());
    rt::set_end_hook({});
    kit::set_box_handler({});
    rt::clear_publics();
    errors::set_show_detail(true);
    // The log writes its dates in the current format. A test that changes it must not pass it on,
    // since others expect the two-digit year in today("%m/%d/%y").
    rtl::set_date_format("mm/dd/yy");
    // Tables are closed before the folder is removed, because Windows does not delete a file that
    // is still held open.
    table::close_all();
    fs::remove_all(folder);
  }

  // Raises the error inside the procedure `inner` (line inner_line) called by
  // the main-window procedure at line 130; the process must end.
  rt::ProcessEnded fail(rt::ErrorObject e, std::string inner = "OPENDB", int inner_line = 581) {
    // The two guards give the report a known call stack, listed from the inside out: first the
    // inner procedure, then the main window. Both levels are taken off again when the exception
    // leaves this function.
    rt::FrameGuard main("R3367408220_1", 130);
    rt::FrameGuard handler(std::move(inner), inner_line);
    try {
      rt::raise(std::move(e));
    } catch (const rt::ProcessEnded& end) {
      return end;
    }
    ADD_FAILURE() << "the process did not end";
    // Reached only when raise came back. The code -1 also fails the callers' checks for code 0.
    return {-1, rt::EndKind::Orderly};
  }

  std::vector<Box> boxes;
  std::function<void()> on_box;  // runs while a box shows
  fs::path folder;
  fs::path log;
};

// --- the log file's bytes

std::string head() {
  // The title brings its own "<br>" and is written twice, once in TITLE and once in H1. This text
  // is expected once per file, however many entries follow.
  std::string title = "Runtime Errorlog File<br>";
  return "<HTML><HEAD><TITLE>" + title + "</TITLE></HEAD>" + std::string(errors::kStyleBlock) +
         "<BODY>" + kCrLf + "<H1 Align=Center>" + title + "</H1><BR>" + kCrLf + "<HR>" + kCrLf;
}

// Today's date as strftime writes it with the format given.
std::string today(const char* format) {
  std::time_t t = std::time(nullptr);
  char buf[32];
  std::strftime(buf, sizeof buf, format, std::localtime(&t));
  return buf;
}

// Checks the log's date lines (the dates given, in order, and a time of day)
// and replaces each by "DATE LINE".
std::string with_date_lines_checked(std::string text, std::vector<std::string> dates) {
  // The pattern covers the whole line with its CR LF and accepts only times from 00:00:00 to
  // 23:59:59. A line with any other time is not replaced, so it stays in the text and the count at
  // the end is short.
  std::regex date_line("<p class=\"updated\">Date: ([0-9/]+)  Time: "
                       "([01]\\d|2[0-3]):[0-5]\\d:[0-5]\\d<BR>\r\n");
  std::string out;
  std::smatch m;
  size_t n = 0;
  while (std::regex_search(text, m, date_line)) {
    // EXPECT_LT does not stop the test, so the check that follows is needed to keep a surplus date
    // line from reading past the end of the list.
    EXPECT_LT(n, dates.size());
    if (n < dates.size()) {
      EXPECT_EQ(m[1].str(), dates[n]);
    }
    ++n;
    // The part before the match must be copied out before text is assigned, because the match
    // refers to positions inside text. The next search then starts behind the line just handled.
    out += m.prefix().str() + "DATE LINE\r\n";
    text = m.suffix().str();
  }
  EXPECT_EQ(n, dates.size());
  return out + text;
}

// head() builds its expectation from the same constant, so the log comparisons would follow any
// change to the style block without notice. The length and the two ends are pinned here instead.
TEST_F(ErrorsTest, StyleBlockIsOneLineOf402Characters) {
  EXPECT_EQ(errors::kStyleBlock.size(), 402u);
  EXPECT_EQ(errors::kStyleBlock.find('\n'), std::string_view::npos);
  EXPECT_TRUE(errors::kStyleBlock.starts_with("<style> body{ font-family: sans-serif;"));
  EXPECT_TRUE(errors::kStyleBlock.ends_with("text-decoration: none;}</style>"));
}

TEST_F(ErrorsTest, FirstAndSecondFatalFailureWriteTheLogByteForByte) {
  define_letters_step_map();
  const std::string entry1 =
      "DATE LINE\r\n"
      "Error DBFDRV/1001  Open error: mydata.dbf (DOS Error 2)</p><BR>\r\n"
      "Error Details:\r\n<BR>\r\n"
      "<BR>\r\n" +                       // OPENDB: no code text of its own
      kMainWindowLine + "<BR>\r\n" +     // the main-window procedure
      "<HR>\r\n</BODY></HTML>";

  rt::ProcessEnded end = fail(missing_table());
  // Even a fatal failure ends with code 0, so a caller cannot tell it from a normal end by the
  // exit code.
  EXPECT_EQ(end.code, 0);
  EXPECT_EQ(end.kind, rt::EndKind::Immediate);
  // the run-time's default date format: month/day/year, two-digit year
  EXPECT_EQ(with_date_lines_checked(read_file(log), {today("%m/%d/%y")}), head() + entry1);

  // the second entry follows the first one's end tags; no second head. Its
  // date is written in the format the register sets before its first window.
  rtl::set_date_format("yyyy/mm/dd");
  // This error carries no system code, so its line has no "(DOS Error ...)" part. DOFILTER has no
  // code text registered, which gives the empty detail line before the main window's.
  rt::ErrorObject e = rt::make_error(rt::kErrNoVariable, "Variable does not exist", "MYSE");
  fail(e, "DOFILTER", 920);
  const std::string entry2 =
      "DATE LINE\r\n"
      "Error RUNTIME/1014  Variable does not exist: MYSE</p><BR>\r\n"
      "Error Details:\r\n<BR>\r\n"
      "<BR>\r\n" +
      kMainWindowLine + "<BR>\r\n" + "<HR>\r\n</BODY></HTML>";
  EXPECT_EQ(with_date_lines_checked(read_file(log), {today("%m/%d/%y"), today("%Y/%m/%d")}),
            head() + entry1 + entry2);
  ASSERT_EQ(boxes.size(), 2u);
}

TEST_F(ErrorsTest, LogLinesLoseTrailingBlanksOnly) {
  int h = rt::call("HTML_ERRORLOG").number();
  ASSERT_GT(h, 0);
  // Only spaces at the very end go: "tab\t " keeps its tab, and a text ending in CR LF keeps both
  // characters and still gets "<BR>" and a line end. Three spaces come out like the empty text.
  for (const char* text : {"blanks   ", "tab\t ", "ends with CR LF\r\n", "", "   "})
    rt::call("HTML_LINETEXT", {Value(h), Value(text)});
  rt::call("HTML_LINE", {Value(h)});
  rt::call("HTML_END", {Value(h)});
  EXPECT_EQ(read_file(log), head() +
                                "blanks<BR>\r\n"
                                "tab\t<BR>\r\n"
                                "ends with CR LF\r\n<BR>\r\n"
                                "<BR>\r\n"
                                "<BR>\r\n"
                                "<HR>\r\n</BODY></HTML>");
}

TEST_F(ErrorsTest, WritersIgnoreHandlesThatAreNoOpenFile) {
  int h = rt::call("HTML_ERRORLOG").number();
  ASSERT_GT(h, 0);
  std::string before = read_file(log);
  // Covers the -1 that HTML_ERRORLOG answers when logging is off, zero, and a number that was not
  // handed out here. The writers must pass over them quietly, since a failure inside the error
  // report would raise another error.
  for (int bad : {-1, 0, h + 100}) {
    rt::call("HTML_LINETEXT", {Value(bad), Value("x")});
    rt::call("HTML_LINE", {Value(bad)});
    rt::call("HTML_END", {Value(bad)});
  }
  // With the good handle the closing tags are the one thing added after the head, which shows that
  // none of the calls before wrote to the open log.
  rt::call("HTML_END", {Value(h)});
  EXPECT_EQ(read_file(log), before + "</BODY></HTML>");
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ErrorsTest, LoggingOffCreatesAndWritesNothing) {
  kit::global_slot(kit::kSlotErrorLogging) = Value(false);
  EXPECT_EQ(rt::call("HTML_ERRORLOG").number(), -1);
  EXPECT_EQ(rt::call("HTML_INI", {Value(log.string()), Value("t")}).number(), -1);
  fail(missing_table());
  EXPECT_FALSE(fs::exists(log));
  ASSERT_EQ(boxes.size(), 1u);  // the error's own box still comes
  EXPECT_EQ(boxes[0].title, "Runtime Error");
}

TEST_F(ErrorsTest, UncreatableLogShowsItsBoxBeforeTheErrorsBox) {
  // The missing parent folder makes creating the file fail. This case is reported in a box of its
  // own, and the error's own report still follows it.
  std::string path = (folder / "no such folder" / "ErrorLog.htm").string();
  rt::call("_SETERRORLOGFILE", {Value(path)});
  rt::ProcessEnded end = fail(missing_table());
  EXPECT_EQ(end.code, 0);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].kind, kit::BoxKind::Stop);
  EXPECT_EQ(boxes[0].text, "Can`t open errorlog file " + path);
  EXPECT_EQ(boxes[0].title, "Error");
  EXPECT_EQ(boxes[1].title, "Runtime Error");
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(ErrorsTest, LogThatCannotBeOpenedIsSkippedSilently) {
  // Unlike a log that cannot be created, something already exists under this name, and opening it
  // fails. That case shows no box of its own, so only the error's box is expected.
  fs::create_directories(log);  // something is there, but no file to write
  fail(missing_table());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Runtime Error");
  EXPECT_TRUE(boxes[0].text.starts_with("Error DBFDRV/1001"));
}

// --- the log path

#ifdef _WIN32
TEST(DefaultLogPath, FolderInUpperCaseFileNameAsWritten) {
  struct Case {
    std::string module, path;
  } cases[] = {
      {"C:\\Program Files\\Letters\\letters.exe", "C:\\PROGRAM FILES\\LETTERS\\ErrorLog.htm"},
      {"Z:\\work\\Reg\\sub\\letters.exe", "Z:\\WORK\\REG\\SUB\\ErrorLog.htm"},
      {"C:\\letters.exe", "C:\\ErrorLog.htm"},
      {"letters.exe", "LE\\ErrorLog.htm"},  // no backslash: its first two characters
      {"/usr/bin/letters", "/U\\ErrorLog.htm"},
      {"C:\\\xC7\xE1\xD3\xCC\xE1\\x.exe", "C:\\\xC7\xE1\xD3\xCC\xE1\\ErrorLog.htm"},  // only a-z fold
  };
  for (const Case& c : cases) EXPECT_EQ(errors::default_log_path(c.module), c.path) << c.module;
  // only the first 249 characters of the program's path count
  std::string long_path = "C:\\" + std::string(240, 'a') + "\\bbbbbbbbbbbbbbb\\x.exe";
  // "C:\" and the 240 letters are 243 characters, the backslash is number 244, and the cut after
  // 249 leaves five of the b's. The last backslash left is the one behind the a's, so the b folder
  // drops out of the path.
  EXPECT_EQ(errors::default_log_path(long_path), "C:\\" + std::string(240, 'A') + "\\ErrorLog.htm");
}
#else
// The host build: the program's folder as it is, with the host's separator.
TEST(DefaultLogPath, TheProgramsFolderAsItIs) {
  struct Case {
    std::string module, path;
  } cases[] = {
      {"/usr/bin/letters", "/usr/bin/ErrorLog.htm"},
      {"/work/Reg/sub/letters", "/work/Reg/sub/ErrorLog.htm"},
      {"/letters", "/ErrorLog.htm"},
      {"letters", "ErrorLog.htm"},  // no folder: the current one
      {"/w/C:\\x\\letters.exe", "/w/ErrorLog.htm"},  // a backslash is part of a name
  };
  for (const Case& c : cases) EXPECT_EQ(errors::default_log_path(c.module), c.path) << c.module;
}
#endif

TEST_F(ErrorsTest, SetErrorLogFileTakesTheDefaultForBlanksAndAnyOtherTextUnchanged) {
  // A path is stored with its blanks as given; only a text that is empty or all spaces selects the
  // default.
  rt::call("_SETERRORLOGFILE", {Value(" x.htm ")});
  EXPECT_EQ(kit::global_slot(kit::kSlotErrorLogPath).text(), " x.htm ");
  rt::call("_SETERRORLOGFILE", {Value("")});
  std::string default_path = kit::global_slot(kit::kSlotErrorLogPath).text();
#ifdef _WIN32
  EXPECT_TRUE(default_path.ends_with("\\ErrorLog.htm")) << default_path;
#else
  // beside the test program, in the build folder
  EXPECT_EQ(fs::path(default_path), fs::read_symlink("/proc/self/exe").parent_path() / "ErrorLog.htm");
#endif
  rt::call("_SETERRORLOGFILE", {Value(" \t")});  // a tab is no blank
  EXPECT_EQ(kit::global_slot(kit::kSlotErrorLogPath).text(), " \t");
  rt::call("_SETERRORLOGFILE", {Value("   ")});
  EXPECT_EQ(kit::global_slot(kit::kSlotErrorLogPath).text(), default_path);
  // ERRORSYS sets it through the kit's initialisation
  kit::global_slot(kit::kSlotErrorLogPath) = Value("");
  // The slot was emptied just before, so the default found afterwards can only come from this
  // call.
  rt::call("ERRORSYS");
  EXPECT_EQ(kit::global_slot(kit::kSlotErrorLogPath).text(), default_path);
}

// --- the handler

TEST_F(ErrorsTest, HandlerBlockCallsDeferrorByNameAndAnswersWithItsResult) {
  std::string level1;
  // Stands in for the real handler procedure. The error object comes as the first argument, so 7
  // shows that it arrived; level 1 of the call stack is the block that made the call.
  rt::register_procedure("DEFERROR", [&](rt::Args& a) {
    level1 = rt::frame_name(1);
    return Value(a[1].is_object() ? 7 : -7);
  });
  EXPECT_EQ(rt::raise(rt::make_error(rt::kErrBound, "Bound error")).number(), 7);
  EXPECT_EQ(level1, "(b)ERRORSYS");
}

// The handler's answer becomes the result of raise. Division by zero gives 0 whatever the system
// code or default flag; a refused open (code 32) or append lock with candefault gives false and
// sets the network error flag. No try is needed here: a case that turned fatal would throw out of
// the test and fail it.
TEST_F(ErrorsTest, RecoveryCasesAnswerWithoutReport) {
  struct Case {
    int gencode, oscode;
    bool candefault;
    Value answer;
    bool network_error;
  } cases[] = {
      {rt::kErrZeroDiv, 0, false, Value(0), false},
      {rt::kErrZeroDiv, 5, true, Value(0), false},
      {rt::kErrOpen, 32, true, Value(false), true},
      {rt::kErrAppendLock, 0, true, Value(false), true},
      {rt::kErrAppendLock, 33, true, Value(false), true},
  };
  for (const Case& c : cases) {
    // The flag would otherwise stay set from the case before and hide one that fails to set it.
    table::set_network_error(false);
    rt::ErrorObject e = rt::make_error(c.gencode, "x");
    e.oscode = c.oscode;
    e.candefault = c.candefault;
    Value answer = rt::raise(e);
    // The type is compared as well, so that a numeric 0 cannot pass for a logical false.
    EXPECT_EQ(answer.type(), c.answer.type()) << c.gencode;
    EXPECT_EQ(answer.number(), c.answer.number()) << c.gencode;
    EXPECT_EQ(answer.logical(), c.answer.logical()) << c.gencode;
    EXPECT_EQ(table::network_error(), c.network_error) << c.gencode;
  }
  EXPECT_TRUE(boxes.empty());
  EXPECT_FALSE(fs::exists(log));
}

// Each case differs from a recovered one in a single point: another system code, no default
// allowed, or a plain lock instead of an append lock. The box count at the end shows that each was
// reported once.
TEST_F(ErrorsTest, NearMissesOfTheRecoveryCasesAreFatal) {
  struct Case {
    int gencode, oscode;
    bool candefault;
  } cases[] = {
      {rt::kErrOpen, 2, true},         // a missing table
      {rt::kErrOpen, 32, false},       // held by another process, no default
      {rt::kErrAppendLock, 0, false},  // append lock refused, no default
      {rt::kErrLock, 0, true},
  };
  for (const Case& c : cases) {
    rt::ErrorObject e = rt::make_error(c.gencode, "x");
    e.oscode = c.oscode;
    e.candefault = c.candefault;
    EXPECT_EQ(fail(e).code, 0);
    EXPECT_FALSE(table::network_error());
  }
  EXPECT_EQ(boxes.size(), std::size(cases));
}

TEST_F(ErrorsTest, MessageShapes) {
  struct Case {
    int severity;
    Value subsystem, subcode, description;
    std::string filename, operation, message;
  } cases[] = {
      {2, Value("DBFDRV"), Value(1001), Value("Open error"), "mydata.dbf", "USE",
       "Error DBFDRV/1001  Open error: mydata.dbf"},
      {2, Value("RUNTIME"), Value(1005), Value("Division by zero"), "", "/",
       "Error RUNTIME/1005  Division by zero: /"},
      {3, Value("RUNTIME"), Value(1014), Value("Variable does not exist"), "", "",
       "Error RUNTIME/1014  Variable does not exist"},
      {1, Value("CONSOLE"), Value(-3), Value(""), "", "", "Warning CONSOLE/-3  "},
      {0, Value(), Value("x"), Value("No kinds"), "", "OP", "Warning ???" "/???  No kinds: OP"},
      {2, Value(12), Value(), Value(5), "f.dbf", "", "Error ???" "/???: f.dbf"},
  };
  for (const Case& c : cases) {
    rt::ErrorObject e;
    e.severity = c.severity;
    e.subsystem = c.subsystem;
    e.subcode = c.subcode;
    e.description = c.description;
    e.filename = c.filename;
    e.operation = c.operation;
    EXPECT_EQ(rt::call("ERRORMESSAGE", {error_value(e)}).text(), c.message);
  }
}

TEST_F(ErrorsTest, StopBoxShowsTheFullTextWhileShowDetailIsOn) {
  define_letters_step_map();
  fail(missing_table());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].kind, kit::BoxKind::Stop);
  EXPECT_EQ(boxes[0].title, "Runtime Error");
  // The box has no HTML tags and no line for OPENDB: a level that maps to an empty text adds
  // nothing here, while in the log it still gets a "<BR>" line.
  EXPECT_EQ(boxes[0].text,
            "Error DBFDRV/1001  Open error: mydata.dbf (DOS Error 2)\r\n\r\nError Details:\r\n" +
                kMainWindowLine);
}

TEST_F(ErrorsTest, StopBoxShowsOnlyTheMessageWhileShowDetailIsOff) {
  EXPECT_TRUE(rt::call("_LSHOWDETAILERROR").logical());
  EXPECT_TRUE(rt::call("_LSHOWDETAILERROR").logical());  // unchanged by the query
  // Setting the switch answers with the value it had before, hence true here and false from the
  // query after it.
  EXPECT_TRUE(rt::call("_LSHOWDETAILERROR", {Value(false)}).logical());
  EXPECT_FALSE(rt::call("_LSHOWDETAILERROR").logical());
  define_letters_step_map();
  fail(missing_table());
  ASSERT_EQ(boxes.size(), 1u);
  // With details off the "(DOS Error 2)" part goes too, not just the list of levels.
  EXPECT_EQ(boxes[0].text, "Error DBFDRV/1001  Open error: mydata.dbf");
  // the log still holds the whole entry
  EXPECT_NE(read_file(log).find(kMainWindowLine), std::string::npos);
}

TEST_F(ErrorsTest, ShowErrorWithoutAnErrorObjectShowsItsText) {
  rt::call("_LSHOWDETAILERROR", {Value(false)});
  try {
    rt::call("SHOWERROR", {Value("The kit's own report")});
    ADD_FAILURE() << "SHOWERROR returned";
  } catch (const rt::ProcessEnded& end) {
    EXPECT_EQ(end.code, 0);
    EXPECT_EQ(end.kind, rt::EndKind::Immediate);
  }
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "The kit's own report");
  EXPECT_EQ(boxes[0].title, "Runtime Error");
}

TEST_F(ErrorsTest, FailureBeforeQvOnReportsEmptyDetailLines) {
  // no code registry, no step map: every level writes an empty line
  rt::ErrorObject e = rt::make_error(rt::kErrNoFunction, "Undefined function", "QV_ONX");
  // The report has to work before the framework's tables exist. Both levels map to empty texts:
  // two "<BR>" lines in the log, nothing after "Error Details:" in the box.
  rt::ProcessEnded end = fail(e, "LETTERSINIT", 3);
  EXPECT_EQ(end.code, 0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            "Error RUNTIME/1012  Undefined function: QV_ONX\r\n\r\nError Details:\r\n");
  EXPECT_EQ(with_date_lines_checked(read_file(log), {today("%m/%d/%y")}),
            head() +
                "DATE LINE\r\n"
                "Error RUNTIME/1012  Undefined function: QV_ONX</p><BR>\r\n"
                "Error Details:\r\n<BR>\r\n"
                "<BR>\r\n<BR>\r\n"
                "<HR>\r\n</BODY></HTML>");
}

TEST_F(ErrorsTest, WarningIsFatalToo) {
  rt::ErrorObject e = rt::make_error(rt::kErrArgument, "Argument error", "+");
  e.severity = 1;
  fail(e);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].text.starts_with("Warning RUNTIME/1001  Argument error: +\r\n")) << boxes[0].text;
}

// --- failures of the expression language

TEST_F(ErrorsTest, DivisionByZeroInAnExpressionYieldsZero) {
  expr::register_library();
  // The handler's answer 0 takes the place of the quotient and the evaluation goes on: 10 / 0
  // gives 0, and 0 + 1 gives 1.
  EXPECT_EQ(expr::evaluate("10 / 0 + 1").number(), 1);
  EXPECT_TRUE(boxes.empty());
  EXPECT_FALSE(fs::exists(log));
}

TEST_F(ErrorsTest, UndefinedFunctionInACodeTextIsFatal) {
  expr::register_library();
  define_letters_step_map();
  rt::FrameGuard main("R3367408220_1", 130);
  try {
    expr::evaluate("NOSUCHPROC()");
    ADD_FAILURE() << "the evaluation went on";
  } catch (const rt::ProcessEnded& end) {
    EXPECT_EQ(end.code, 0);
  }
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].text.starts_with("Error RUNTIME/1012  ")) << boxes[0].text;
  EXPECT_NE(boxes[0].text.find("NOSUCHPROC"), std::string::npos) << boxes[0].text;
  // The main window is the outermost level and so comes last. The evaluator's own levels inside it
  // must not add any text after it.
  EXPECT_TRUE(boxes[0].text.ends_with(kMainWindowLine)) << boxes[0].text;
}

// Calls nested without end are fatal like any other failure: one stop box
// and one log entry with the message and a line for every level (empty ones
// but the main window's), and the levels unwound with the end.
TEST_F(ErrorsTest, CallsNestedTooDeepAreFatal) {
  expr::register_library();
  define_letters_step_map();
  fw_call("QV_NEWR", {"QV_CALLR('SELF')", "SELF"});
  fw_call("QV_NEWR", {"QV_CALLR('B')", "A"});
  fw_call("QV_NEWR", {"QV_CALLR('A')", "B"});
  fw_call("QV_NEWR", {"EVAL({|| QV_CALLR('C')})", "C"});
  const std::string message =
      "Error RUNTIME/1043  Calls nested too deep: " + std::to_string(rt::kCallLimit) + " levels: ";
  // Four ways to recurse without end: a block that evaluates itself through a variable, a code
  // text that calls itself, two that call each other, and one that calls itself from inside a
  // block.
  const char* texts[] = {"(b := {|| EVAL(b)}, EVAL(b))", "QV_CALLR('SELF')", "QV_CALLR('A')", "QV_CALLR('C')"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    // The boxes are cleared for each text, but the log keeps growing, so its entries are counted
    // after the loop.
    boxes.clear();
    {
      rt::FrameGuard main("R3367408220_1", 130);
      try {
        expr::evaluate(text);
        ADD_FAILURE() << "the evaluation went on";
      } catch (const rt::ProcessEnded& end) { EXPECT_EQ(end.code, 0); }
    }
    // The inner scope has already dropped the main window's guard, so a depth other than 0 means
    // that the exception left levels behind.
    EXPECT_EQ(rt::call_depth(), 0u);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Runtime Error");
    EXPECT_TRUE(boxes[0].text.starts_with(message)) << boxes[0].text.substr(0, 200);
    EXPECT_TRUE(boxes[0].text.ends_with("Error Details:" + kCrLf + kMainWindowLine)) << boxes[0].text.substr(0, 200);
  }
  std::string entries = read_file(log);
  size_t found = 0;
  for (size_t at = entries.find(message); at != std::string::npos; at = entries.find(message, at + 1)) ++found;
  EXPECT_EQ(found, std::size(texts));
  // an empty log line for each level inside the main window's
  EXPECT_GE(std::count(entries.begin(), entries.end(), '\n'), std::ptrdiff_t(rt::kCallLimit * std::size(texts)));
}

// --- failures of the table engine

TEST_F(ErrorsTest, TablesAreClosedBeforeTheStopBox) {
  std::string path = (folder / "mydata.dbf").string();
  ASSERT_TRUE(table::create(path, {{"LETNUM", 'C', 10}}));
  ASSERT_TRUE(table::open(path, table::Share::Exclusive));
  ASSERT_TRUE(table::is_open());
  // Starts as true, so the test also fails when no box is shown and the callback does not run.
  bool open_while_shown = true;
  on_box = [&] { open_while_shown = table::is_open(); };
  fail(rt::make_error(rt::kErrNoVariable, "Variable does not exist", "VLETNUM"));
  EXPECT_FALSE(open_while_shown);
}

TEST_F(ErrorsTest, OpeningAMissingTableIsFatalWithTheSystemsCode) {
  std::string path = (folder / "missing.dbf").string();
  {
    rt::FrameGuard opendb("OPENDB", 581);
    try {
      // Here the table engine raises the failure itself, so the test also checks that the system's
      // code 2 for a missing file gets into the report.
      table::open(path, table::Share::Exclusive);
      ADD_FAILURE() << "the open went on";
    } catch (const rt::ProcessEnded& end) {
      EXPECT_EQ(end.code, 0);
    }
  }
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find(" (DOS Error 2)\r\n\r\nError Details:\r\n"), std::string::npos)
      << boxes[0].text;
  EXPECT_NE(boxes[0].text.find("missing.dbf"), std::string::npos) << boxes[0].text;
  EXPECT_FALSE(table::network_error());
}

TEST_F(ErrorsTest, TableHeldElsewhereIsNotOpenedQuietly) {
  std::string path = (folder / "mydata.dbf").string();
  ASSERT_TRUE(table::create(path, {{"LETNUM", 'C', 10}}));
  // This open holds the file exclusively, so the next one is refused. It must answer false with
  // the network error flag set, and leave neither box nor log entry.
  ASSERT_TRUE(table::open(path, table::Share::Exclusive, "FIRST", true));
  EXPECT_FALSE(table::open(path, table::Share::Exclusive, "SECOND", true));
  EXPECT_TRUE(table::network_error());
  EXPECT_TRUE(boxes.empty());
  EXPECT_FALSE(fs::exists(log));
}

// --- the step mapper

TEST_F(ErrorsTest, StepMapperShapes) {
  define_letters_step_map();
  // besides the letters register's: code texts of every other shape, some
  // registered by a second server (whose index the mapper does not look at)
  fw_call("QV_NEWR", {"BASEONLY()", "Base Only"});
  fw_call("QV_NEWR", {"TWICE()", "First"});
  fw_call("QV_NEWSERVER", {"Server2", "Slave", "001"});
  fw_call("QV_NEWR", {"GOALONLY()", "Goal Only"});
  fw_call("QV_NEWR", {"TWICE()", "Second"});
  fw_call("QV_NEWR", {"NOTHING()", "Nothing"});
  fw_call("QV_ESAGOAL", {" goal only ", "G"});            // addresses match trimmed, any case
  fw_call("QV_ESAGOAL", {kMainAddress, "Second goal"});   // never used: the first decides
  fw_call("QV_ESARES", {"BASE ONLY", 10});
  fw_call("QV_ESARES", {"Second", 1});
  fw_call("QV_ESASTEP", {"base only", "never looked up", 0, 99});  // no goal: no step
  fw_call("QV_ESASTEP", {kMainAddress, "Overlapping, registered later", 77, 77});

  // Worked from the base lines: 54 - 53 = 1 and 17 - 10 = 7. A line outside the steps still gives
  // goal and resistance, even with a negative number (50 - 53 = -3). Without a base line the text
  // stops after the goal and has no CR LF. The name is looked up in any case but printed as given.
  struct Case {
    std::string procedure;
    double line;
    std::string result;
  } cases[] = {
      {"R3367408220_1", 130, kMainWindowLine},
      {"r3367408220_1", 130,
       "Called From:  Goal: Main Step: Activate window Resistance: Circuits\\Main\\Main\\Main "
       "Line: 77 ( r3367408220_1() , 130 ) \r\n"},
      {"R3367408220_1", 54,
       "Called From:  Goal: Main Step: Call Procedure datesettings Resistance: "
       "Circuits\\Main\\Main\\Main Line: 1 ( R3367408220_1() , 54 ) \r\n"},
      {"R3367408220_1", 53,  // relative line 0: the first heading step
       "Called From:  Goal: Main Step: The First Step Resistance: Circuits\\Main\\Main\\Main "
       "Line: 0 ( R3367408220_1() , 53 ) \r\n"},
      {"R3367408220_1", 50,  // below the base line: no step
       "Called From:  Goal: Main Resistance: Circuits\\Main\\Main\\Main Line: -3 ( "
       "R3367408220_1() , 50 ) \r\n"},
      {"R3367408220_1", 200,  // past every step
       "Called From:  Goal: Main Resistance: Circuits\\Main\\Main\\Main Line: 147 ( "
       "R3367408220_1() , 200 ) \r\n"},
      {"WIN32EVENTS", 1, ""},
      {"DOFILTER", 10, ""},
      {"(b)FINDLET", 310, ""},
      {"", 0, ""},
      {"GOALONLY", 5, "Called From:  Goal: G"},
      {"BASEONLY", 17, "Called From:  Resistance: Base Only Line: 7 ( BASEONLY() , 17 ) \r\n"},
      {"TWICE", 5, ""},  // the first entry decides, and its address has no base line
      {"NOTHING", 5, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rt::call("QV_ESMAP", {Value(c.procedure), Value(c.line)}).text(), c.result)
        << c.procedure << " " << c.line;
  }
}

TEST_F(ErrorsTest, StepMapperBeforeQvOnGivesEmptyTexts) {
  // An empty answer instead of a failure matters here: the error report asks the mapper for each
  // level, even when the failure comes before QV_ON.
  EXPECT_EQ(rt::call("QV_ESMAP", {Value("R3367408220_1"), Value(130)}).text(), "");
  // QV_ON's tables are empty; a code text without step-map entries maps to nothing
  fw_call("QV_ON");
  EXPECT_EQ(rt::call("QV_ESMAP", {Value("R3367408220_1"), Value(130)}).text(), "");
  fw_call("QV_NEWR", {"R3367408220_1()", kMainAddress});
  EXPECT_EQ(rt::call("QV_ESMAP", {Value("R3367408220_1"), Value(130)}).text(), "");
  EXPECT_TRUE(boxes.empty());
}

}  // namespace
