// The opener of compressed T-430/431 dumps: claims a file whose header the dump decoder
// reads as a survey or base-station data set, and opens it in the map or base-station
// template (the loader then runs the dump import).
#pragma once

#include <string>

#include "app/open/open_result.h"

namespace tarvex {

OpenResult OpenT430BinaryFile(const std::string& path);

// Fills the opener's slot of the open dispatch.
void RegisterT430BinaryOpener();

}  // namespace tarvex
