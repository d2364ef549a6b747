// The opener of compressed T-430/431 dumps: claims a file whose header the dump decoder
// reads as a survey or base-station data set, and opens it in the map (or airborne) or
// base-station template (the loader then runs the dump import). Dumps of the instrument's
// first format version are converted to a station file by the outside program "unspool1"
// and opened as that.
#pragma once

#include <string>

#include "model/open/open_result.h"

namespace tarvex {

OpenResult OpenT430BinaryFile(const std::string& path);

// The station file a first-version dump converts to: the same name with ".stn".
std::string ConvertedStationPath(const std::string& dumpPath);

// Fills the opener's slot of the open dispatch, and the document's slot for the scan of a
// dump's serial channels that the loader runs before the import.
void RegisterT430BinaryOpener();

}  // namespace tarvex
