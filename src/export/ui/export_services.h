// Hands the document the export work that shows windows in the desktop program.
#pragma once

namespace tarvex {

// Save and Save As write station files with the progress window; Export Field Notes
// shows its dialog; the map view's export commands run the column and channel exports.
void InstallExportServices();

}  // namespace tarvex
