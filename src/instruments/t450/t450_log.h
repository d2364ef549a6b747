// T-450 console logs: comma-separated files that begin with the console's own header line.
// File > Open tests a file for it, proposes how to load it (survey or base station, GPS or
// mark positions, single sensor or gradiometer pairs) and opens it as a column file with
// the console's column layout, leaving the user's own column-import settings as they were.
#pragma once

#include <string>

#include "instruments/t450/t450_detection.h"
#include "model/open/open_result.h"

namespace tarvex {

// What the first lines of a log say. variant is -1 when the file is not a T-450 log (its
// first line is not `header` exactly), else 0; mode and gps are 0 none, 1 all, -1 mixed;
// gradiometer is 1 when two readings of a pair lie at most `timeDifference` seconds apart.
T450Detection ScanT450Log(const std::string& path, const std::string& header, double timeDifference,
                          std::string& version);

// The log test of File > Open: the scan, then the load selection (variant 10 on Cancel).
T450Detection DetectT450CsvFormat(const std::string& path);

// Opens the log as a column file with the variant's preset; `namePath` (when not empty) is
// the name the document takes.
OpenResult OpenT450CsvFile(const std::string& path, const T450Detection& detection,
                           const std::string& namePath);

}  // namespace tarvex
