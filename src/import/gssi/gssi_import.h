// Loading a profiler data file (and its time-stamped GPS file) into a survey document.
#pragma once

#include <string>
#include <vector>

#include "import/gssi/gssi_header.h"

namespace tarvex {

class SurveyDoc;
class IProgress;
struct DocumentLoad;

// The GPS file of a data file: the last four characters replaced by ".GPS", the whole
// name in any letter case; empty when none exists.
std::string FindGssiGpsFile(const std::string& dataPath);

struct GssiLoadResult {
    int loaded = 0;  // 0: nothing loaded
    int channelCount = 0;
    std::vector<std::string> channelNames;  // the data columns, then "Station"
    int positionsFromGps = 0;
};

// Loads the records into the document's arrays, newest first, and lays them out on the
// header's grid (or places them by GPS when useGps is set). The lines it leaves out (of the
// data file, and of the GPS file: a damaged sentence, a stamp that cannot be read) and the
// rows it keeps with flagged values are noted in the load, which tells them.
GssiLoadResult LoadGssiData(SurveyDoc& doc, const std::string& path,
                            const CGSSIProfilerHeader& header, bool useGps, IProgress& progress,
                            DocumentLoad& load);

// Registers a headless profiler importer: header scan, refusal of an incomplete header, GPS
// when the header enables it and the GPS file exists. The desktop replaces it by its dialog.
void RegisterGssiImporter();

}  // namespace tarvex
