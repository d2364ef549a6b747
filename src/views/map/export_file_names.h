// Default names of export files, derived from the document's path.
#pragma once

#include <string>

namespace tarvex {

// The path with its extension replaced by the export type's ("dat" for 0, "xyz" for 1, "kvr"
// for 3, else "txt"; a given suffix is appended to it). With folderMode the result is the
// path's folder followed by "*." and the extension.
std::string MakeExportFileName(int exportType, const std::string& path, int folderMode,
                               const std::string& suffix = "");

// For a name of the form <base>.survey.<tag>.<ext> ("survey" in any case): "Export.<tag>.<ext>."
// with found := 1; otherwise "" with found := 0.
std::string MakeSurveyExportPrefix(const std::string& name, int& found);

}  // namespace tarvex
