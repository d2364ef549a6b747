// File-name prefix of the separate export files of a survey named <base>.survey.<tag>.<ext>.
#pragma once

#include <string>

namespace tarvex {

// For a name of the form <base>.survey.<tag>.<ext> ("survey" in any case): "Export.<tag>.<ext>."
// with found := 1; otherwise "" with found := 0.
std::string MakeSurveyExportPrefix(const std::string& name, int& found);

}  // namespace tarvex
