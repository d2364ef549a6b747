// The opener of profiler data files: claims a file whose first line begins "GSSI Profiler"
// and opens it in the map template; the loader then runs the profiler import.
#pragma once

#include <string>

#include "model/open/open_result.h"

namespace tarvex {

OpenResult OpenGssiProfilerFile(const std::string& path);

// Fills the opener's slot of the open dispatch.
void RegisterGssiOpener();

}  // namespace tarvex
