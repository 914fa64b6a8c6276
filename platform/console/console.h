#pragma once
// The text console of the framework's reports. Backends: null (the GUI
// program: nothing shown, no wait blocks), capturing (tests) and terminal.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace con {

class Console {
 public:
  virtual ~Console() = default;
  virtual void clear() = 0;
  // Colour by the platform's colour strings: "BG+/RB", "W/N", ...
  virtual void set_color(std::string_view color) = 0;
  virtual void set_pos(int row, int col) = 0;
  // Writes the text on a new line.
  virtual void write_line(std::string_view text) = 0;
  // Ends any console form input in progress and empties its pending inputs.
  virtual void end_form_input() = 0;
  // Waits for any key without time limit; returns the key's code.
  virtual int wait_key() = 0;
};

class NullConsole final : public Console {
 public:
  void clear() override {}
  void set_color(std::string_view) override {}
  void set_pos(int, int) override {}
  void write_line(std::string_view) override {}
  void end_form_input() override {}
  int wait_key() override { return 0; }
};

// Records everything for tests; key waits are answered from a queue (0 when
// it is empty, never blocking).
class CapturingConsole final : public Console {
 public:
  struct Line {
    std::string text;
    std::string color;
    int row;  // row the line was written on, counted from the last set_pos
  };
  enum class Event { Clear, Color, Pos, Line, EndForm, WaitKey };

  void clear() override;
  void set_color(std::string_view color) override;
  void set_pos(int row, int col) override;
  void write_line(std::string_view text) override;
  void end_form_input() override;
  int wait_key() override;

  std::vector<Line> lines;
  std::vector<Event> events;
  std::deque<int> keys;
  std::string color = "W/N";
  int row = 0;
  int key_waits = 0;
  int clears = 0;
};

// Writes to standard output with ANSI colours; keys from standard input.
class TerminalConsole final : public Console {
 public:
  void clear() override;
  void set_color(std::string_view color) override;
  void set_pos(int row, int col) override;
  void write_line(std::string_view text) override;
  void end_form_input() override {}
  int wait_key() override;
};

// The process's console: a NullConsole until one is installed.
Console& console();
// Installs a backend and returns the previous one.
std::unique_ptr<Console> set_console(std::unique_ptr<Console> c);

}  // namespace con
