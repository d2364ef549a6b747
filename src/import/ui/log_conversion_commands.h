// File > Utilities > EM61MII ->ASCII and Excess3 ->ASCII on the main window.
#pragma once

class wxFrame;

namespace tarvex {

void InstallLogConversionCommands(wxFrame& frame);

}  // namespace tarvex
