// The stack and the queue: the current domain itself, its entries data-block
// electrons named "ANY_NAME" in the selected subshell.
#include "framework/core/slots.h"
#include "framework/data/slots.h"
#include "framework/data/subshells.h"

namespace fw {

// The pushed value becomes the last entry and the current element.
void QV_PUSH(const rt::Value& value) {
  QV_CNELE(rt::Value("ANY_NAME"), rt::Value(electron::kDataBlock));
  QV_SEVALUE(value);
}

// Last in, first out; afterwards the cursor is on the new last entry. On an
// empty domain "" and nothing removed.
rt::Value QV_POP() {
  QV_GTLE();
  rt::Value v = QV_EVALUE();
  QV_DAE();
  return v;
}

// First in, first out; afterwards the cursor is 0.
rt::Value QV_FRONT() {
  QV_GTFE();
  rt::Value v = QV_EVALUE();
  QV_DAE();
  return v;
}

}  // namespace fw
