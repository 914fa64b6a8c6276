#pragma once
// What the open data file's operations share: its subshells' ids and the
// position of a record in QV_VARS.
#include <cstddef>
#include <optional>

#include "framework/data/subshell_lookup.h"

namespace fw {

// How a data file finds its subshells: among the records of every server,
// the record's name upper-cased beginning with the declared name
// upper-cased, neither trimmed.
inline constexpr SubshellRule kDataFileRule{
    {Equality::Ordinary, Trim::No}, {Equality::Ordinary, Trim::No}, {Equality::Ordinary, Trim::No}, Servers::Every};

// The data subshell's ids, QV_SYSMEM slots 15 to 17.
SubshellIds data_subshell();
// The 0-based index in QV_VARS of record n (the n-th electron of the data
// subshell, of any type and server), scanning from the first entry; none
// when n is 0 or no electron reaches it.
std::optional<size_t> record_index(double n);
double record_cursor();
double record_count();
// Publishes a record's values into the field globals (the work of QV_LR on
// the record found).
void load_record(const rt::Value& record);

}  // namespace fw
