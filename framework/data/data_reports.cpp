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
  if (name.is_text()) return name;
  rt::Value answer = rt::argument_error("+", rt::Args{label, name});
  return answer.is_text() ? answer : rt::Value("");
}

// An id or a type, written right-aligned in 10 characters: a value that is no
// number fails as its conversion to a text does.
rt::Value number_text(const rt::Value& v) {
  if (v.is_number()) return v;
  rt::Value answer = rt::argument_error("STR", rt::Args{v, rt::Value(10)});
  return answer.is_text() ? answer : rt::Value("");
}

}  // namespace

void report_atom(const rt::Value& name, const rt::Value& id) {
  if (!reports_visible()) return;
  constexpr const char* kName = " ATOM NAME                : ";
  report(" Creating New ATOM...", {{kName, name_text(kName, name)}, {" ATOM ID                  : ", number_text(id)}});
}

void report_vessel_atom(const rt::Value& name, const rt::Value& vessel_id) {
  if (!reports_visible()) return;
  constexpr const char* kName = " ATOM NAME                  : ";
  report(" Adding New ATOM TO VESSEL...",
         {{kName, name_text(kName, name)}, {" VESSEL ID                  : ", number_text(vessel_id)}});
}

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
  std::initializer_list<ReportLine> lines = {{" ATOM ID                : ", number_text(atom_id)},
                                             {" SHELL ID               : ", number_text(shell_id)},
                                             {" SUBSHELL ID            : ", number_text(subshell_id)},
                                             {" ELECTRON ID            : ", number_text(electron_id)},
                                             {" ELECTRON TYPE          : ", number_text(type)},
                                             {kName, name_text(kName, name)}};
  if (same_number(type, rt::Value(electron::kVariable))) report(" Creating New ELECTRON(VARIABLE)...", lines);
  else if (same_number(type, rt::Value(electron::kDataBlock))) report(" Creating New ELECTRON(DATABLOCK)...", lines);
  else if (same_number(type, rt::Value(electron::kReference))) report(" Creating New ELECTRON(REFRENCE)...", lines);
  else report_without_title(lines);
}

void report_vessel(const rt::Value& name, const rt::Value& vessel_id) {
  if (!reports_visible()) return;
  constexpr const char* kName = " VESSEL NAME                : ";
  report(" Creating New VESSEL...",
         {{kName, name_text(kName, name)}, {" VESSEL ID                  : ", number_text(vessel_id)}});
}

void report_reaction(const rt::Value& name, const rt::Value& reaction_id) {
  if (!reports_visible()) return;
  constexpr const char* kName = " REACTION NAME             : ";
  report(" Creating New REACTION...",
         {{kName, name_text(kName, name)}, {" REACTION ID               : ", number_text(reaction_id)}});
}

void report_reaction_item(const rt::Value& type, const rt::Value& name, const rt::Value& reaction_id) {
  if (!reports_visible()) return;
  constexpr const char* kName = " ITEM NAME           : ";
  report(" Adding Item to REACTION...", {{" ITEM TYPE           : ", number_text(type)},
                                         {kName, name_text(kName, name)},
                                         {" REACTION ID         : ", number_text(reaction_id)}});
}

}  // namespace fw
