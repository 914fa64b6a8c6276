/*
 * Turns the data store's creation calls into labelled console lines and hands them to report, or
 * to report_without_title when an electron's type has no heading. Each report first asks
 * reports_visible, then passes its names through name_text and its ids and types through
 * number_text, which raise the argument error for a value of the wrong kind. The two-line reports
 * share report_name_and_id; the longer ones build their own list. Nothing here changes the store.
 */
#include "framework/data/data_reports.h"

#include "framework/core/report.h"
#include "framework/core/state.h"
#include "framework/data/slots.h"
#include "platform/runtime/procedures.h"

namespace fw {

namespace {

// A name joined to its label: a value that is no text fails as the joining
// of a text with it does.
rt::Value name_text(const rt::Value& label, const rt::Value& name) {
  // The text goes back without its label, which report receives separately; the label parameter
  // serves only the error below.
  if (name.is_text()) return name;
  // The operands stand in the order of the joining, label first, so an error handler sees the
  // line's label beside the value that failed.
  rt::Value answer = rt::argument_error("+", rt::Args{label, name});
  // Only a text answer is shown: a handler that answers 7 leaves the line with its label and an
  // empty text.
  return answer.is_text() ? answer : rt::Value("");
}

// An id or a type, written right-aligned in 10 characters: a value that is no
// number fails as its conversion to a text does.
rt::Value number_text(const rt::Value& v) {
  // The number is returned unpadded, so the alignment is left to the report functions; the 10
  // below is only an argument of the error.
  if (v.is_number()) return v;
  rt::Value answer = rt::argument_error("STR", rt::Args{v, rt::Value(10)});
  // A number is not accepted as an answer here either: a handler must answer "5", not 5, for it to
  // appear.
  return answer.is_text() ? answer : rt::Value("");
}

// A report of a name and an id under a title.
void report_name_and_id(const char* title, const char* name_label, const rt::Value& name, const char* id_label,
                        const rt::Value& id) {
  // This test must come before the conversions: they run while the arguments of report are built,
  // so a wrong value would otherwise raise its error even with reports hidden.
  if (!reports_visible()) return;
  // A braced list is evaluated from left to right, so a wrong name raises its error before a wrong
  // id does.
  report(title, {{name_label, name_text(name_label, name)}, {id_label, number_text(id)}});
}

}  // namespace

void report_atom(const rt::Value& name, const rt::Value& id) {
  report_name_and_id(" Creating New ATOM...", " ATOM NAME                : ", name, " ATOM ID                  : ", id);
}

void report_vessel_atom(const rt::Value& name, const rt::Value& vessel_id) {
  report_name_and_id(" Adding New ATOM TO VESSEL...", " ATOM NAME                  : ", name,
                     " VESSEL ID                  : ", vessel_id);
}

// The ids come before the name here, while report_atom takes the name first. All parameters have
// the same type, so swapped arguments compile and show up only as argument errors once reports are
// visible.
void report_shell(const rt::Value& atom_id, const rt::Value& shell_id, const rt::Value& name) {
  if (!reports_visible()) return;
  constexpr const char* kName = " SHELL NAME             : ";
  report(" Creating New SHELL...", {{" ATOM ID                : ", number_text(atom_id)},
                                    {" SHELL ID               : ", number_text(shell_id)},
                                    {kName, name_text(kName, name)}});
}

void report_subshell(const rt::Value& atom_id, const rt::Value& shell_id, const rt::Value& subshell_id,
                     const rt::Value& name) {
  if (!reports_visible()) return;
  constexpr const char* kName = " SUBSHELL NAME          : ";
  report(" Creating New SUBSHELL...", {{" ATOM ID                : ", number_text(atom_id)},
                                       {" SHELL ID               : ", number_text(shell_id)},
                                       {" SUBSHELL ID            : ", number_text(subshell_id)},
                                       {kName, name_text(kName, name)}});
}

void report_electron(const rt::Value& atom_id, const rt::Value& shell_id, const rt::Value& subshell_id,
                     const rt::Value& electron_id, const rt::Value& type, const rt::Value& name) {
  if (!reports_visible()) return;
  constexpr const char* kName = " ELECTRON NAME          : ";
  // The list is built before a heading is chosen, so errors for wrong values are raised in line
  // order before anything is passed to be written.
  std::initializer_list<ReportLine> lines = {{" ATOM ID                : ", number_text(atom_id)},
                                             {" SHELL ID               : ", number_text(shell_id)},
                                             {" SUBSHELL ID            : ", number_text(subshell_id)},
                                             {" ELECTRON ID            : ", number_text(electron_id)},
                                             {" ELECTRON TYPE          : ", number_text(type)},
                                             {kName, name_text(kName, name)}};
  // The comparison uses the type as it was passed in, not a handler's answer, which appears only
  // in the type's line.
  if (same_number(type, rt::Value(electron::kVariable))) report(" Creating New ELECTRON(VARIABLE)...", lines);
  else if (same_number(type, rt::Value(electron::kDataBlock))) report(" Creating New ELECTRON(DATABLOCK)...", lines);
  else if (same_number(type, rt::Value(electron::kReference))) report(" Creating New ELECTRON(REFRENCE)...", lines);
  else report_without_title(lines);
}

void report_vessel(const rt::Value& name, const rt::Value& vessel_id) {
  report_name_and_id(" Creating New VESSEL...", " VESSEL NAME                : ", name,
                     " VESSEL ID                  : ", vessel_id);
}

void report_reaction(const rt::Value& name, const rt::Value& reaction_id) {
  report_name_and_id(" Creating New REACTION...", " REACTION NAME             : ", name,
                     " REACTION ID               : ", reaction_id);
}

// Values are checked in the order of the lines: type, name, then reaction id.
void report_reaction_item(const rt::Value& type, const rt::Value& name, const rt::Value& reaction_id) {
  if (!reports_visible()) return;
  constexpr const char* kName = " ITEM NAME           : ";
  report(" Adding Item to REACTION...", {{" ITEM TYPE           : ", number_text(type)},
                                         {kName, name_text(kName, name)},
                                         {" REACTION ID         : ", number_text(reaction_id)}});
}

}  // namespace fw
