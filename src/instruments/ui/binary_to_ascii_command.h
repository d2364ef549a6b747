// File > Utilities > Binary 430/431 -> ASCII on the main window.
#pragma once

class wxFrame;

namespace tarvex {

void InstallBinaryToAsciiCommand(wxFrame& frame);

}  // namespace tarvex
