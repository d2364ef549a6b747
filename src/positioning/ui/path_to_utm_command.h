// File > Utilities > Path coordinates->UTM on the main window, with its dialog "Convert
// path or RES(2/3)DINV coordinates into UTM".
#pragma once

class wxFrame;

namespace tarvex {

void InstallPathToUtmCommand(wxFrame& frame);

}  // namespace tarvex
