#pragma once
// The registration counter "syscode.txt": the last registration number given,
// as decimal digits right-aligned in 10 characters, no line end. It is the
// only source of registration numbers; the table never gives one.
#include <string>
#include <string_view>

namespace letters {

// The whole file as text; "" when it is missing or cannot be read.
std::string read_counter_file();

// Replaces the file's content with text. The text goes to a new file beside
// it, which is then renamed over the old one, so that a crash or a full disk
// leaves either the old number or the new one, never an empty or cut file
// (which would hand out numbers from 1 again). A failure is raised as a
// run-time error (write error, naming the file); the old file stays as it was.
// A read-only counter file is one that cannot be written.
void write_counter_file(std::string_view text);

}  // namespace letters
