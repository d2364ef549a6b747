// The column-file importer's part of the load around its reader: a file of positions becomes
// the GPS document of the run, and a file of data that marks its lines hands those marks to
// the GPS document as its line log.
#pragma once

#include <string>

#include "import/surfer/surfer_import_settings.h"
#include "model/document/importer_registry.h"

namespace tarvex {

// What the column-file opener decided before the load (the three column-import settings the
// load itself tests): 0 "Positions & Data", 1 "Positions ONLY", 2 "Data ONLY",
// 3 "Use as base station"; and how the file's lines are read. The opener leaves it in the
// load's format options.
struct ColumnImportChoice {
    int loadChoice = 0;
    bool xyAreLonLat = false;  // "Check here if X and Y represent longitude and latitude"
    bool useLines = true;      // "Don't use lines (all data in one line)" is off
    ColumnFileReading reading = UserColumnFileReading();
};

int LoadColumnFile(SurveyDoc& doc, const std::string& path, DocumentLoad& load,
                   const ImporterFn& read);

}  // namespace tarvex
