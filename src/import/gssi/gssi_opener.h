// The opener of profiler data files: claims a file whose first line begins "GSSI Profiler"
// and opens it in the map template; the loader then runs the profiler import.
#pragma once

#include <string>

#include "model/open/file_format.h"

namespace tarvex {

OpenResult OpenGssiProfilerFile(const std::string& path, const OpenOptions& options = {});

// GSSI profiler files as a file format.
FileFormat GssiProfilerFormat();

}  // namespace tarvex
