#pragma once
// Runs any bytes as an expression: compiled, evaluated, and a resulting
// block evaluated as well. Every run-time error is a quiet failure (the
// handler answers false), except calls nested past the run-time's limit,
// which end that input's evaluation as they would end the program. Used by
// the fuzz target and by the regression test that replays its corpus;
// neither may crash, read out of bounds or end the process.
//
// The procedures that name files work inside one folder only (a plain file
// name, no folder part); the handles they open are closed and the files
// removed after every input.
#include <cstddef>
#include <cstdint>
#include <string>

namespace expr_fuzz {

// Registers the library and the confined file procedures; files go into
// folder (which must exist). Call once before run().
void prepare(const std::string& folder);
void run(const uint8_t* data, size_t size);

}  // namespace expr_fuzz
