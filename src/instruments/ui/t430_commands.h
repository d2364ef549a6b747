// The T-430/431 serial commands of the desktop program: the data-set download (the slot
// behind File > Import T-430/431 Data and File > New's first choice) and the field-notes
// upload (File > Set T-430/431 field notes).
#pragma once

#include <functional>
#include <string>

class wxFrame;

namespace tarvex {

// Fills the download slot and binds the field-notes item on the main window. Downloaded
// data sets are opened through openDocument.
void InstallT430Commands(wxFrame& frame, std::function<void(const std::string&)> openDocument);

// The status texts the last download's progress window showed, one a line.
std::string LastDownloadProgressTexts();

}  // namespace tarvex
