// The dialogs other subsystems own that the document shows: each subsystem puts its dialog
// here at start-up. An empty slot behaves as a cancelled dialog, except the Grid Orientation
// dialog and the Save As chooser, which have their own default; tests replace those to
// answer without a window.
#pragma once

#include <functional>
#include <string>

#include "model/document/doc_ui.h"

namespace tarvex {

struct DocDialogs {
    std::function<bool(GpsCorrectionRequest&)> gpsCorrection;
    std::function<bool(SerialChannelRequest&)> serialChannel;
    std::function<bool(TGridSettingValues&, bool allowCancel)> gridOrientation;
    std::function<bool(DespikeSetup&)> despikeSetup;
    std::function<bool(std::string& path)> saveAsPath;
};

DocDialogs& DocumentDialogs();

// The Save As file dialog for station files. Adds ".stn" when the user typed no extension
// and then asks before replacing a file of that name.
bool ChooseStnSavePath(std::string& path);

}  // namespace tarvex
