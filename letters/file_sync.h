#pragma once
// Writing a file's data through to the disk before it is renamed into place,
// so that a crash of the system cannot leave the renamed file empty.
#include <cstdio>

namespace letters {

// Flushes the stream and the system's buffers of its file; false on failure.
bool sync_to_disk(std::FILE* file);

}  // namespace letters
