// The map view's File > Export for multi-channel documents (it sends survey documents to
// the column export). It takes the view's window as the parent of its dialogs.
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

// Hooks File > Export into every map view made afterwards.
void RegisterMapViewExportCommands();

}  // namespace tarvex
