#include "tests/platform/expr/fuzz/expr_input.h"

#include <filesystem>
#include <map>
#include <string_view>
#include <vector>

#include "platform/expr/expr.h"
#include "platform/rtl/files.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/fields.h"
#include "platform/runtime/object.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/process.h"
#include "platform/runtime/text.h"
#include "platform/runtime/variables.h"

#if defined(__SANITIZE_ADDRESS__)
#define LR_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LR_LEAK_CHECK 1
#endif
#endif
#ifdef LR_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace expr_fuzz {

namespace {

using rt::Args;
using rt::Value;

// A value that refers to itself (an array holding itself, a block whose
// parameters hold it) is never freed: arrays and blocks are counted
// references. Such inputs are fine, so their memory is not checked for
// leaks.
struct LeakCheckOff {
#ifdef LR_LEAK_CHECK
  LeakCheckOff() { __lsan_disable(); }
  ~LeakCheckOff() { __lsan_enable(); }
#endif
};

// The letters table's kinds of fields, in the current work area.
class Fields final : public rt::FieldAccess {
 public:
  void reset() {
    m_fields = {{"LETNUM", Value("15/A      ")},
                {"LETTYPE", Value(1)},
                {"LETDATE", Value(rt::Date{2460377})},
                {"LETDONE", Value(false)},
                {"LETNOTES", Value("a note\r\nof two lines")}};
  }
  bool get(std::string_view alias, std::string_view name, Value& out) override {
    Value* f = find(alias, name);
    if (f) out = *f;
    return f != nullptr;
  }
  bool set(std::string_view alias, std::string_view name, const Value& v) override {
    Value* f = find(alias, name);
    if (f) *f = v;
    return f != nullptr;
  }

 private:
  Value* find(std::string_view alias, std::string_view name) {
    if (!alias.empty() && rt::upper(alias) != "LETTERS") return nullptr;
    auto it = m_fields.find(rt::upper(name));
    return it == m_fields.end() ? nullptr : &it->second;
  }
  std::map<std::string, Value> m_fields;
};

struct State {
  std::string folder;
  Fields fields;
  std::vector<int> handles;  // opened by this input
  bool files_touched = false;
};

State& state() {
  static State s;
  return s;
}

// A file name without any folder part, so that it names a file of the folder.
bool plain_name(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == ':' || c == '\0') return false;
  return true;
}

// The procedure under that name, with a file name argument confined to the
// folder; a name with a folder part gets `refused` without a look at the disk.
void confine(const char* name, Value refused) {
  rt::Procedure original = *rt::find_procedure(name);
  rt::register_procedure(name, [original, refused](Args& a) -> Value {
    if (!a[1].is_text()) return original(a);
    if (!plain_name(a[1].text())) return refused;
    State& s = state();
    s.files_touched = true;
    a.values()[0] = Value(s.folder + "/" + a[1].text());
    Value r = original(a);
    if (r.is_number() && r.number() > 0) s.handles.push_back(static_cast<int>(r.number()));
    return r;
  });
}

// Every run-time error is a quiet failure (false), except calls nested too
// deep: they end the input's evaluation, as the process's handler would end
// the program (a block that calls itself twice would otherwise go on
// doubling its work down to the limit).
Value handle(const rt::ValueList& args) {
  auto e = args.empty() ? nullptr : std::dynamic_pointer_cast<rt::ErrorObject>(args[0].object());
  if (e && e->gencode == rt::kErrTooDeep) rt::end_process(0, rt::EndKind::Immediate);
  return Value(false);
}

void clean_up() {
  State& s = state();
  for (int h : s.handles) rtl::file_close(h);
  s.handles.clear();
  if (s.files_touched) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(s.folder, ec))
      std::filesystem::remove_all(entry.path(), ec);
    s.files_touched = false;
  }
  rt::clear_publics();
}

}  // namespace

void prepare(const std::string& folder) {
  state().folder = folder;
  expr::register_library();
  confine("MEMOREAD", Value(""));
  confine("FILE", Value(false));
  confine("FCREATE", Value(-1));
  confine("FOPEN", Value(-1));
  rt::end_by_exception();
}

void run(const uint8_t* data, size_t size) {
  LeakCheckOff leaks;
  State& s = state();
  s.fields.reset();
  rt::set_field_access(&s.fields);
  rt::set_error_handler(Value(rt::native_block(handle, "{|e| HANDLE(e)}")));
  try {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (rt::BlockRef block = expr::compile(text)) {
      Value v = block->eval({});
      if (v.is_block()) rt::eval_block(v, {Value(1), Value("a")});
    }
  } catch (const rt::ProcessEnded&) {
    // the input's evaluation ends here, the process goes on with the next
  }
  clean_up();
  rt::set_error_handler(Value());
  rt::set_field_access(nullptr);
}

}  // namespace expr_fuzz
