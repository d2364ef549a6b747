// The opener of KVR databases (open type 6): claims a file whose first LAG record is where
// a KVR database has it, and opens it in the template its positions call for.
#pragma once

#include <string>

#include "model/open/open_result.h"

namespace tarvex {

// Projected positions open in the map view; longitude/latitude ones too, and that
// document becomes the GPS document (a second such database still opens); a database
// without positions opens as a base station.
OpenResult OpenKvrFile(const std::string& path);

// Fills the opener's slot of the open dispatch.
void RegisterKvrOpener();

}  // namespace tarvex
