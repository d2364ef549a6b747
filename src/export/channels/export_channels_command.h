// File > Export of multi-channel documents (time-merged sets, column imports, KVR
// databases) once the export dialog has been answered: the choice is stored in the
// document and its grid, the column names are built and the export runs.
#pragma once

#include <string>
#include <vector>

namespace tarvex {

class SurveyDoc;
class IProgress;

// The dialog's answer.
struct TChannelExportChoice {
    std::string fileName;
    int format = 0;  // as shown: 0 Surfer, 1 Geosoft, 2 Text, 3 Surfer 3 column
    int separate = 0;
    int flaggedOnly = 0;
    int serialMode = 0;
    int exportX = 0, exportY = 0, exportHeight = 0, exportLine = 0, exportStation = 0;
    int exportTime = 0, exportDate = 0;
    int profileValue = 1, profileReadEvery = 1;
    std::vector<SurveyDoc*> surveys;  // the dialog's data documents, in list order
    std::vector<SurveyDoc*> bases;
};

// Which documents take this command instead of the survey column export.
bool UsesChannelExport(const SurveyDoc& doc);

// The format the dialog shows: the stored one, with coordinate pairs shown as format 3.
int ShownChannelFormat(const SurveyDoc& doc);

// Stores the choice (format 3 becomes Surfer with coordinate pairs; the format is also the
// program-wide default), builds the grid's column names and writes the file(s). 1 done.
int ExportChannels(SurveyDoc& doc, const TChannelExportChoice& choice, IProgress& progress);

}  // namespace tarvex
