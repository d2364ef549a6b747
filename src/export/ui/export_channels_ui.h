// The map view's export commands for multi-channel documents: File > Export (which sends
// survey documents to the column export) and the KVR export. They take the view's window
// as the parent of their dialogs; the map view calls them from its command handlers.
#pragma once

#include <string>

class wxWindow;

namespace tarvex {

class SurveyDoc;

// File > Export: multi-channel documents (time-merged sets, column imports, KVR databases)
// go to OnExportChannels, every other survey to the survey column export. lastPath is the
// view's last channel-export file, the default name of the next one.
void OnFileExport(SurveyDoc& doc, wxWindow* parent, std::string& lastPath);

// The export dialog, then the export with a progress window.
void OnExportChannels(SurveyDoc& doc, wxWindow* parent, std::string& lastPath);

// The survey column export that File > Export runs for survey documents. Until it is
// installed, File > Export of a survey document does nothing.
using SurveyExportCommand = void (*)(SurveyDoc& doc, wxWindow* parent);
void SetSurveyExportCommand(SurveyExportCommand command);

// The KVR export: "Export KVR File", then the channel export as a KVR database. True when
// the database was written; false when the dialog was cancelled or the export failed.
bool OnExportKvr(SurveyDoc& doc, wxWindow* parent);

// Hooks File > Export and KVR Tools > Export KVR File into every map view made afterwards.
void RegisterMapViewExportCommands();

}  // namespace tarvex
