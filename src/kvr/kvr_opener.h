// The opener of KVR databases: claims a file whose first LAG record is where
// a KVR database has it, and opens it in the template its positions call for.
#pragma once

#include <string>

#include "model/open/file_format.h"

namespace tarvex {

// Projected positions open in the map view; longitude/latitude ones too, and that
// document becomes the GPS document (a second such database still opens); a database
// without positions opens as a base station.
OpenResult OpenKvrFile(const std::string& path, const OpenOptions& options = {});

// The KVR database as a file format: its File > Open line and its place in the cascade.
FileFormat KvrFormat();

}  // namespace tarvex
