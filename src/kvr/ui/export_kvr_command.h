// KVR Tools > "Export KVR File" on the map window, and the save of a KVR document, which
// writes the database through the same export.
#pragma once

class wxWindow;

namespace tarvex {

class SurveyDoc;

// The "Export KVR File" dialog preset with the document's path, then the channel export as
// a KVR database. True when the database was written; false when the dialog was cancelled
// or the export failed (reported).
bool OnExportKvr(SurveyDoc& doc, wxWindow* parent);

// Puts Export KVR File on every map window made afterwards and lets a KVR document save
// itself through its map window.
void InstallKvrExport();

}  // namespace tarvex
