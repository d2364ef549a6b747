// File > Utilities > EM61MII ->ASCII, Excess3 ->ASCII and Quenda BIN->ASCII on the main window.
#pragma once

class wxFrame;

namespace tarvex {

void InstallLogConversionCommands(wxFrame& frame);

}  // namespace tarvex
