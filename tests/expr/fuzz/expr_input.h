#pragma once
// Runs any bytes as an expression: compiled, evaluated, and a resulting
// block evaluated as well. Every run-time error is a quiet failure (the
// handler answers false). Used by the fuzz target and by the regression test
// that replays its corpus; neither may crash, read out of bounds or end the
// process.
//
// The procedures that name files work inside one folder only (a plain file
// name, no folder part); the handles they open are closed and the files
// removed after every input. Blocks may call themselves: calls deeper than
// kDepthLimit fail quietly instead of overflowing the stack, as no code of
// the system recurses without end.
#include <cstddef>
#include <cstdint>
#include <string>

namespace expr_fuzz {

inline constexpr size_t kDepthLimit = 200;

// Registers the library and the confined file procedures; files go into
// folder (which must exist). Call once before run().
void prepare(const std::string& folder);
void run(const uint8_t* data, size_t size);

}  // namespace expr_fuzz
