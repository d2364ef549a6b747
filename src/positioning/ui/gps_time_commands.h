// The main window's GPS time commands: File > "Base station GPS wizard...".
#pragma once

class wxFrame;

namespace tarvex {

void InstallGpsTimeCommands(wxFrame& frame);

}  // namespace tarvex
