// Searching the open data file with a condition text evaluated as code on
// each record loaded into the field globals.
#include "framework/data/data_file_state.h"
#include "framework/data/data_files.h"
#include "framework/data/work_values.h"
#include "framework/slots.h"
#include "framework/state.h"
#include "platform/expr/expr.h"
#include "platform/runtime/compare.h"
#include "platform/runtime/errors.h"

namespace fw {

namespace {

// Whether the condition holds on the loaded record. Its result is compared
// with true: no value is no match; a value of another kind than logical
// fails that comparison with the argument error. A condition that is no
// text cannot be evaluated: the evaluator's argument error.
bool holds(const rt::Value& condition) {
  if (!condition.is_text()) {
    rt::ErrorObject e = rt::make_error(rt::kErrArgument, "Argument error", "&");
    e.args = {condition};
    rt::raise(std::move(e));
    return false;
  }
  return rt::equal(expr::evaluate(condition.text()), rt::Value(true));
}

void set_result(bool found) { set_sysmem(mem::kSearchResult, rt::Value(found)); }

// Tests the records from the current one to the last; the first match stays
// current, with its values in the field globals.
bool search_on(const rt::Value& condition, WorkValues& work) {
  while (true) {
    work.set("X", rt::Value(record_cursor()));
    QV_LR();
    if (holds(condition)) return true;
    if (record_cursor() >= record_count()) return false;
    QV_GOTONR();
  }
}

}  // namespace

void QV_SEARABOUT(const rt::Value& condition) {
  // 1.-2.
  set_sysmem(mem::kSearchCondition, condition);
  QV_GOTOFR();
  // 3. An empty file: nothing is evaluated.
  if (record_count() < 1) {
    set_result(false);
    return;
  }
  // 4. As many tests as there are records, the count read anew each time.
  for (double tested = 0; tested < record_count(); ++tested) {
    QV_LR();
    if (holds(condition)) {
      set_result(true);
      return;
    }
    QV_GOTONR();
  }
  // 5. No match: the cursor stands on the last record.
  set_result(false);
}

void QV_SEAROTHER() {
  // 1. The condition of the last search in P1; X holds the position tested.
  WorkValues work("QV_SEAROTHER", {"P1", "X"});
  rt::Value condition = sysmem(mem::kSearchCondition);
  work.set("P1", condition);
  // 2. From the record after the current one to the last.
  if (record_cursor() < record_count()) {
    QV_GOTONR();
    if (search_on(condition, work)) {
      set_result(true);
      return;
    }
  }
  // 3. On the last record or an empty file nothing is evaluated.
  set_result(false);
}

rt::Value QV_TAR() { return sysmem(mem::kSearchResult); }

}  // namespace fw
