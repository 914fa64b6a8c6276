#pragma once
// The data store's procedures under their names, so that code texts and
// expressions call them.
namespace fw::data {

// Registers every procedure of the data store (once; later calls do nothing).
void install();

}  // namespace fw::data
