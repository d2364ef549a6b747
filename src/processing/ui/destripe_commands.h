// File > "Destripe data wizard..." and File > Utilities > "Compare lines..." on the main
// window. Document windows send the same commands up to it.
#pragma once

class wxFrame;

namespace tarvex {

void InstallDestripeCommands(wxFrame& frame);

}  // namespace tarvex
