/*
 * Flushes the stream first, because _commit writes only what Windows already holds.
 */
#include <io.h>

#include "letters/file_sync.h"

namespace letters {

bool sync_to_disk(std::FILE* file) { return std::fflush(file) == 0 && _commit(_fileno(file)) == 0; }

}  // namespace letters
