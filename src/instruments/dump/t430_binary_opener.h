// The opener of compressed T-430/431 dumps: claims a file whose header the dump decoder
// reads as a survey or base-station data set, and opens it in the map (or airborne) or
// base-station template (the loader then runs the dump import). Dumps of the instrument's
// first format version are converted to a station file by the outside program "unspool1"
// and opened as that.
#pragma once

#include <string>

#include "model/open/file_format.h"

namespace tarvex {

OpenResult OpenT430BinaryFile(const std::string& path, const OpenOptions& options = {});

// The station file a first-version dump converts to: the same name with ".stn".
std::string ConvertedStationPath(const std::string& dumpPath);

// T-430 dumps as a file format, with its lines for dumps with a GPS correction file and for
// Aurix dumps. It installs the document's scan of a dump's serial channels, which the loader
// runs before the import.
FileFormat T430BinaryFormat();

}  // namespace tarvex
