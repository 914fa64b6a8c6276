/*
 * Keeps one console backend for the whole process and implements the recording and the terminal
 * one. Callers write through console(), which reaches whatever set_console() installed last. The
 * recording backend notes every call in one event list, so the order of calls can be checked as
 * well as their content. The terminal backend turns the calls into ANSI escape sequences.
 */
#include "platform/console/console.h"

#include <cstdio>

namespace con {

namespace {
std::unique_ptr<Console>& current() {
  static std::unique_ptr<Console> c = std::make_unique<NullConsole>();
  return c;
}

// "BG+/RB" -> foreground, background ANSI colour numbers (30-37 / 40-47).
int ansi_colour(std::string_view letters) {
  std::string_view base = letters;
  // One trailing + or * is dropped before the lookup; unlisted or missing letters give 7. The
  // caller adds 30 or 40.
  if (!base.empty() && (base.back() == '+' || base.back() == '*')) base.remove_suffix(1);
  if (base == "N") return 0;
  if (base == "R") return 1;
  if (base == "G") return 2;
  if (base == "GR") return 3;
  if (base == "B") return 4;
  if (base == "RB" || base == "BR") return 5;
  if (base == "BG" || base == "GB") return 6;
  return 7;  // "W"
}
}  // namespace

void CapturingConsole::clear() {
  events.push_back(Event::Clear);
  ++clears;
  row = 0;
}
void CapturingConsole::set_color(std::string_view c) {
  events.push_back(Event::Color);
  color = std::string(c);
}
void CapturingConsole::set_pos(int r, int) {
  events.push_back(Event::Pos);
  row = r;
}
void CapturingConsole::write_line(std::string_view text) {
  events.push_back(Event::Line);
  lines.push_back(Line{std::string(text), color, row++});
}
void CapturingConsole::end_form_input() { events.push_back(Event::EndForm); }
int CapturingConsole::wait_key() {
  events.push_back(Event::WaitKey);
  ++key_waits;
  if (keys.empty()) return 0;
  int k = keys.front();
  keys.pop_front();
  return k;
}

void TerminalConsole::clear() { std::fputs("\x1b[2J\x1b[H", stdout); }
void TerminalConsole::set_color(std::string_view color) {
  size_t slash = color.find('/');
  std::string_view fg = color.substr(0, slash);
  std::string_view bg = slash == std::string_view::npos ? "N" : color.substr(slash + 1);
  bool bright = !fg.empty() && fg.back() == '+';
  // BG+/RB sends 1;36;45, that is bright, 30 + 6 and 40 + 5. The 22 ends a brightness left by an
  // earlier call.
  std::printf("\x1b[%d;%d;%dm", bright ? 1 : 22, 30 + ansi_colour(fg), 40 + ansi_colour(bg));
}
void TerminalConsole::set_pos(int row, int col) { std::printf("\x1b[%d;%dH", row + 1, col + 1); }
void TerminalConsole::write_line(std::string_view text) {
  std::printf("\n%.*s", static_cast<int>(text.size()), text.data());
  std::fflush(stdout);
}
int TerminalConsole::wait_key() { return std::getchar(); }

Console& console() { return *current(); }

std::unique_ptr<Console> set_console(std::unique_ptr<Console> c) {
  std::unique_ptr<Console> old = std::move(current());
  // The holder is null after the move, so a null argument is replaced to keep console()
  // dereferenceable.
  current() = c ? std::move(c) : std::make_unique<NullConsole>();
  return old;
}

}  // namespace con
