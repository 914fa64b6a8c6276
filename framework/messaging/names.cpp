#include "framework/messaging/names.h"

#include <cmath>
#include <cstdio>

#include "framework/core/state.h"
#include "platform/rtl/texts.h"
#include "platform/runtime/text.h"

namespace fw {
namespace msg {

bool begins_folded(const rt::Value& stored, const rt::Value& wanted) {
  if (!stored.is_text() || !wanted.is_text()) return false;
  return rt::upper(stored.text()).starts_with(rt::upper(wanted.text()));
}

bool begins_trimmed_folded(const rt::Value& stored, const rt::Value& wanted) {
  if (!stored.is_text() || !wanted.is_text()) return false;
  return fw::fold_name(stored.text()).starts_with(fw::fold_name(wanted.text()));
}

bool same_trimmed_folded(const rt::Value& a, const rt::Value& b) {
  if (!a.is_text() || !b.is_text()) return false;
  return fw::fold_name(a.text()) == fw::fold_name(b.text());
}

std::string connection_number_text(const rt::Value& n) {
  char buf[32];
  double v = n.is_number() ? n.number() : 0;
  // Ten is a minimum width: 42 gets eight leading blanks, while a longer number lengthens the
  // text. A value that is not a number is written as 0.
  std::snprintf(buf, sizeof buf, "%10.0f", std::nearbyint(v));
  return buf;
}

double number_of(const rt::Value& text) { return text.is_text() ? rtl::text_to_number(text.text()) : 0; }

}  // namespace msg
}  // namespace fw
