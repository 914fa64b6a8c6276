#pragma once
// Virtual data files: two subshells of the store used as a small table. The
// details subshell's variable electrons name the fields ("NAME_TYPE_LENGTH");
// the data subshell's electrons are the records, each a list of field values
// in field order. One file is open at a time, its state in QV_SYSMEM slots
// 7 to 19, shared by every server. Records are addressed by their position
// among the data subshell's electrons; there is no index.
#include "platform/runtime/value.h"

namespace fw {

// --- declaring, opening, closing
void QV_NVDF(const rt::Value& name, const rt::Value& details_atom, const rt::Value& details_shell,
             const rt::Value& details_subshell, const rt::Value& data_atom, const rt::Value& data_shell,
             const rt::Value& data_subshell);
void QV_OVDF(const rt::Value& name);
void QV_CVDF();
void QV_SAREA(const rt::Value& n);
rt::Value QV_GAANUM();
rt::Value QV_GAVDFNAME();
// The field entry {name, type, length} split from a details electron's name.
rt::Value split_field(const rt::Value& electron_name);

// --- records
void QV_ADDNR();
void QV_DELTR();
void QV_GOTOFR();
void QV_GOTOLR();
void QV_GOTONR();
void QV_GOTOPR();
rt::Value QV_GRN();
rt::Value QV_GRC();
void QV_LR();
void QV_UR();

// --- searching
void QV_SEARABOUT(const rt::Value& condition);
void QV_SEAROTHER();
rt::Value QV_TAR();

}  // namespace fw
