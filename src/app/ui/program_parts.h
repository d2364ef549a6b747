// The wiring of the desktop program's parts, shared by the application object and the
// tests that drive the program as a user would.
#pragma once

#include <functional>
#include <string>

#include "model/open/open_request.h"

namespace tarvex {

class CMainFrame;
class CTarvex96DocManager;

// Each format's importer and opener, and the windows the core asks for.
void RegisterProgramParts();

// The main window's commands that reach other parts of the program (File New and Open,
// the utilities, the KVR tools); open is the one way a file becomes a document.
void InstallMainFrameCommands(CMainFrame& frame, CTarvex96DocManager& manager,
                              const std::function<void(const OpenRequest&)>& open);

}  // namespace tarvex
