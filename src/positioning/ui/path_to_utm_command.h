// File > Utilities > Path coordinates->UTM on the main window, with its dialog "Convert
// path or RES(2/3)DINV coordinates into UTM".
#pragma once

class wxWindow;

namespace tarvex {

void InstallPathToUtmCommand(wxWindow& frame);

}  // namespace tarvex
