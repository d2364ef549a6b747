// File > "GPS Survey Wizard....": the route wizard behind the program's launcher.
#pragma once

class wxFrame;

namespace tarvex {

void InstallGpsFieldCommands(wxFrame& frame);

}  // namespace tarvex
