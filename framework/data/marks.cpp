// Marks, copy and move. None of them looks at a record's server: subshells
// are found among the records of every server, and electrons are matched by
// their id triple alone, so electrons of two servers that carry the same
// triple are one subshell here. Only variable electrons (type 1) take part.
#include "framework/data/marks.h"

#include <optional>
#include <string>

#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "framework/data/slots.h"
#include "framework/data/subshell_lookup.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/text.h"

namespace fw {

namespace {

// How each operation finds the subshell it names.
constexpr SubshellRule kMarkRule{
    {Equality::Exact, Trim::Both}, {Equality::Ordinary, Trim::Both}, {Equality::Exact, Trim::Both}, Servers::Every};
constexpr SubshellRule kCopyMoveRule{
    {Equality::Ordinary, Trim::No}, {Equality::Ordinary, Trim::No}, {Equality::Ordinary, Trim::No}, Servers::Every};

bool is_variable(const rt::Value& electron) {
  return same_number(slot(electron, electron::kType), rt::Value(electron::kVariable));
}

// A text trimmed as ALLTRIM trims; a value that is no text fails there.
std::string trimmed(const rt::Value& v) {
  if (!v.is_text()) {
    rt::argument_error("ALLTRIM", rt::Args{v});
    return "";
  }
  return rt::trim(v.text());
}

SubshellIds selection_source() {
  return resolve_subshell(sysmem(mem::kSelectedAtom), sysmem(mem::kSelectedShell), sysmem(mem::kSelectedSubshell),
                          kCopyMoveRule);
}

void copy_electrons(const SubshellIds& source, const SubshellIds& destination) {
  rt::ArrayRef electrons = table_of(global::kElectrons);
  if (!electrons) return;
  // The bound is fixed before the first append: every electron present
  // at the start is visited once and no copy is copied again.
  size_t n = electrons->size();
  for (size_t i = 0; i < n; ++i) {
    rt::Value e = (*electrons)[i];
    if (!electron_in(e, source) || !is_variable(e)) continue;
    // The copy keeps the source's server index, type, name and value (a
    // list value is shared, not duplicated); its id comes from the
    // current server's counter.
    rt::Value id = next_id(srv::kLastElectronId);
    electrons->push_back(
        rt::Value::array({slot(e, electron::kServer), destination.atom, destination.shell, destination.subshell, id,
                          slot(e, electron::kType), slot(e, electron::kName), slot(e, electron::kValue)}));
  }
}

// A moved electron keeps its place, server, id, name and value.
void move_electrons(const SubshellIds& source, const SubshellIds& destination) {
  rt::ArrayRef electrons = table_of(global::kElectrons);
  if (!electrons) return;
  size_t n = electrons->size();
  for (size_t i = 0; i < n; ++i) {
    const rt::Value& e = (*electrons)[i];
    if (!electron_in(e, source) || !is_variable(e)) continue;
    set_slot(e, electron::kAtomId, destination.atom);
    set_slot(e, electron::kShellId, destination.shell);
    set_slot(e, electron::kSubshellId, destination.subshell);
  }
}

enum class Transfer { Copy, Move };

// The destination, then the source, then the copies or moves.
template <typename Source>
rt::Value transfer(Transfer how, const rt::Value& atom, const rt::Value& shell, const rt::Value& subshell,
                   Source source) {
  SubshellIds destination = resolve_subshell(atom, shell, subshell, kCopyMoveRule);
  SubshellIds from = source();
  if (how == Transfer::Copy) copy_electrons(from, destination);
  else move_electrons(from, destination);
  return rt::Value();
}

}  // namespace

rt::Value QV_ADDMARK(const rt::Value& prefix, const rt::Value& atom, const rt::Value& shell,
                     const rt::Value& subshell) {
  // The subshell: atom and subshell by their whole names, the shell by
  // the beginning of its name, all trimmed and upper-cased.
  SubshellIds ids = resolve_subshell(atom, shell, subshell, kMarkRule);
  // The trimmed prefix before each variable electron's trimmed name.
  rt::ArrayRef electrons = table_of(global::kElectrons);
  if (!electrons) return rt::Value();
  std::optional<std::string> mark;  // trimmed once, when the first electron takes it
  for (const rt::Value& e : *electrons) {
    if (!electron_in(e, ids) || !is_variable(e)) continue;
    if (!mark) mark = trimmed(prefix);
    set_slot(e, electron::kName, rt::Value(*mark + trimmed(slot(e, electron::kName))));
  }
  return rt::Value();
}

rt::Value QV_COPYTA(const rt::Value& atom, const rt::Value& shell, const rt::Value& subshell) {
  return transfer(Transfer::Copy, atom, shell, subshell, selection_source);
}

rt::Value QV_ACOPYTA(const rt::Value& source_atom, const rt::Value& source_shell, const rt::Value& source_subshell,
                     const rt::Value& atom, const rt::Value& shell, const rt::Value& subshell) {
  return transfer(Transfer::Copy, atom, shell, subshell,
                  [&] { return resolve_subshell(source_atom, source_shell, source_subshell, kCopyMoveRule); });
}

rt::Value QV_MOVETA(const rt::Value& atom, const rt::Value& shell, const rt::Value& subshell) {
  return transfer(Transfer::Move, atom, shell, subshell, selection_source);
}

rt::Value QV_AMOVETA(const rt::Value& source_atom, const rt::Value& source_shell, const rt::Value& source_subshell,
                     const rt::Value& atom, const rt::Value& shell, const rt::Value& subshell) {
  return transfer(Transfer::Move, atom, shell, subshell,
                  [&] { return resolve_subshell(source_atom, source_shell, source_subshell, kCopyMoveRule); });
}

}  // namespace fw
