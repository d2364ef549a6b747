// The serial commands that record an instrument's text output: File > Import T-410 Data
// (and File > New's T-410 choice) and File > Import ASCII / T-420 Data (and File > New's
// "T-420 / ASCII" choice).
#pragma once

#include <functional>
#include <string>

class wxFrame;

namespace tarvex {

// Fills the two download slots; received files are opened through openDocument. Messages
// of the serial reader thread are shown on the user-interface thread from now on.
void InstallTextDownloadCommands(wxFrame& frame,
                                 std::function<void(const std::string&)> openDocument);

// The status texts the last T-410 download's progress window showed, one a line.
std::string LastT410ProgressTexts();

}  // namespace tarvex
