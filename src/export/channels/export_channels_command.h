// File > Export of multi-channel documents (time-merged sets, column imports, KVR
// databases) once the export dialog has been answered: the choice is stored in the
// document and its grid, the column names are built and the export runs.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "export/export_format.h"

namespace tarvex {

class SurveyDoc;
class IProgress;

// The dialog's answer.
struct TChannelExportChoice {
    std::string fileName;
    int format = 0;           // the stored number (export_format.h)
    int coordinatePairs = 0;  // Surfer's rows as one "X Y value" line per sensor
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

// A line of the export dialog's format choice: a format the channel export offers, or
// Surfer's rows as coordinate pairs.
struct ChannelFormatChoice {
    int format = kFormatSurfer;
    bool coordinatePairs = false;
    std::string text;
};

// The lines of the format choice: the formats the channel export offers, in the order of
// their numbers, then "Surfer 3 column" (coordinate pairs).
std::vector<ChannelFormatChoice> ChannelFormatChoices();

// The place in `choices` of the coordinate pairs, or of a stored format; the first line for
// a number the channel export does not offer (a KVR database's, or an edited file's).
std::size_t ChannelChoiceOf(const std::vector<ChannelFormatChoice>& choices, int format,
                            bool coordinatePairs);

// The line the dialog shows for the document: its coordinate pairs, or its stored format.
ChannelFormatChoice ShownChannelFormat(const SurveyDoc& doc);

// Stores the choice (coordinate pairs are stored as Surfer and the document's pairs switch;
// the format is also the program-wide default), builds the grid's column names and writes
// the file(s). 1 done.
int ExportChannels(SurveyDoc& doc, const TChannelExportChoice& choice, IProgress& progress);

}  // namespace tarvex
