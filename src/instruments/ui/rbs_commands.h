// The RBS parts of the desktop program: the import dialog of the RBS opener, and
// File > Import RBS data with its save dialog.
#pragma once

#include <functional>
#include <string>

#include "model/open/open_request.h"

class wxFrame;

namespace tarvex {

// The opener, its importer and its dialog.
void RegisterRbsOpenerWithDialog();
// The import command; openFile opens a file through the program's open path.
void InstallRbsImportCommand(wxFrame& frame, std::function<void(const OpenRequest&)> openFile);

}  // namespace tarvex
