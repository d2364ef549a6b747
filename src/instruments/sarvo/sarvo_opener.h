// Opening the logs of the marine logging program: a GPS log becomes the one GPS document
// (a map), a data log an airborne document.
#pragma once

#include <string>

#include "model/open/open_result.h"

namespace tarvex {

OpenResult OpenSarvoFile(const std::string& path);
// A survey day: the data log (the chosen name with ".d01") and then the GPS log (".ref");
// the last document opened.
OpenResult OpenSarvoProject(const std::string& path);

// The opener's slot and the loader's importer of these logs.
void RegisterSarvoOpener();

}  // namespace tarvex
