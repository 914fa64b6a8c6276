#include "framework/core/report.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "platform/console/console.h"

namespace fw {

bool reports_visible() { return flag(global::kVisible).is_true(); }

std::string report_text(const rt::Value& v) {
  char buf[64];
  switch (v.type()) {
    case rt::Type::Text: return v.text();
    case rt::Type::Number:
      if (std::nearbyint(v.number()) == v.number()) std::snprintf(buf, sizeof buf, "%10.0f", v.number());
      else std::snprintf(buf, sizeof buf, "%10.2f", v.number());
      return buf;
    case rt::Type::Logical: return v.logical() ? ".T." : ".F.";
    default: return "";
  }
}

void report_lines(const std::vector<std::string>& lines) {
  if (!reports_visible()) return;
  con::Console& c = con::console();
  c.set_color("BG+/RB");
  c.clear();
  c.set_pos(0, 0);
  c.end_form_input();
  for (const std::string& l : lines) c.write_line(l);
  c.wait_key();
}

namespace {

void write_report(const std::string_view* title, std::initializer_list<ReportLine> lines) {
  if (!reports_visible()) return;
  std::vector<std::string> text;
  if (title) text.emplace_back(*title);
  text.insert(text.end(), {"", ""});
  for (const ReportLine& l : lines) text.push_back(std::string(l.label) + report_text(l.value));
  report_lines(text);
}

}  // namespace

void report(std::string_view title, std::initializer_list<ReportLine> lines) { write_report(&title, lines); }

void report_without_title(std::initializer_list<ReportLine> lines) { write_report(nullptr, lines); }

}  // namespace fw
