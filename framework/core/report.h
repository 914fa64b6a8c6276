#pragma once
// The console report that the framework's constructors write while
// QV_VISIBLE is true: a title line, two empty lines, then one line per label
// with its value, and a wait for any key.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/value.h"

namespace fw {

struct ReportLine {
  std::string_view label;
  rt::Value value;
};

// Whether QV_VISIBLE is true.
bool reports_visible();
// A value as the report shows it: texts as they are, numbers right-aligned
// in 10 characters.
std::string report_text(const rt::Value& v);
// Writes the report when QV_VISIBLE is true; nothing otherwise.
void report(std::string_view title, std::initializer_list<ReportLine> lines);
// The same report with no title line (the two empty lines stay).
void report_without_title(std::initializer_list<ReportLine> lines);
// The same frame (colour, cleared screen, wait for a key) around lines given
// whole, for reports of another shape; nothing unless QV_VISIBLE is true.
void report_lines(const std::vector<std::string>& lines);

}  // namespace fw
