// File > Open and File New (the download choice) of the desktop program.
#pragma once

#include <functional>
#include <string>

#include "model/open/open_request.h"

class wxWindow;

namespace tarvex {

// The multi-select open dialog with the program's filters; each chosen file goes to `open`.
void RunFileOpenCommand(wxWindow* parent, const std::function<void(const OpenRequest&)>& open);

// "Select Download Data Type", then the chosen download.
void RunFileNewCommand(wxWindow* parent);
// True while at least one download command is in the program.
bool AnyDownloadCommand();

}  // namespace tarvex
