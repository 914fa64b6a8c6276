#pragma once
// The data store's procedures under their names, so that code texts call
// them. The shared data constructors (QV_NEWATOM ...) are registered by the
// constructors layer above.
namespace fw {

// Registers them (once; later calls do nothing).
void install_data();

}  // namespace fw
