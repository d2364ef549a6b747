// The main window's File > "Interpolate GPS wizard...".
#pragma once

class wxFrame;

namespace tarvex {

void InstallInterpolatorCommands(wxFrame& frame);

}  // namespace tarvex
