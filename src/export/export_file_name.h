// Default names of export files: the survey's own path with the export's extension, so an
// export lands beside the data it came from.
#pragma once

#include <string>

namespace tarvex {

// The extension of an export format (export_format.h); Text's, "txt", for a number no format
// has.
std::string ExportExtension(int exportType);

// The path with its extension replaced by the export's (or by `extension` when one is
// given), or with it appended when the file name has none. In folder mode the file name
// becomes "*.<ext>" in the path's folder. Only a dot in the file name counts, never one in a
// folder name; both '/' and '\\' end a folder, for names stored on Windows.
std::string MakeExportFileName(int exportType, const std::string& path, bool folderMode = false,
                               const std::string& extension = {});

}  // namespace tarvex
