// QV_ESMAP: from a call level's procedure and line to the goal, step and
// resistance of the visual design that produced the failing code. It reads
// the framework's code registry and step map by name; a table that does not
// exist yet (before QV_ON) reads as empty.
#include <string>

#include "errors/decimal.h"
#include "errors/errors.h"
#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "platform/runtime/text.h"
#include "platform/runtime/variables.h"

namespace errors {

namespace {

namespace global = fw::global;

// A table of the framework by name; an empty list when it does not exist.
rt::Value table(std::string_view name) {
  rt::Value v;
  if (!rt::var_get(name, v) || !v.is_array()) return rt::Value::array(0);
  return v;
}

const rt::Value& slot(const rt::Value& entry, int n) {
  static const rt::Value none;
  if (!entry.is_array() || n < 1 || static_cast<size_t>(n) > entry.items().size()) return none;
  return entry.items()[static_cast<size_t>(n) - 1];
}

bool matches(const rt::Value& v, const std::string& wanted) { return v.is_text() && fw::fold_name(v.text()) == wanted; }

// The first entry whose address slot matches; empty when none does.
rt::Value first_for(const rt::Value& list, int address_slot, const std::string& address) {
  for (const rt::Value& e : list.items())
    if (matches(slot(e, address_slot), address)) return e;
  return rt::Value();
}

}  // namespace

std::string qv_esmap(std::string_view procedure, double line) {
  // The code text the procedure runs under: its name followed by "()".
  std::string code = std::string(procedure) + "()";
  std::string out;
  bool goal_found = false;

  // The first code entry of that code text, of any server.
  rt::Value code_entry = first_for(table(global::kCodeRegistry), fw::code::kText, fw::fold_name(code));
  if (!code_entry.is_empty()) {
    std::string address = slot(code_entry, fw::code::kAddress).text();
    std::string address_key = fw::fold_name(address);

    // Goal.
    if (rt::Value goal = first_for(table(global::kGoals), fw::goal::kAddress, address_key);
        !goal.is_empty()) {
      out += " Goal: " + slot(goal, fw::goal::kName).text();
      goal_found = true;
    }
    // Base line; without one there is no line part.
    if (rt::Value base = first_for(table(global::kBaseLines), fw::baseline::kAddress, address_key);
        !base.is_empty()) {
      double relative = line - slot(base, fw::baseline::kLine).number();
      // The step is looked up only under a goal.
      if (goal_found) {
        rt::Value steps = table(global::kSteps);
        for (const rt::Value& e : steps.items()) {
          if (!matches(slot(e, fw::step::kAddress), address_key)) continue;
          if (slot(e, fw::step::kFirstLine).number() <= relative && relative <= slot(e, fw::step::kLastLine).number()) {
            out += " Step: " + slot(e, fw::step::kText).text();
            break;
          }
        }
      }
      out += " Resistance: " + address + " Line: " + decimal(relative) + " ( " + code + " , " +
             decimal(line) + " ) \r\n";
    }
  }
  // Any part found makes the line a "Called From: " line.
  if (!rt::trim(out).empty()) out = "Called From: " + out;
  return out;
}

}  // namespace errors
