#pragma once
// Calling an exported function of a Windows library by its name.
#include <array>
#include <cstdint>

namespace native {

// What CallExportByName answers when the library has no export under the
// name, the name followed by "A" or "_" followed by the name.
inline constexpr int32_t kNoSuchExport = -2000;

// The decorated names are formed in a buffer of this size (characters and the
// terminating zero); names too long for it are not tried decorated.
inline constexpr size_t kDecoratedNameSize = 256;

using NativeArgs = std::array<uint32_t, 8>;

// Finds the library (mapped already, else loaded through the ring), then the
// export, and calls it with the first count values (at most eight), first
// value at the lowest stack address. Works for exports that remove their
// arguments themselves and for those that leave them to the caller.
int32_t CallExportByName(const char* name, const char* library, int32_t count,
                         const NativeArgs& values);

}  // namespace native
