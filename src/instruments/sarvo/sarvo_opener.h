// Opening the logs of the marine logging program: a GPS log becomes the one GPS document
// (a map), a data log an airborne document.
#pragma once

#include <string>

#include "model/open/file_format.h"

namespace tarvex {

OpenResult OpenSarvoFile(const std::string& path, const OpenOptions& options = {});
// A survey day: the data log (the chosen name with ".d01") and then the GPS log (".ref");
// the last document opened.
OpenResult OpenSarvoProject(const std::string& path, const OpenOptions& options = {});

// Sarvo logs and Sarvo projects as file formats. The logs' format installs the loader's
// importer of these logs.
FileFormat SarvoFormat();
FileFormat SarvoProjectFormat();

}  // namespace tarvex
