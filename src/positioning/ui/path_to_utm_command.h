// File > Utilities > Path coordinates->UTM on the main window. The command runs once its
// dialog ("Convert path or RES(2/3)DINV coordinates into UTM") fills PathToUtmDialog();
// until then the item stays greyed.
#pragma once

class wxWindow;

namespace tarvex {

void InstallPathToUtmCommand(wxWindow& frame);

}  // namespace tarvex
