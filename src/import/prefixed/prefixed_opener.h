// The opener of File > Open's "Generic Prefixed Serial Data": no test of the file (the user
// chose the type and the prefix); the airborne window shows what the reader finds.
#pragma once

#include <string>

#include "model/open/open_result.h"

namespace tarvex {

OpenResult OpenPrefixedSerialFile(const std::string& path);

// Fills the opener's slot of the open dispatch.
void RegisterPrefixedSerialOpener();

}  // namespace tarvex
