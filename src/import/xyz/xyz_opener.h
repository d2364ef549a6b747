// The opener of "Line #" survey files: claims a file whose column header starts "Line #"
// and opens it in the map template with the layout the header check found.
#pragma once

#include <string>

#include "model/open/file_format.h"

namespace tarvex {

// NotMine for any other file; a file that cannot be read is claimed and named.
OpenResult OpenXyzFile(const std::string& path, const OpenOptions& options = {});

// XYZ files as a file format; File > Open calls its line the CSV files.
FileFormat XyzFormat();

}  // namespace tarvex
