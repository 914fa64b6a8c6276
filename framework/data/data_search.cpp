// Searching the open data file with a condition text evaluated as code on
// each record loaded into the field globals.
#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "framework/data/data_file_state.h"
#include "framework/data/data_files.h"
#include "framework/data/work_values.h"
#include "platform/expr/expr.h"
#include "platform/runtime/compare.h"
#include "platform/runtime/errors.h"

namespace fw {

namespace {

// Finds the records of one search as it goes from each record to the next,
// without scanning QV_VARS from its first entry for every record: the next
// record is the next electron of the data subshell after the one found
// before. That holds while the store is as it was at the last find: the
// same QV_VARS of the same length, the same data subshell, the record found
// before still in its place and in that subshell. Whatever the condition's
// code changes otherwise (an append, a delete, another file opened, the
// cursor moved), the record is found by the scan from the first entry. Not
// seen: code of the condition that changes in place the ids of an electron
// in front of the record found (a move into or out of the data subshell).
class RecordWalker {
 public:
  rt::Value record(double n) {
    rt::ArrayRef vars = table_of(global::kElectrons);
    SubshellIds ids = data_subshell();
    std::optional<size_t> found;
    if (still_valid(vars, ids)) {
      if (n == m_n) found = m_index;
      else if (n == m_n + 1) found = next_after(*vars, ids, m_index);
    }
    if (!found) found = record_index(n);
    if (!found || !vars) {
      m_vars.reset();
      return rt::Value();
    }
    m_vars = vars;
    m_size = vars->size();
    m_ids = ids;
    m_n = n;
    m_index = *found;
    m_record = (*vars)[*found].array_ref();
    return (*vars)[*found];
  }

 private:
  bool still_valid(const rt::ArrayRef& vars, const SubshellIds& ids) const {
    if (!m_vars || vars != m_vars || vars->size() != m_size) return false;
    if (!rt::equal(ids.atom, m_ids.atom) || !rt::equal(ids.shell, m_ids.shell) ||
        !rt::equal(ids.subshell, m_ids.subshell))
      return false;
    const rt::Value& r = (*vars)[m_index];
    return r.is_array() && r.array_ref() == m_record && electron_in(r, ids);
  }
  static std::optional<size_t> next_after(const rt::ValueList& vars, const SubshellIds& ids, size_t index) {
    for (size_t i = index + 1; i < vars.size(); ++i)
      if (electron_in(vars[i], ids)) return i;
    return std::nullopt;
  }

  rt::ArrayRef m_vars;
  size_t m_size = 0;
  SubshellIds m_ids;
  double m_n = 0;
  size_t m_index = 0;
  rt::ArrayRef m_record;
};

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

void set_found(bool found) { set_sysmem(mem::kSearchResult, rt::Value(found)); }

// Tests the records from the current one to the last; the first match stays
// current, with its values in the field globals.
bool search_on(const rt::Value& condition, WorkValues& work) {
  RecordWalker walker;
  while (true) {
    work.set("X", rt::Value(record_cursor()));
    load_record(walker.record(record_cursor()));  // QV_LR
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
    set_found(false);
    return;
  }
  // 4. As many tests as there are records, the count read anew each time.
  RecordWalker walker;
  for (double tested = 0; tested < record_count(); ++tested) {
    load_record(walker.record(record_cursor()));  // QV_LR
    if (holds(condition)) {
      set_found(true);
      return;
    }
    QV_GOTONR();
  }
  // 5. No match: the cursor stands on the last record.
  set_found(false);
}

void QV_SEAROTHER() {
  // 1. The condition of the last search in P1; X holds the position tested.
  WorkValues work("QV_SEAROTHER");
  rt::Value condition = sysmem(mem::kSearchCondition);
  work.set("P1", condition);
  // 2. From the record after the current one to the last.
  if (record_cursor() < record_count()) {
    QV_GOTONR();
    if (search_on(condition, work)) {
      set_found(true);
      return;
    }
  }
  // 3. On the last record or an empty file nothing is evaluated.
  set_found(false);
}

rt::Value QV_TAR() { return sysmem(mem::kSearchResult); }

}  // namespace fw
