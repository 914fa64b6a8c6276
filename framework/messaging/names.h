#pragma once
// The name tests of messaging. Case-folded means upper-cased; the ordinary
// equality is true when the left text begins with the right one (an empty
// right text matches everything), the exact equality compares whole texts.
// A name slot that holds no text (never set) matches nothing.
#include <string>

#include "platform/runtime/value.h"

namespace fw {
namespace msg {

// Case-folded, ordinary equality, nothing trimmed.
bool begins_folded(const rt::Value& stored, const rt::Value& wanted);
// Trimmed and case-folded on both sides, ordinary equality.
bool begins_trimmed_folded(const rt::Value& stored, const rt::Value& wanted);
// Trimmed and case-folded on both sides, exact equality.
bool same_trimmed_folded(const rt::Value& a, const rt::Value& b);

// A number written as a 10-character text, right-aligned with leading blanks.
std::string connection_number_text(const rt::Value& n);
// A text's leading number (the text-to-number conversion); 0 for no text.
double number_of(const rt::Value& text);

}  // namespace msg
}  // namespace fw
